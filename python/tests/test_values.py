"""Values given as bits: vexo.from_bytes in every layout, vexo.to_bytes and
vexo.to_longdouble back, and vexo.convert of NumPy longdouble arrays."""

import subprocess
import sys

import numpy
import pandas
import pytest

import vexo
from cli_reference import assert_same_lines, cli_lines, cli_output, corpus_texts

LAYOUTS = ["le10", "be10", "le12", "le16"]
RECORD_SIZE = {"le10": 10, "be10": 10, "le12": 12, "le16": 16}
X87 = vexo._longdouble.found()[0] is not None
needs_x87 = pytest.mark.skipif(not X87, reason="numpy.longdouble is not the x87 format here")


def record(bits, layout, padding=0):
    """The record of 20 hex digits in layout, made here from the layouts'
    definitions rather than by the module: the significand's eight bytes
    low first, then the sign and exponent's two low first; be10 reversed."""
    value = bytes.fromhex(bits[4:])[::-1] + bytes.fromhex(bits[:4])[::-1]
    if layout == "be10":
        return value[::-1]
    return value + bytes([padding]) * (RECORD_SIZE[layout] - 10)


# label: (bits, general form) -- the general forms of the encodings no text
# gives, by the rules numtext documents: zero and every denormal "0",
# infinity "INF", a NaN "NAN" (or "INF" when its top 16 significand bits are
# 8000h), the encodings the x87 refuses "NAN"; none with a sign.
ENCODINGS = {
    "one": ("3FFF8000000000000000", "1"),
    "-2.5": ("C000A000000000000000", "-2.5"),
    "largest finite": ("7FFEFFFFFFFFFFFFFFFF", "1.18973149535723E4932"),
    "smallest normal, negated": ("80018000000000000000", "-3.36210314311209E-4932"),
    "zero": ("00000000000000000000", "0"),
    "negative zero": ("80000000000000000000", "0"),
    "smallest denormal": ("00000000000000000001", "0"),
    "largest denormal, negated": ("80007FFFFFFFFFFFFFFF", "0"),
    "pseudo-denormal": ("00008000000000000000", "0"),
    "infinity": ("7FFF8000000000000000", "INF"),
    "negative infinity": ("FFFF8000000000000000", "INF"),
    "quiet NaN": ("7FFFC000000000000000", "NAN"),
    "signaling NaN": ("FFFF8000000000000001", "INF"),
    "signaling NaN below the top 16 bits": ("7FFF8001000000000000", "NAN"),
    "unnormal": ("3FFF4000000000000000", "NAN"),
    "pseudo-zero": ("3FFF0000000000000000", "NAN"),
    "pseudo-infinity": ("7FFF0000000000000000", "NAN"),
    "pseudo-NaN": ("FFFF4000000000000000", "NAN"),
}
BITS = [bits for bits, _ in ENCODINGS.values()]
GENERAL = [general for _, general in ENCODINGS.values()]


@pytest.mark.parametrize("layout", LAYOUTS)
def test_every_encoding_through_each_layout(layout):
    # The padding is anything on reading.
    records = b"".join(record(bits, layout, padding=0xA5) for bits in BITS)
    result = vexo.from_bytes(records, layout=layout)
    assert list(result) == ["general", "plain", "bits", "error"]
    assert result["bits"] == BITS
    assert result["general"] == GENERAL
    assert result["error"] == [None] * len(BITS)


@pytest.mark.parametrize("layout", LAYOUTS)
def test_to_bytes_and_back_bit_for_bit(layout):
    texts = ["1", "-0.1", "1e-4940", "-1.18973149535723176502e4932", "0", "-0", "3.6451995318824746e-4951"]
    records = vexo.to_bytes(texts, layout=layout)
    assert records == b"".join(record(vexo.bits(text), layout) for text in texts)  # padding zero
    assert vexo.from_bytes(records, layout=layout)["bits"] == [vexo.bits(text) for text in texts]


BUFFERS = {
    "bytes": bytes,
    "bytearray": bytearray,
    "memoryview": memoryview,
    "NumPy array of records": lambda data: numpy.frombuffer(data, dtype=numpy.uint8).reshape(-1, 10),
    "NumPy void records": lambda data: numpy.frombuffer(data, dtype="V10"),
    "memoryview with a stride": lambda data: memoryview(bytes(b for byte in data for b in (byte, 0)))[::2],
}


@pytest.mark.parametrize("make", BUFFERS.values(), ids=BUFFERS.keys())
def test_any_buffer(make):
    assert vexo.from_bytes(make(b"".join(record(bits, "le10") for bits in BITS)))["bits"] == BITS


@pytest.mark.parametrize("layout, size, offset", [("le10", 25, 20), ("be10", 9, 0), ("le12", 13, 12),
                                                  ("le16", 40, 32)])
