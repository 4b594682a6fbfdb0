"""vexo.convert of a NumPy longdouble array against the NumPy path a user
would write, on the same million values: vexo.convert(a, forms=('general',))
against [numpy.format_float_scientific(x, precision=14, unique=False,
trim='-') for x in a]. Both make one string a value. Processor time, the
first call of each in a fresh process (each in its own, since the first
to run would fault in memory the second then reuses) and the warm rounds in
one process.

    /usr/bin/python3 bench/python_longdouble.py [BUILD_DIR]     (default: build-bench)

The values are random 80-bit normals of every magnitude and sign, the same
in every process (a fixed seed). vexo is imported from BUILD_DIR/python.
VEXO_PYTHON_VALUES changes the count (1000000).
"""

import json
import os
import resource
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROUNDS = 5


def values(numpy, count):
    """count random normals of the magnitudes measurements have, 1E-19 to
    1E19 (NumPy's time a value grows with the exponent: about 15 times as
    long at the ends of the range): any significand with its leading bit,
    either sign; stored as longdouble's bytes."""
    random = numpy.random.default_rng(24)
    records = numpy.zeros((count, numpy.dtype(numpy.longdouble).itemsize), dtype=numpy.uint8)
    significands = random.integers(0, 2**63, count, dtype=numpy.uint64) | numpy.uint64(1 << 63)
    sign_exponents = random.integers(16383 - 64, 16383 + 64, count, dtype=numpy.uint16) | (
        random.integers(0, 2, count, dtype=numpy.uint16) << numpy.uint16(15))
    records[:, :8] = significands.astype("<u8").view(numpy.uint8).reshape(count, 8)
    records[:, 8:10] = sign_exponents.astype("<u2").view(numpy.uint8).reshape(count, 2)
    return records.view(numpy.longdouble).reshape(count)


def measured(function):
    """The processor time of one call of function and the page faults it
    took; its result is dropped outside the timing, as a caller's would be
    later."""
    faults = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
    start = time.process_time()
    result = function()
    times = time.process_time() - start, resource.getrusage(resource.RUSAGE_SELF).ru_minflt - faults
    del result
    return times


def run(build_dir, which, rounds):
    """In this process: which ('vexo' or 'numpy') rounds times; prints the
    measurements as JSON."""
    sys.path.insert(0, str(build_dir / "python"))
    import numpy

    import vexo  # noqa: E402  (from the build folder given)

    a = values(numpy, int(os.environ.get("VEXO_PYTHON_VALUES", "1000000")))
    calls = {
        "vexo": lambda: vexo.convert(a, forms=("general",)),
        "numpy": lambda: [numpy.format_float_scientific(x, precision=14, unique=False, trim="-") for x in a],
    }
    print(json.dumps([measured(calls[which]) for _ in range(rounds)]))


def in_fresh_process(build_dir, which, rounds):
    output = subprocess.run([sys.executable, __file__, str(build_dir), which, str(rounds)], capture_output=True,
                            text=True, check=True).stdout
    return json.loads(output)


def main():
    build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build-bench").resolve()
    if len(sys.argv) > 3:
        run(build_dir, sys.argv[2], int(sys.argv[3]))
        return
    count = int(os.environ.get("VEXO_PYTHON_VALUES", "1000000"))
    # First calls: each its own fresh process, alternately, ROUNDS times.
    first = {"vexo": [], "numpy": []}
    for _ in range(ROUNDS):
        for which in first:
            first[which].append(in_fresh_process(build_dir, which, 1)[0])
    # Warm: one process each, its first call left out.
    warm = {which: in_fresh_process(build_dir, which, ROUNDS + 1)[1:] for which in first}

    import numpy

    print(f"Python {sys.version.split()[0]}, NumPy {numpy.__version__}, {count} longdouble values, "
          f"processor time, medians of {ROUNDS}")
    medians = {}
    for kind, runs in [("first call in a fresh process", first), ("warm", warm)]:
        for which, what in [("vexo", "vexo.convert(a, forms=('general',))"),
                            ("numpy", "numpy.format_float_scientific, one value at a time")]:
            seconds = statistics.median(run[0] for run in runs[which])
            faults = statistics.median(run[1] for run in runs[which])
            medians[kind, which] = seconds
            every = " ".join(f"{run[0]:.3f}" for run in runs[which])
            print(f"{kind}: {what}: {seconds * 1e9 / count:.0f} ns per value, {faults:.0f} page faults "
                  f"(runs: {every} s)")
    for kind, aim in [("first call in a fresh process", 8), ("warm", 15)]:
        print(f"vexo.convert vs NumPy, {kind}: {medians[kind, 'numpy'] / medians[kind, 'vexo']:.1f}x "
              f"(aim: at least {aim}x)")


if __name__ == "__main__":
    main()
