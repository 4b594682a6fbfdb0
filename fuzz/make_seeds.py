#!/usr/bin/env python3
"""Writes the checked-in seed corpus: fuzz/corpus/<target>/<name>.

parse: the separator byte, then the text. general and round_trip: ten bytes of
an 80-bit extended value in memory order, then a byte whose low bit chooses
"," over ".". Run again after changing the lists; files are overwritten.
"""
from fractions import Fraction
from pathlib import Path

CORPUS = Path(__file__).resolve().parent / "corpus"


def nearest_extended(text):
    """Significand and exponent field of the normal extended value nearest to
    the decimal text, ties to even."""
    value = Fraction(text)
    assert value > 0
    e = value.numerator.bit_length() - value.denominator.bit_length()
    while Fraction(2) ** e > value:
        e -= 1
    while Fraction(2) ** (e + 1) <= value:
        e += 1
    scaled = value / Fraction(2) ** (e - 63)
    q, r = divmod(scaled.numerator, scaled.denominator)
    if 2 * r > scaled.denominator or (2 * r == scaled.denominator and q & 1):
        q += 1
    if q == 1 << 64:
        q >>= 1
        e += 1
    field = e + 16383
    assert 0 < field < 0x7FFF
    return q, field


def pattern(significand, sign_exponent, comma=False):
    return (significand.to_bytes(8, "little") + sign_exponent.to_bytes(2, "little")
            + (b"\x01" if comma else b"\x00"))


def number(text, negative=False, comma=False):
    significand, field = nearest_extended(text)
    return pattern(significand, field | (0x8000 if negative else 0), comma)


TOP = 1 << 63
VALUES = {
    "zero": pattern(0, 0),
    "negative-zero": pattern(0, 0x8000),
    "denormal-smallest": pattern(1, 0),
    "pseudo-denormal": pattern(TOP | 1, 0),
    "normal-smallest-negative-comma": pattern(TOP, 0x8001, comma=True),
    "normal-largest": pattern((1 << 64) - 1, 0x7FFE),
    "infinity": pattern(TOP, 0x7FFF),
    "infinity-negative": pattern(TOP, 0xFFFF),
    "nan-quiet": pattern(TOP | 1 << 62, 0x7FFF),
    "nan-signalling": pattern(TOP | 1, 0x7FFF),
    "pseudo-infinity": pattern(0, 0x7FFF),
    "pseudo-nan": pattern(1 << 62, 0x7FFF),
    "unnormal": pattern(1 << 62, 0x3FFF),
    "pseudo-zero": pattern(0, 0x3FFF),
    "one": number("1"),
    "minus-one-and-a-half-comma": number("1.5", negative=True, comma=True),
    "one-third": pattern(*nearest_extended("1/3")),
    "carry-to-exponent": number("999999999999999.5"),
    "carry-through-all-digits": number("9999999999999995"),
    "carry-to-fixed": number("0.000099999999999999995"),
    "half-at-16th-digit": number("0.1234567890123455"),
    "small-below-power": number("9.99999999999E-206"),
    "negative-exponent-comma": number("0.000015", negative=True, comma=True),
}

PARSE = {
    "simple": b".1.5",
    "blanks-and-sign": b".  -1.5  ",
    "plus-leading-zeros": b".+00012",
    "point-alone-negative": b".-.",
    "empty-exponent": b".1e-",
    "fraction-exponent": b".1.e3",
    "exponent-leading-zeros": b".1e-04999",
    "exponent-too-large": b".1e-5000",
    "near-largest": b".1.18e4932",
    "above-largest": b".1.19e4932",
    "smallest-denormal": b".4e-4951",
    "rounded-accumulation": b".12345678901234567890123",
    "comma-separator": b",1,5",
    "point-with-comma-separator": b",1.5",
    "words": b".INF",
    "tab": b".\t1",
    "quote-and-percent": b".'%s'",
    "digits-4933": b"." + b"1" + b"0" * 4932,
    "nines-4933": b"." + b"9" * 4933,
    "fraction-overflows": b".0." + b"9" * 4940,
    "scale-below-5120": b".0." + b"0" * 4900 + b"1" * 220,
    "rejected-4058": b"." + b"x" * 4058,
    "rejected-4059": b"." + b"x" * 4059,
}


def write(target, seeds):
    directory = CORPUS / target
    directory.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (directory / name).write_bytes(data)


if __name__ == "__main__":
    write("parse", PARSE)
    write("general", VALUES)
    write("round_trip", VALUES)
