"""vexo.dask on a local Dask cluster of one worker process and on one of two,
over a CSV of a million typical texts in 16 partitions: read, convert, count
the rejected texts. Both clusters are started and warmed up first; the
figure is the median of 5 runs on each after that, and the fastest run
of each beside it: on a shared machine, the run the others left alone.

    /usr/bin/python3 bench/python_dask.py [BUILD_DIR]     (default: build-bench)

The texts are those of bench/python_convert.py; vexo is imported from
BUILD_DIR/python, in the workers as well (through PYTHONPATH). The figure
needs the processors to itself: the load average at the end says whether
it had them.
"""

import csv
import os
import statistics
import sys
import time
from pathlib import Path

PARTITIONS = 16
RUNS = 5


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

    # Both clusters up at once, a run on each in turn, so that both meet the
    # same load of a shared machine; an idle cluster takes next to nothing.
    with LocalCluster(n_workers=1, threads_per_worker=1, processes=True, dashboard_address=None) as one, \
            LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as two, \
            Client(one) as client_one, Client(two) as client_two:
        clients = {1: client_one, 2: client_two}
        times = {workers: [] for workers in clients}
        rejected = {workers: run_once(client)[1] for workers, client in clients.items()}
        for _ in range(RUNS):
            for workers, client in clients.items():
                times[workers].append(run_once(client)[0])
    medians = {workers: statistics.median(runs) for workers, runs in times.items()}
    for workers, runs in times.items():
        print(f"Dask, {workers} worker process{'es' if workers > 1 else ''}: {medians[workers]:.3f} s "
              f"for {count} texts in {PARTITIONS} partitions, {rejected[workers]} rejected "
              f"(runs: {' '.join(f'{t:.3f}' for t in runs)} s)")
    fastest = {workers: min(runs) for workers, runs in times.items()}
    print(f"Dask, two worker processes vs one: {medians[1] / medians[2]:.2f}x by the medians, "
          f"{fastest[1] / fastest[2]:.2f}x by the fastest runs (aim: at least 1.5x; "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors)")

if __name__ == "__main__":
    main()
