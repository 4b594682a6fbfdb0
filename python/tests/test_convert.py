"""Many texts in one call: vexo.convert."""

import signal
import subprocess
import sys
import threading
import time

import numpy
import pandas
import pytest

import vexo
from cli_reference import assert_same_lines, cli_lines, cli_output, corpus_texts

TEXTS = ["0.000015", "1.5x", "-123456789012345678", "1e4000", "", " ", "1,5", "\u00e91.5"]


def _one_at_a_time(texts):
    """What the single-value functions give for each text, the empty one aside."""
    columns = {"general": [], "plain": [], "bits": [], "error": []}
    for text in texts:
        try:
            row = {"general": vexo.general(text), "plain": vexo.plain(text), "bits": vexo.bits(text), "error": None}
        except vexo.ConversionError as error:
            row = {"general": None, "plain": None, "bits": None, "error": str(error) if text else None}
        for key, value in row.items():
            columns[key].append(value)
    return columns


EXPECTED = _one_at_a_time(TEXTS)


def _strided(texts):
    doubled = numpy.array([t for text in texts for t in (text, "ignored")], dtype=object)
    return doubled[::2]


# label: a function making the input from a list of str
INPUTS = {
    "list": list,
    "tuple": tuple,
    "generator": lambda texts: (text for text in texts),
    "list of bytes": lambda texts: [text.encode() for text in texts],
    "NumPy str_ array": numpy.array,
    "NumPy bytes_ array": lambda texts: numpy.array([text.encode() for text in texts]),
    "NumPy big-endian str_ array": lambda texts: numpy.array(texts).astype(">U30"),
    "NumPy object array": lambda texts: numpy.array(texts, dtype=object),
    "NumPy array with a stride": _strided,
    "pandas Series": pandas.Series,
    "pandas Series of the string dtype": lambda texts: pandas.Series(texts, dtype="string"),
    "pandas categorical Series": lambda texts: pandas.Series(texts, dtype="category"),
    "pandas Index": pandas.Index,
}


def as_lists(result):
    """A result's columns as lists, a DataFrame's missing values as None."""
    if isinstance(result, pandas.DataFrame):
        return {name: [None if value is pandas.NA else value for value in column.tolist()]
                for name, column in result.items()}
    return result


@pytest.mark.parametrize("make", INPUTS.values(), ids=INPUTS.keys())
def test_input_kinds_give_the_same_result(make):
    texts = make(TEXTS)
    result = vexo.convert(texts)
    assert list(result) == ["general", "plain", "bits", "error"]
    assert as_lists(result) == EXPECTED
    # A Series gives a DataFrame on its index, an Index one on itself, of
    # pandas' string dtype.
    if isinstance(texts, pandas.Series):
        assert result.index.equals(texts.index)
    if isinstance(texts, pandas.Index):
        assert result.index.equals(texts)
    if isinstance(texts, (pandas.Series, pandas.Index)):
        assert (result.dtypes == "string").all()


MISSING = {
    "None": None, "float NaN": float("nan"), "numpy.nan": numpy.nan, "numpy.float64 NaN": numpy.float64("nan"),
    "pandas.NA": pandas.NA, "pandas.NaT": pandas.NaT, "empty str": "", "empty bytes": b"",
}


@pytest.mark.parametrize("missing", MISSING.values(), ids=MISSING.keys())
def test_missing_and_empty_give_none_everywhere(missing):
    assert isinstance(missing, (str, bytes)) or pandas.isna(missing)
    result = vexo.convert(["1", missing, "2"])
    assert result == {"general": ["1", None, "2"], "plain": ["1", None, "2"],
                      "bits": ["3FFF8000000000000000", None, "40008000000000000000"],
                      "error": [None, None, None]}


def test_missing_values_in_pandas_series():
    texts = pandas.Series(["1", None, numpy.nan, "2"], dtype=object)
    assert as_lists(vexo.convert(texts))["general"] == ["1", None, None, "2"]
    assert as_lists(vexo.convert(pandas.Series(["1", None], dtype="string")))["general"] == ["1", None]