def test_partial_record_names_its_offset(layout, size, offset):
    message = (f"a partial record at offset {offset}: {size - offset} bytes where a record in {layout} has "
               f"{RECORD_SIZE[layout]} (the buffer holds {size} bytes)")
    with pytest.raises(ValueError, match=message.replace("(", r"\(").replace(")", r"\)")):
        vexo.from_bytes(bytes(size), layout=layout)


def test_from_bytes_forms_and_separator():
    result = vexo.from_bytes(record("3FFFC000000000000000", "le10"), separator=",", forms=("exact", "plain"))
    assert result == {"exact": ["1,5"], "plain": ["1,5"], "error": [None]}
    assert vexo.from_bytes(b"") == {"general": [], "plain": [], "bits": [], "error": []}


@pytest.mark.parametrize("call", [vexo.from_bytes, vexo.to_bytes], ids=["from_bytes", "to_bytes"])
@pytest.mark.parametrize("layout, error, match", [
    ("LE10", ValueError, "layout must be one of 'le10', 'be10', 'le12', 'le16', not 'LE10'"),
    ("le8", ValueError, "not 'le8'"),
    (10, TypeError, "layout must be a str, not int"),
], ids=["upper case", "unknown", "not a str"])
def test_layout_wrong(call, layout, error, match):
    with pytest.raises(error, match=match):
        call(bytes(10) if call is vexo.from_bytes else ["1"], layout=layout)


def test_from_bytes_of_what_is_no_buffer():
    with pytest.raises(TypeError, match="buffer protocol"):
        vexo.from_bytes("00" * 10)


# label: (texts, error, message, position)
REJECTED = {
    "rejected text": (["1", "2", "1.5x"], vexo.ConversionError,
                      "texts[2]: '1.5x' is not a valid floating point value", 2),
    "empty text": (["", "1"], vexo.ConversionError, "texts[0]: '' is not a valid floating point value", 0),
    "rejected bytes": ([b"1", b"\xff"], vexo.ConversionError, "texts[1]: '\udcff' is not a valid floating point value",
                       1),
    "in a later block": (["1"] * 5000 + ["1e5000"], vexo.ConversionError,
                         "texts[5000]: '1e5000' is not a valid floating point value", 5000),
}


@pytest.mark.parametrize("texts, error, message, position", REJECTED.values(), ids=REJECTED.keys())
def test_to_bytes_names_the_rejected_text(texts, error, message, position):
    with pytest.raises(error) as raised:
        vexo.to_bytes(texts)
    assert str(raised.value) == message
    assert raised.value.position == position
    assert raised.value.text == texts[position]


@pytest.mark.parametrize("texts, error, match", [
    (["1", None], ValueError, r"texts\[1\] is a missing value"),
    (["1", 2.5], TypeError, r"texts\[1\] is float"),
    ("1.5", TypeError, "not one str"),
], ids=["missing", "a float", "one text"])
def test_to_bytes_other_errors(texts, error, match):
    with pytest.raises(error, match=match):
        vexo.to_bytes(texts)


def test_single_text_errors_have_no_position():
    with pytest.raises(vexo.ConversionError) as raised:
        vexo.general("x")
    assert raised.value.position is None


HEX_FLOATS = {"1": "0x8p-3", "1.5": "0xcp-3", "-0.1": "-0xc.ccccccccccccccdp-7", "0": "0x0p+0", "-0": "-0x0p+0"}


def test_hexfloat_form():
    texts = list(HEX_FLOATS)
    assert vexo.convert(texts, forms="hexfloat")["hexfloat"] == list(HEX_FLOATS.values())
    assert vexo.from_bytes(vexo.to_bytes(texts), forms="hexfloat")["hexfloat"] == list(HEX_FLOATS.values())


@pytest.fixture(scope="module")
def corpus_numbers(tmp_path_factory, make_corpus):
    """The corpus' texts that are numbers."""
    texts = corpus_texts(make_corpus, tmp_path_factory.mktemp("corpus") / "corpus.txt", 30000)
    return [text for text, bits in zip(texts, vexo.convert(texts, forms="bits")["bits"]) if bits is not None]


def array_lines(result):
    return cli_lines({name: list(column) for name, column in result.items()})


@needs_x87
def test_longdouble_array_as_vexo_cli_converts_the_texts(corpus_numbers, vexo_cli):
    values = vexo.to_longdouble(corpus_numbers)
    assert [f"{bits:020X}" for bits in _bits_of(values)] == vexo.convert(corpus_numbers, forms="bits")["bits"]
    result = vexo.convert(values)
    assert_same_lines(array_lines(result), cli_output(vexo_cli, corpus_numbers, "."), corpus_numbers)


def _bits_of(values):
    """The 80 bits of each longdouble, read from its bytes as integers."""
    records = values.view(numpy.uint8).reshape(len(values), -1)
    return [int.from_bytes(bytes(row[:10]), "little") for row in records]


