"""vexo.convert against the NumPy path a user would write, on the same million
typical texts in one run: numpy.longdouble(text), then
numpy.format_float_scientific(x, precision=14, unique=False, trim='-'), with
the rejected texts caught. vexo.convert gives three forms for each text, the
NumPy path one. Each is timed by the clock and by the processor time the
process used: on a shared machine the second leaves out the time others
had the processor.

    /usr/bin/python3 bench/python_convert.py [BUILD_DIR]     (default: build-bench)

The texts are vexo-cli's throughput run's (bench/make_cli_lines.cpp), made
with BUILD_DIR/bench/make-cli-lines when missing; vexo is imported from
BUILD_DIR/python. VEXO_PYTHON_LINES changes the count (1000000).
"""

import os
import statistics
import subprocess
import sys
import time
import warnings
from pathlib import Path

import numpy

ROUNDS = 5


def typical_texts(build_dir, count):
    path = build_dir / "bench" / f"cli-lines-{count}.txt"
    if not path.exists() or path.stat().st_size == 0:
        with open(path, "wb") as out:
            subprocess.run([str(build_dir / "bench" / "make-cli-lines"), str(count)], stdout=out, check=True)
    return path.read_text(encoding="utf-8").splitlines()


def numpy_path(texts):
    results = []
    for text in texts:
        try:
            x = numpy.longdouble(text)
        except ValueError:
            results.append(None)
            continue
        results.append(numpy.format_float_scientific(x, precision=14, unique=False, trim="-"))
    return results


def timed(function):
    """The wall time and the process's processor time of one call of
    function; its result is dropped outside the timing, as a caller's would
    be later."""
    wall, processor = time.perf_counter(), time.process_time()
    result = function()
    times = time.perf_counter() - wall, time.process_time() - processor
    del result
    return times


def main():
    build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build-bench").resolve()
    sys.path.insert(0, str(build_dir / "python"))
    import vexo  # noqa: E402  (from the build folder given)

    count = int(os.environ.get("VEXO_PYTHON_LINES", "1000000"))
    texts = typical_texts(build_dir, count)
    # Overflowing texts warn once per place in NumPy; the warning machinery
    # is not what is measured.
    warnings.simplefilter("ignore", RuntimeWarning)

    # Round after round of each, so that both meet the same load of a
    # shared machine.
    runs = {"vexo": [], "numpy": []}
    for _ in range(ROUNDS):
        runs["vexo"].append(timed(lambda: vexo.convert(texts)))
        runs["numpy"].append(timed(lambda: numpy_path(texts)))

    print(f"Python {sys.version.split()[0]}, NumPy {numpy.__version__}, {count} typical texts, "
          f"vexo from {vexo.__file__}, median of {ROUNDS} rounds")
    medians = {}
    for name, what in [("vexo", "vexo.convert (general, plain, bits, error)"),
                       ("numpy", "NumPy longdouble + format_float_scientific")]:
        wall, processor = (statistics.median(run[i] for run in runs[name]) for i in (0, 1))
        medians[name] = wall, processor
        every = " ".join(f"{run[0]:.3f}" for run in runs[name])
        print(f"{what}: {wall * 1e9 / count:.0f} ns per text, {processor * 1e9 / count:.0f} ns of processor time "
              f"(runs: {every} s)")
    print(f"vexo.convert vs NumPy per text: {medians['numpy'][0] / medians['vexo'][0]:.1f}x, "
          f"in processor time {medians['numpy'][1] / medians['vexo'][1]:.1f}x (aim: at least 6x)")


if __name__ == "__main__":
    main()