# label: (input, position named)
WRONG_TYPES = {
    "int in a list": (["1", 2], "texts[1] is int"),
    "float that is not NaN": (["1", "2", 1.5], "texts[2] is float"),
    "bytearray": ([bytearray(b"1")], "texts[0] is bytearray"),
    "int in a generator": ((x for x in ["1", "2", "3", 4]), "texts[3] is int"),
    "NumPy object array": (numpy.array(["1", 2.5], dtype=object), "texts[1] is float"),
    "in a later block": ([*["1"] * 300000, 5, "1"], "texts[300000] is int"),
}


@pytest.mark.parametrize("texts, named", WRONG_TYPES.values(), ids=WRONG_TYPES.keys())
def test_value_of_another_type_names_its_position(texts, named):
    with pytest.raises(TypeError, match=named.replace("[", r"\[").replace("]", r"\]")):
        vexo.convert(texts)


def test_value_of_another_type_fails_before_any_text_converts():
    # Texts that take long to convert, and a number at the end: the error
    # must come in a small part of the time they take.
    slow = ["7" * 4000 + "e-4000"] * 20000
    start = time.perf_counter()
    vexo.convert(slow, forms=())
    converting = time.perf_counter() - start
    start = time.perf_counter()
    with pytest.raises(TypeError, match=r"texts\[20000\] is int"):
        vexo.convert([*slow, 1], forms=())
    assert time.perf_counter() - start < converting / 5


# label: (a column pandas has parsed, what the message says it holds)
PARSED_COLUMNS = {
    "float64": (pandas.Series([12345678901234567.0], name="x"), "the column 'x' holds float64 numbers"),
    "int64": (pandas.Series([1, 2], name="x"), "the column 'x' holds int64 numbers"),
    "nullable Int64": (pandas.Series([1, None], dtype="Int64", name=3), "the column 3 holds Int64 numbers"),
    "bool": (pandas.Series([True]), "the column holds bool numbers"),
    "categorical of numbers": (pandas.Series([1.5, 2.5], dtype="category"), "holds float64 numbers"),
    "datetime64": (pandas.Series(pandas.to_datetime(["2024-01-02", None]), name="when"),
                   r"the column 'when' holds dates or times \(datetime64\[ns\]\)"),
    "timedelta64": (pandas.Series(pandas.to_timedelta(["1s"])), r"holds dates or times \(timedelta64\[ns\]\)"),
    "Index of numbers": (pandas.Index([1.5]), "holds float64 numbers"),
}


@pytest.mark.parametrize("texts, held", PARSED_COLUMNS.values(), ids=PARSED_COLUMNS.keys())
def test_column_pandas_has_parsed_says_how_to_read_it_as_text(texts, held):
    with pytest.raises(TypeError, match=held + ": pandas has parsed its texts") as raised:
        vexo.convert(texts)
    assert "dtype=str, keep_default_na=False" in str(raised.value)


def test_mixed_column_names_the_value_and_how_to_read_it_as_text():
    # As read_csv makes a column whose chunks it parsed differently.
    texts = pandas.Series(["1.5", 2.5, "x"], name="x")
    with pytest.raises(TypeError, match=r"texts\[1\] is float, .* the column 'x' mixes texts with values pandas "
                                        r"has parsed; read it as text: pandas.read_csv\(\.\.\., dtype=str"):
        vexo.convert(texts)


def test_arrays_of_numbers_are_no_texts():
    for values in (numpy.array([1.5]), numpy.array(["2024-01-02"], dtype="datetime64[D]")):
        with pytest.raises(TypeError, match="^texts holds .*, not texts"):
            vexo.convert(values)


@pytest.mark.parametrize("texts, error, match", [
    ("1.5", TypeError, "not one str"),
    (b"1.5", TypeError, "not one bytes"),
    (15, TypeError, "iterable"),
    (numpy.array([["1"]]), ValueError, "one-dimensional"),
], ids=["str", "bytes", "int", "2-D array"])
def test_texts_that_are_not_a_collection(texts, error, match):
    with pytest.raises(error, match=match):
        vexo.convert(texts)