@needs_x87
def test_longdouble_array_every_encoding():
    values = numpy.frombuffer(b"".join(record(bits, "le16") for bits in BITS), dtype=numpy.longdouble)
    result = vexo.convert(values, forms=("bits", "general", "plain"))
    assert list(result) == ["bits", "general", "plain", "error"]
    assert result["bits"].dtype == numpy.dtype("U20") and result["general"].dtype == numpy.dtype("U23")
    assert result["plain"].dtype == object
    assert result["bits"].tolist() == BITS
    assert result["general"].tolist() == GENERAL
    assert result["plain"].tolist() == vexo.from_bytes(values, layout="le16")["plain"]
    assert result["error"].tolist() == [None] * len(BITS)


ARRAYS = {
    "every second": lambda values: values[::2],
    "reversed": lambda values: values[::-1],
    "big-endian": lambda values: values.astype(values.dtype.newbyteorder(">")),
    "a column of a 2-D array": lambda values: numpy.stack([values, values], axis=1)[:, 1],
}


@needs_x87
@pytest.mark.parametrize("make", ARRAYS.values(), ids=ARRAYS.keys())
def test_longdouble_arrays_of_any_stride_and_order(make):
    values = vexo.to_longdouble(["1", "-0.1", "1e-4940", "7e4000", "0.000015", "-3"])
    arranged = make(values)
    expected = vexo.convert(numpy.ascontiguousarray(arranged, dtype=numpy.longdouble), forms=("general", "exact"))
    result = vexo.convert(arranged, forms=("general", "exact"))
    assert {name: column.tolist() for name, column in result.items()} == \
        {name: column.tolist() for name, column in expected.items()}


@needs_x87
def test_longdouble_array_of_two_dimensions():
    with pytest.raises(ValueError, match="one-dimensional"):
        vexo.convert(numpy.zeros((2, 2), dtype=numpy.longdouble))


@needs_x87
def test_to_longdouble_holds_the_parse_bit_for_bit():
    texts = ["0,1", "-2,5", "1e-4940", "1,18973149535723176502e4932", "-0", b"12,5"]
    values = vexo.to_longdouble(texts, separator=",")
    assert values.dtype == numpy.longdouble and values.flags.writeable
    assert [f"{bits:020X}" for bits in _bits_of(values)] == [vexo.bits(text, ",") for text in texts]
    # NumPy's own arithmetic on the values: 0.1 * 10 is 1 in the format.
    assert values[0] * 10 == 1


@needs_x87
def test_longdouble_series_gives_a_frame_on_its_index():
    values = pandas.Series(vexo.to_longdouble(["1.5", "-2", "1e300"]), index=[10, 30, 20])[1:]
    frame = vexo.convert(values, forms=("general", "bits"))
    assert list(frame.columns) == ["general", "bits", "error"]
    assert frame.index.tolist() == [30, 20]
    assert (frame.dtypes == "string").all()
    assert frame.loc[20, "general"] == "1E300" and frame.loc[30, "bits"] == "C0008000000000000000"
    assert frame["error"].isna().all()


def test_where_longdouble_is_not_the_format(monkeypatch):
    reason = "numpy.longdouble is not the x87 80-bit format on this machine (aarch64: 128-bit IEEE quad)"
    monkeypatch.setattr(vexo._longdouble, "_found", (None, reason))
    with pytest.raises(TypeError, match=r"\(aarch64: 128-bit IEEE quad\)"):
        vexo.to_longdouble(["1"])
    with pytest.raises(TypeError, match="is not the x87 80-bit format"):
        vexo.convert(numpy.zeros(2, dtype=numpy.longdouble))
    # The bytes need no longdouble.
    assert vexo.from_bytes(vexo.to_bytes(["1"]))["general"] == ["1"]


def test_without_numpy():
    # NumPy hidden from a fresh interpreter: the bytes work, to_longdouble
    # says what it needs.
    program = """
import sys

class NoNumPy:
    def find_spec(self, name, path, target=None):
        if name.partition('.')[0] == 'numpy':
            raise ModuleNotFoundError(f"No module named {name!r}", name=name)

sys.meta_path.insert(0, NoNumPy())
import vexo
assert vexo.from_bytes(vexo.to_bytes(['2.5'], 'be10'), 'be10')['general'] == ['2.5']
assert vexo.convert(['1'], forms='bits') == {'bits': ['3FFF8000000000000000'], 'error': [None]}
try:
    vexo.to_longdouble(['1'])
except ModuleNotFoundError as error:
    print(error)
"""
    run = subprocess.run([sys.executable, "-c", program], capture_output=True, text=True, check=True)
    assert run.stdout.strip() == "this needs NumPy, which is not installed"
