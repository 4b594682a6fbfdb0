"""vexo.convert against the NumPy path a user would write, on the same million
typical texts: numpy.longdouble(text), then
numpy.format_float_scientific(x, precision=14, unique=False, trim='-'), with
the rejected texts caught, one str a text. Two vexo calls: forms=('general',),
one str a text as the NumPy path makes, and the default columns (general,
plain, bits and error).

Each is measured as a user meets it and as a loop does:

- cold: the first call in a fresh process (the texts read, NumPy and vexo
  imported, nothing converted yet), processor time, user and system apart,
  and the minor page faults; the median of COLD_PROCESSES processes each;
- warm: ROUNDS rounds of each in one process, round after round, so that
  all meet the same load of a shared machine; the medians.

Processor time leaves out the time others had the processor on a shared
machine. A page fault (the first touch of new memory) costs 10-20 us on a
virtual machine against well under 1 us on ordinary hardware, so the bytes a
text each form costs are given too. Last, a call beside a busy Python thread
against a call alone (wall time, as it is the waiting that costs).

    /usr/bin/python3 bench/python_convert.py [BUILD_DIR]     (default: build-bench)

The texts are vexo-cli's throughput run's (bench/make_cli_lines.cpp), made
with BUILD_DIR/bench/make-cli-lines when missing; vexo is imported from
BUILD_DIR/python. VEXO_PYTHON_LINES changes the count (1000000).
"""

import json
import os
import resource
import statistics
import subprocess
import sys
import threading
import time
import warnings
from pathlib import Path

import numpy

ROUNDS = 5
COLD_PROCESSES = 3
CALLS = {
    "general": ("vexo.convert(texts, forms=('general',))", lambda vexo, texts: vexo.convert(texts, forms=("general",))),
    "default": ("vexo.convert(texts) (general, plain, bits, error)", lambda vexo, texts: vexo.convert(texts)),
    "numpy": ("NumPy longdouble + format_float_scientific", lambda vexo, texts: numpy_path(texts)),
}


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


def measured(function):
    """Wall, user and system seconds and minor faults of one call of
    function; its result is dropped outside the measure, as a caller's
    would be later."""
    before, wall = resource.getrusage(resource.RUSAGE_SELF), time.perf_counter()
    result = function()
    wall, after = time.perf_counter() - wall, resource.getrusage(resource.RUSAGE_SELF)
    del result
    return {"wall": wall, "user": after.ru_utime - before.ru_utime, "system": after.ru_stime - before.ru_stime,
            "faults": after.ru_minflt - before.ru_minflt}


def bytes_a_text(column, count, seen):
    """The memory a column holds a text: its list's slot and its str objects
    (each counted once, and not again where an earlier column holds it),
    rounded as CPython's allocator rounds them."""
    objects = {id(item): item for item in column if item is not None and id(item) not in seen}
    seen.update(objects)
    size = 0
    for item in objects.values():
        size += sys.getsizeof(item)
        if sys.getsizeof(item) <= 512:  # pymalloc's classes of 16 bytes
            size += -sys.getsizeof(item) % 16
    return 8 + size / count


def busy_ratio(vexo, texts):
    """A default call beside a Python thread counting in a loop, against one
    alone: medians of the wall times."""
    stop = threading.Event()

    def spin():
        while not stop.is_set():
            pass

    alone, busy = [], []
    for _ in range(ROUNDS):
        alone.append(measured(lambda: vexo.convert(texts))["wall"])
        stop.clear()
        thread = threading.Thread(target=spin)
        thread.start()
        busy.append(measured(lambda: vexo.convert(texts))["wall"])
        stop.set()
        thread.join()
    return statistics.median(busy) / statistics.median(alone)


def per_text(seconds, count):
    return f"{seconds * 1e9 / count:,.0f}"


def main():
    build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build-bench").resolve()
    sys.path.insert(0, str(build_dir / "python"))
    import vexo  # noqa: E402  (from the build folder given)

    count = int(os.environ.get("VEXO_PYTHON_LINES", "1000000"))
    texts = typical_texts(build_dir, count)
    # Overflowing texts warn once per place in NumPy; the warning machinery
    # is not what is measured.
    warnings.simplefilter("ignore", RuntimeWarning)

    if len(sys.argv) > 2:  # a cold call, run by the parent in a fresh process
        print(json.dumps(measured(lambda: CALLS[sys.argv[2]][1](vexo, texts))))
        return

    cold = {name: [] for name in CALLS}
    for _ in range(COLD_PROCESSES):
        for name in CALLS:
            run = subprocess.run([sys.executable, __file__, str(build_dir), name], capture_output=True, text=True,
                                 check=True)
            cold[name].append(json.loads(run.stdout))
    warm = {name: [] for name in CALLS}
    for name in CALLS:
        CALLS[name][1](vexo, texts)
    for _ in range(ROUNDS):
        for name in CALLS:
            warm[name].append(measured(lambda: CALLS[name][1](vexo, texts)))

    print(f"Python {sys.version.split()[0]}, NumPy {numpy.__version__}, {count} typical texts, "
          f"vexo from {vexo.__file__}; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors")
    processor = {}
    for kind, runs in (("cold", cold), ("warm", warm)):
        print(f"{kind}: " + ("first call in a fresh process, median of "
                             f"{COLD_PROCESSES} processes" if kind == "cold" else f"median of {ROUNDS} rounds"))
        for name, (what, _) in CALLS.items():
            median = {key: statistics.median(run[key] for run in runs[name]) for key in runs[name][0]}
            processor[kind, name] = median["user"] + median["system"]
            print(f"  {what}: {per_text(processor[kind, name], count)} ns of processor time a text "
                  f"(user {per_text(median['user'], count)}, system {per_text(median['system'], count)}), "
                  f"{per_text(median['wall'], count)} ns by the clock, {median['faults']:,.0f} page faults")
        for name, aim in (("general", 15 if kind == "warm" else 4), ("default", 8 if kind == "warm" else None)):
            ratio = processor[kind, "numpy"] / processor[kind, name]
            print(f"  {CALLS[name][0]} against NumPy: {ratio:.1f}x in processor time"
                  + (f" (aim: at least {aim}x)" if aim else ""))
    result = vexo.convert(texts, forms=("general", "plain", "bits", "exact", "hexfloat", "reason"))
    seen = set()
    print("bytes a text: " + ", ".join(f"{name} {bytes_a_text(column, count, seen):.0f}"
                                       for name, column in result.items())
          + " (a list's slot and the str objects; plain counts only those that are not the general form's)")
    del result
    print(f"a default call beside a busy Python thread against one alone: {busy_ratio(vexo, texts):.2f}x by the "
          f"clock (aim: at most 1.3x)")


if __name__ == "__main__":
    main()