def test_empty_input():
    assert vexo.convert([]) == {"general": [], "plain": [], "bits": [], "error": []}


def test_series_gives_a_frame_on_its_index():
    # A filtered Series' index has gaps: row "b" is the second, not index 1.
    texts = pandas.Series(["0", "12.5", "x", None], index=["z", "a", "b", "c"])[1:]
    frame = vexo.convert(texts)
    assert list(frame.columns) == ["general", "plain", "bits", "error"]
    assert frame.loc["a", "general"] == "12.5"
    assert frame.loc["b", "error"] == "'x' is not a valid floating point value"
    assert frame.loc["c"].isna().all()


def test_index_gives_a_frame_on_itself():
    texts = pandas.Index(["2.5", "x", None], name="value")
    frame = vexo.convert(texts, forms="bits")
    assert frame.index.equals(texts)
    assert frame.loc["2.5", "bits"] == "4000A000000000000000"
    assert frame["error"].tolist() == [pandas.NA, "'x' is not a valid floating point value", pandas.NA]


def test_masked_column_joins_on_its_own_rows():
    # A filtered column keeps its rows' labels: row 2 gets row 2's result.
    table = pandas.DataFrame({"x": ["1.5", "2.5", "3.5", "x"]})
    masked = table[table["x"] != "1.5"]
    joined = table.join(vexo.convert(masked["x"], forms=("general",)))
    assert joined["general"].tolist() == [pandas.NA, "2.5", "3.5", pandas.NA]
    assert joined.loc[3, "error"] == "'x' is not a valid floating point value"


# forms: the columns expected, in that order, before 'error'
FORMS = {
    "the default": (None, ["general", "plain", "bits"]),
    "one name alone": ("exact", ["exact"]),
    "plain before general": (("plain", "general"), ["plain", "general"]),
    "every form": (("general", "plain", "bits", "exact", "hexfloat"), ["general", "plain", "bits", "exact", "hexfloat"]),
    "none: the errors only": ((), []),
    "the reason beside the message": (("reason", "bits"), ["reason", "bits"]),
}
SINGLE = {"general": vexo.general, "plain": vexo.plain, "bits": vexo.bits, "exact": vexo.exact}


@pytest.mark.parametrize("forms, columns", FORMS.values(), ids=FORMS.keys())
def test_forms_make_the_columns_asked_for(forms, columns):
    texts = ["1e-5", "x", "-123456789012345678", None, "1e400"]
    result = vexo.convert(texts) if forms is None else vexo.convert(texts, forms=forms)
    assert list(result) == [*columns, "error"]
    assert result["error"] == EXPECTED_ERRORS
    for name in set(columns) & set(SINGLE):
        assert result[name] == [None if i in (1, 3) else SINGLE[name](text) for i, text in enumerate(texts)]


EXPECTED_ERRORS = [None, "'x' is not a valid floating point value", None, None, None]


@pytest.mark.parametrize("forms, error, match", [
    ("genral", ValueError,
     "no form 'genral'; the forms are 'general', 'plain', 'bits', 'exact', 'hexfloat', 'reason'"),
    (("general", "general"), ValueError, "names 'general' twice"),
    (("general", 1), TypeError, "not int"),
    (3, TypeError, "not int"),
    (("error",), ValueError, "no form 'error'"),
], ids=["misspelt", "twice", "not a str", "not iterable", "error is no form"])
def test_forms_wrong(forms, error, match):
    with pytest.raises(error, match=match):
        vexo.convert(["1"], forms=forms)


# text: the reason named, as ConversionError.reason names it
REASONS = {"1.5x": "unexpected character", "-": "no digits", "e5": "no digits", "1e5000": "exponent out of range",
           "1e4933": "overflow", "1": None, "": None, None: None}


def test_reason_is_the_single_calls_reason():
    result = vexo.convert(list(REASONS), forms=("reason",))
    assert result["reason"] == list(REASONS.values())
    for text, reason in REASONS.items():
        if reason is not None:
            with pytest.raises(vexo.ConversionError) as raised:
                vexo.general(text)
            assert raised.value.reason == reason
    # Every rejection's reason is the same object, not one str a text.
    reasons = vexo.convert(["x", "y"], forms="reason")["reason"]
    assert reasons[0] is reasons[1]


