"""How often the parse's rounding in steps lands away from the 80-bit value
nearest to the text, on short texts with scale exponents beyond +-27: a
sample of texts of 1 to 19 random digits read as an integer, times a power
of ten drawn evenly from +-28 to +-TOP, each against the nearest value
worked out exactly with Python's fractions (denormals and overflows left
out).

    /usr/bin/python3 bench/python_rounding.py [BUILD_DIR] [TOP] [COUNT]   (build-bench 308 20000)
"""

import collections
import random
import sys
from fractions import Fraction
from pathlib import Path


def nearest_bits(q):
    """The 20 hex digits of the normal 80-bit value nearest to q > 0, ties
    to even."""
    e = q.numerator.bit_length() - q.denominator.bit_length()
    while Fraction(2) ** e > q:
        e -= 1
    while Fraction(2) ** (e + 1) <= q:
        e += 1
    scaled = q / Fraction(2) ** (e - 63)
    significand, rest = divmod(scaled.numerator, scaled.denominator)
    if 2 * rest > scaled.denominator or (2 * rest == scaled.denominator and significand & 1):
        significand += 1
    if significand == 1 << 64:
        significand >>= 1
        e += 1
    return f"{e + 16383:04X}{significand:016X}"


def sample(rng, count, top):
    """(text, exact value) pairs in the normal range."""
    while count:
        digits = rng.randint(1, 19)
        integer = rng.randrange(10 ** (digits - 1), 10 ** digits)
        exponent = rng.choice([1, -1]) * rng.randint(28, top)
        value = integer * Fraction(10) ** exponent
        if Fraction(2) ** -16382 <= value < Fraction(2) ** 16384:
            count -= 1
            yield f"{integer}e{exponent}", value


def main():
    build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build-bench").resolve()
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 308
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
    sys.path.insert(0, str(build_dir / "python"))
    import vexo  # noqa: E402  (from the build folder given)

    texts, values = zip(*sample(random.Random(1), count, top))
    units = collections.Counter()
    example = None
    for text, value, bits in zip(texts, values, vexo.convert(texts, forms="bits")["bits"]):
        nearest = nearest_bits(value)
        if bits != nearest:
            units[abs(int(bits, 16) - int(nearest, 16))] += 1
            example = example or (text, bits, nearest)
    differ = sum(units.values())
    print(f"{count} texts of 1 to 19 digits, scale exponents +-28 to +-{top}: {differ} "
          f"({100 * differ / count:.1f} %) differ from the nearest value")
    for distance, times in sorted(units.items()):
        print(f"  by {distance} unit{'s' if distance > 1 else ''} in the last place: {times} "
              f"({100 * times / differ:.0f} % of them)")
    if example:
        print("  for example %s gives %s, the nearest is %s" % example)


if __name__ == "__main__":
    main()
