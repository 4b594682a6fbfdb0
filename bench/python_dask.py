"""vexo.dask on a local Dask cluster of one worker process, then of two, over
a CSV of a million typical texts in 16 partitions: read, convert, count the
rejected texts. Each cluster is started and warmed up first; the
figure is the median of the runs after that.

    /usr/bin/python3 bench/python_dask.py [BUILD_DIR]     (default: build-bench)

The texts are those of bench/python_convert.py; vexo is imported from
BUILD_DIR/python, in the workers as well (through PYTHONPATH).
"""

import csv
import os
import statistics
import sys
import time
from pathlib import Path

PARTITIONS = 16
RUNS = 3


def main():
    build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build-bench").resolve()
    sys.path.insert(0, str(build_dir / "python"))
    os.environ["PYTHONPATH"] = os.pathsep.join(filter(None, [str(build_dir / "python"), os.environ.get("PYTHONPATH")]))
    import dask.dataframe
    from distributed import Client, LocalCluster

    import vexo.dask
    from python_convert import typical_texts

    count = int(os.environ.get("VEXO_PYTHON_LINES", "1000000"))
    path = build_dir / "bench" / f"python-texts-{count}.csv"
    if not path.exists():
        with open(path, "w", encoding="utf-8", newline="") as file:
            writer = csv.writer(file, lineterminator="\n")
            writer.writerow(["text"])
            writer.writerows([text] for text in typical_texts(build_dir, count))

    def run_once(client):
        frame = dask.dataframe.read_csv(path, blocksize=path.stat().st_size // PARTITIONS + 1,
                                        dtype={"text": object}, na_filter=False)
        start = time.perf_counter()
        rejected = client.compute(vexo.dask.convert(frame["text"])["error"].count()).result()
        return time.perf_counter() - start, rejected

    medians = {}
    for workers in (1, 2):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
                Client(cluster) as client:
            _, rejected = run_once(client)
            times = [run_once(client)[0] for _ in range(RUNS)]
        medians[workers] = statistics.median(times)
        print(f"Dask, {workers} worker process{'es' if workers > 1 else ''}: {medians[workers]:.3f} s "
              f"for {count} texts "
              f"in {PARTITIONS} partitions, {rejected} rejected (runs: {' '.join(f'{t:.3f}' for t in times)} s)")
    print(f"Dask, two worker processes vs one: {medians[1] / medians[2]:.2f}x (aim: at least 1.5x)")


if __name__ == "__main__":
    main()