def test_separator():
    result = vexo.convert(["2,5", "2.5", "1e-5"], separator=",")
    assert result["general"] == ["2,5", None, "1E-5"]
    assert result["plain"] == ["2,5", None, "0,00001"]


@pytest.fixture(scope="module")
def corpus(tmp_path_factory, make_corpus):
    return corpus_texts(make_corpus, tmp_path_factory.mktemp("corpus") / "corpus.txt", 30000)


@pytest.mark.parametrize("separator", [".", ","])
def test_corpus_as_vexo_cli_converts_it(corpus, vexo_cli, separator):
    # Every shape of number and of near miss, random bytes (NUL, CR, bytes
    # that are not UTF-8), texts and plain forms of thousands of characters.
    assert_same_lines(cli_lines(vexo.convert(corpus, separator)), cli_output(vexo_cli, corpus, separator), corpus)


def test_corpus_as_str_gives_the_same_messages(corpus):
    # As pandas reads such bytes with encoding_errors='surrogateescape'.
    as_bytes = vexo.convert(corpus)
    as_str = vexo.convert([text.decode("utf-8", "surrogateescape") for text in corpus])
    assert as_str == as_bytes


def test_many_threads_at_once(corpus):
    # Each thread converts its own slice of the corpus over and over, all at
    # once; every result must be the one converted alone.
    slices = [corpus[i::6] for i in range(6)]
    alone = [vexo.convert(texts) for texts in slices]
    results = [[] for _ in slices]
    start = threading.Barrier(len(slices))

    def work(i):
        start.wait()
        for _ in range(4):
            results[i].append(vexo.convert(slices[i]))

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(slices))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for i, converted in enumerate(results):
        assert len(converted) == 4
        assert all(result == alone[i] for result in converted)


def test_gil_is_released_while_texts_convert():
    # Long mantissas take long to convert and make small results: nearly all
    # of the call is conversion. With a switch interval far longer than the
    # test, a thread holding the GIL keeps it until it gives it up itself:
    # the counting thread does at every step, and it counts on during a call
    # only if the call gives the GIL up too. The first call is left out (it
    # may give the GIL up once on its own), and a busy machine may keep the
    # counting thread off the processor during one call.
    texts = ["7" * 1000 + "e-1000"] * 4000
    vexo.convert(texts[:1])
    count = 0
    stop = threading.Event()

    def counter():
        nonlocal count
        while not stop.is_set():
            count += 1
            time.sleep(0)

    switch_interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    thread = threading.Thread(target=counter)
    thread.start()
    counted = []
    try:
        while len(counted) < 5 and not any(counted):
            time.sleep(0.01)
            before = count
            vexo.convert(texts)
            counted.append(count - before)
    finally:
        stop.set()
        thread.join()
        sys.setswitchinterval(switch_interval)
    assert any(counted), f"the other thread counted {counted} during each call"


INTERRUPTED = """
import sys, time
import vexo
texts = ['7' * 1000 + 'e-1000'] * 2000000
print('converting', flush=True)
start = time.perf_counter()
try:
    vexo.convert(texts, forms=sys.argv[1])
except KeyboardInterrupt:
    print('interrupted', time.perf_counter() - start, flush=True)
"""


@pytest.mark.parametrize("forms", ["general", "reason"])
def test_ctrl_c_stops_a_long_call(forms):
    # Two million long texts take many seconds; SIGINT, as Ctrl-C sends it,
    # half a second in must stop the call within a fraction of a second.
    child = subprocess.Popen([sys.executable, "-c", INTERRUPTED, forms], stdout=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "converting\n"
        time.sleep(0.5)
        sent = time.perf_counter()
        child.send_signal(signal.SIGINT)
        line = child.stdout.readline()
        stopped = time.perf_counter() - sent
        assert line.startswith("interrupted"), line
        assert stopped < 1.0
    finally:
        child.kill()
        child.wait()
