"""One text at a time: vexo.general, vexo.plain, vexo.bits, vexo.exact and their errors."""

import pickle

import pytest

import vexo

LARGEST_PLAIN = "118973149535723" + "0" * 4918

# label: (text, separator, general form, plain form, bits), as vexo-cli --bits prints them.
NUMBERS = {
    "exponent form below 0.0001": ("0.000015", ".", "1.5E-5", "0.000015", "3FEEFBA8826AA8EB4635"),
    "the smallest fixed magnitude": ("0.0001", ".", "0.0001", "0.0001", "3FF1D1B71758E219652C"),
    "just below it": ("0.00009999", ".", "9.999E-5", "0.00009999", "3FF1D1B1B8F5298D421D"),
    "18 digits rounded to 15": ("-123456789012345678", ".", "-1.23456789012346E17", "-123456789012346000",
                                "C037DB4DA5D31879A700"),
    "the rounding carries into the notation": ("999999999999999.5", ".", "1E15", "1000000000000000",
                                               "4030E35FA9319FFFE000"),
    "blanks around": ("  -1.5  ", ".", "-1.5", "-1.5", "BFFFC000000000000000"),
    "negative zero: 0, the sign only in the bits": ("-0", ".", "0", "0", "80000000000000000000"),
    "the smallest denormal": ("4e-4951", ".", "0", "0", "00000000000000000001"),
    "the largest finite value": ("1.18973149535723176e4932", ".", "1.18973149535723E4932", LARGEST_PLAIN,
                                 "7FFEFFFFFFFFFFFFFFB0"),
    "a plain form of 4001 characters": ("1e4000", ".", "1E4000", "1" + "0" * 4000, "73E6D1BA8323FE558C62"),
    "comma separator": ("2,5", ",", "2,5", "2,5", "4000A000000000000000"),
    "comma in the plain form only": ("1e-5", ",", "1E-5", "0,00001", "3FEEA7C5AC471B478423"),
    "any printable ASCII separator": ("-1;5", ";", "-1;5", "-1;5", "BFFFC000000000000000"),
    "bytes": (b"0.1", ".", "0.1", "0.1", "3FFBCCCCCCCCCCCCCCCD"),
}


@pytest.mark.parametrize("text, separator, general, plain, bits", NUMBERS.values(), ids=NUMBERS.keys())
def test_forms_of_a_number(text, separator, general, plain, bits):
    assert vexo.general(text, separator) == general
    assert vexo.plain(text, separator=separator) == plain
    assert vexo.bits(text, separator=separator) == bits


# label: (text, separator, start of the exact value, its end, its length)
EXACT = {
    "a fraction of two digits": ("0.5", ".", "0.5", "0.5", 3),
    "the comma as the point": ("-2,5", ",", "-2,5", "-2,5", 4),
    "0.1 is not exactly a tenth": ("0.1", ".", "0.10000000000000000000135525271560688",
                                   "5425093160010874271392822265625", 69),
    "the smallest denormal: 16,445 places": ("4e-4951", ".", "0." + "0" * 4950 + "3645199531882474602528405",
                                             "249364447779953479766845703125", 16447),
    "near the largest finite value: 4,933 digits": ("1.18973149535723176e4932", ".",
                                                    "118973149535723175992612143886",
                                                    "023483978249010982032020340736", 4933),
    "negative zero keeps its sign": ("-0", ".", "-0", "-0", 2),
}


@pytest.mark.parametrize("text, separator, start, end, length", EXACT.values(), ids=EXACT.keys())
def test_exact_value(text, separator, start, end, length):
    exact = vexo.exact(text, separator=separator)
    assert (exact[:len(start)], exact[-len(end):], len(exact)) == (start, end, length)


def test_default_separator_is_the_point_whatever_the_locale():
    assert vexo.general("2.5") == "2.5"
    with pytest.raises(vexo.ConversionError):
        vexo.general("2,5")


MESSAGE = "'{}' is not a valid floating point value"
TOO_LONG = "Format result longer than 4096 characters"

# label: (text, reason, message)
REJECTED = {
    "trailing text": ("1.5x", "unexpected character", MESSAGE.format("1.5x")),
    "empty": ("", "no digits", MESSAGE.format("")),
    "blank only": (" ", "no digits", MESSAGE.format(" ")),
    "a sign alone": ("-", "no digits", MESSAGE.format("-")),
    "exponent of 5000": ("1e5000", "exponent out of range", MESSAGE.format("1e5000")),
    "above the largest value": ("1.19e4932", "overflow", MESSAGE.format("1.19e4932")),
    "scaled past the largest value": ("1e4933", "overflow", MESSAGE.format("1e4933")),
    "the other separator": ("1,5", "unexpected character", MESSAGE.format("1,5")),
    "a TAB, quoted as it is": ("1\t5", "unexpected character", MESSAGE.format("1\t5")),
    "a non-ASCII digit": ("\u0661", "unexpected character", MESSAGE.format("\u0661")),
    "bytes that are not UTF-8 come back as surrogates": (b"1\xff", "unexpected character", MESSAGE.format("1\udcff")),
    "a str with a lone surrogate": ("1\ud800", "unexpected character", MESSAGE.format("1\ud800")),
    "4058 characters are still quoted": ("\u00e9" * 4058, "unexpected character", MESSAGE.format("\u00e9" * 4058)),
    "4059 characters are too many to quote": ("\u00e9" * 4059, "unexpected character", TOO_LONG),
}


@pytest.mark.parametrize("text, reason, message", REJECTED.values(), ids=REJECTED.keys())
@pytest.mark.parametrize("function", [vexo.general, vexo.plain, vexo.bits, vexo.exact], ids=lambda f: f.__name__)
def test_rejected_text_raises_conversion_error(function, text, reason, message):
    with pytest.raises(vexo.ConversionError) as caught:
        function(text)
    assert str(caught.value) == message
    assert caught.value.text is text
    assert caught.value.reason == reason
    assert isinstance(caught.value, ValueError)


def test_conversion_error_survives_pickling():
    # Dask and multiprocessing carry exceptions between processes this way.
    with pytest.raises(vexo.ConversionError) as caught:
        vexo.general("1e5000")
    copy = pickle.loads(pickle.dumps(caught.value))
    assert type(copy) is vexo.ConversionError
    assert (str(copy), copy.text, copy.reason) == (MESSAGE.format("1e5000"), "1e5000", "exponent out of range")


@pytest.mark.parametrize("separator, error", [
    ("", ValueError), ("..", ValueError), ("\t", ValueError), ("\x7f", ValueError), ("\u00e9", ValueError),
    (b".", TypeError), (None, TypeError),
], ids=repr)
@pytest.mark.parametrize("function", [vexo.general, vexo.plain, vexo.bits, vexo.exact, vexo.convert],
                         ids=lambda f: f.__name__)
def test_bad_separator(function, separator, error):
    text = ["1"] if function is vexo.convert else "1"
    with pytest.raises(error, match="separator"):
        function(text, separator)


@pytest.mark.parametrize("text", [1.5, None, bytearray(b"1")], ids=repr)
def test_text_of_another_type(text):
    with pytest.raises(TypeError, match="text must be str or bytes"):
        vexo.general(text)
