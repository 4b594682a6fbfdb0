"""The parse's value against the nearest 80-bit value, worked out exactly
with Python's fractions (bench/python_rounding.py's): the nearest for at
most 19 digits and a scale exponent from -27 to 27, and the README's
example beyond."""

import random
import sys
from fractions import Fraction

import pytest

import vexo


@pytest.fixture(scope="module")
def nearest_bits(source_dir):
    sys.path.insert(0, str(source_dir / "bench"))
    try:
        from python_rounding import nearest_bits
    finally:
        sys.path.remove(str(source_dir / "bench"))
    return nearest_bits


def test_short_texts_within_27_are_the_nearest_value(nearest_bits):
    rng = random.Random(27)
    texts, values = [], []
    for _ in range(3000):
        digits = rng.randint(1, 19)
        integer = rng.randrange(10 ** (digits - 1), 10 ** digits)
        exponent = rng.randint(-27, 27)
        texts.append(f"{integer}e{exponent}")
        values.append(integer * Fraction(10) ** exponent)
    bits = vexo.convert(texts, forms="bits")["bits"]
    assert bits == [nearest_bits(value) for value in values]


def test_readme_example_beyond_27(nearest_bits):
    assert vexo.bits("1e-219") == "3D27B4BCA50B065ABE62"
    assert nearest_bits(Fraction(1, 10 ** 219)) == "3D27B4BCA50B065ABE63"
