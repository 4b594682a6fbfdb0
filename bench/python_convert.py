"""vexo.convert against the NumPy path a user would write, on the same million
typical texts in one run: numpy.longdouble(text), then
numpy.format_float_scientific(x, precision=14, unique=False, trim='-'), with
the rejected texts caught. vexo.convert gives three forms for each text, the
NumPy path one.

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


def median_seconds(function, runs):
    """The median time of function() over runs runs; each result is dropped
    outside the timing, as a caller's would be later."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = function()
        times.append(time.perf_counter() - start)
        del result
    return statistics.median(times), times


def main():
    build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build-bench").resolve()
    sys.path.insert(0, str(build_dir / "python"))
    import vexo  # noqa: E402  (from the build folder given)

    count = int(os.environ.get("VEXO_PYTHON_LINES", "1000000"))
    texts = typical_texts(build_dir, count)
    # Overflowing texts warn once per place in NumPy; the warning machinery
    # is not what is measured.
    warnings.simplefilter("ignore", RuntimeWarning)

    vexo_time, vexo_runs = median_seconds(lambda: vexo.convert(texts), 5)
    numpy_time, numpy_runs = median_seconds(lambda: numpy_path(texts), 3)

    def line(what, seconds, runs):
        every = " ".join(f"{t:.3f}" for t in runs)
        print(f"{what}: {seconds:.3f} s, {seconds * 1e9 / count:.0f} ns per text (runs: {every} s)")

    print(f"Python {sys.version.split()[0]}, NumPy {numpy.__version__}, {count} typical texts, "
          f"vexo from {vexo.__file__}")
    line("vexo.convert (general, plain, bits, error)", vexo_time, vexo_runs)
    line("NumPy longdouble + format_float_scientific", numpy_time, numpy_runs)
    print(f"vexo.convert vs NumPy per text: {numpy_time / vexo_time:.1f}x (aim: at least 6x)")


if __name__ == "__main__":
    main()
