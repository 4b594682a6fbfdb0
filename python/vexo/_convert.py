"""The batch calls: convert, from_bytes, to_bytes and to_longdouble. The work
is the extension's; here are the defaults, the choice between texts and
values, and the pandas results."""

from __future__ import annotations

import sys
from collections.abc import Iterable
from typing import Any

from vexo import _longdouble, _vexo

DEFAULT_FORMS = ("general", "plain", "bits")


def convert(texts: Iterable[Any], separator: str = ".", forms: str | Iterable[str] = DEFAULT_FORMS) -> Any:
    """convert(texts, separator='.', forms=('general', 'plain', 'bits'))

    Converts many texts, or many values, in one call, and returns a dict of
    one column a form, in the order forms names them, then 'error':

        'general'   the general form, as general() gives it
        'plain'     the plain form, as plain() gives it
        'bits'      the 20 hex digits, as bits() gives them
        'exact'     every digit of the value, as exact() gives it
        'hexfloat'  the hex float that C's strtold reads back to the same
                    80 bits, as in 0xcp-3 for 1.5
        'reason'    why a text was rejected, as ConversionError.reason
                    names it: 'no digits', 'unexpected character',
                    'exponent out of range' or 'overflow'
        'error'     the message of a rejected text, None otherwise

    Only the forms asked for are made: a caller who wants one pays for one.

    texts is any sequence or iterable of str or bytes, a one-dimensional
    NumPy array of strings or objects, or a pandas Series or Index. The
    columns are lists as long as texts. An empty text and a missing value
    (None, NaN, pandas.NA, pandas.NaT) give None in every column; any other
    value raises TypeError naming its position, before any text converts,
    and so does a column of numbers or dates. Nothing is dropped, and a
    rejected text raises nothing: its message is in 'error'.

    texts may also be a NumPy array of numpy.longdouble where that is the
    x87 80-bit format (x86-64 and x86 Linux; TypeError naming the format
    elsewhere). Its values are read in place, and the columns are NumPy
    arrays: 'general', 'bits' and 'hexfloat' of fixed-width str, 'plain'
    and 'exact', which run to thousands of characters, of str objects, and
    'error' and 'reason' of None, as a value has no error.

    Given a pandas Series or Index (of texts or of longdouble), the result
    is a DataFrame of those columns on the input's index (an Index is its
    own), of pandas' "string" dtype, so that it lines up with the input's
    rows however they were filtered.

    The conversions run with the GIL released, so other threads run
    meanwhile, and any number of threads may call convert at once. Ctrl-C
    stops a long call within a fraction of a second.

    >>> result = vexo.convert(['0.000015', '1.5x', '', None])
    >>> result['general']
    ['1.5E-5', None, None, None]
    >>> result['error']
    [None, "'1.5x' is not a valid floating point value", None, None]
    >>> vexo.convert(['-2.5', '1e5000'], forms=('bits', 'hexfloat', 'reason'))['reason']
    [None, 'exponent out of range']

    A NumPy longdouble array, on x86-64:

    >>> import numpy
    >>> values = numpy.array([1.5, -0.1], dtype=numpy.longdouble)
    >>> vexo.convert(values, forms='general')['general']
    array(['1.5', '-0.1'], dtype='<U23')

    pandas: read the column as text, with keep_default_na=False, so that
    pandas turns no text into a number or a missing value. By default it
    reads 'NA', 'NaN', 'null' and the like as missing, and they would give
    None here instead of their rejection; a column it has read as numbers
    raises TypeError, as its digits are no longer the file's.

    >>> import io, pandas
    >>> csv = io.StringIO('name,value\\na,12.5\\nb,NaN\\nc,1e300\\n')
    >>> texts = pandas.read_csv(csv, dtype=str, keep_default_na=False)['value']
    >>> vexo.convert(texts, forms=('general', 'bits'))
      general                  bits                                      error
    0    12.5  4002C800000000000000                                       <NA>
    1    <NA>                  <NA>  'NaN' is not a valid floating point value
    2   1E300  43E3BF21E44003ACDD2C                                       <NA>
    >>> vexo.convert(pandas.Series([12.5], name='value'))
    Traceback (most recent call last):
      ...
    TypeError: the column 'value' holds float64 numbers: ...
    """
    pandas_input = _pandas_input(texts)
    values = texts.to_numpy() if pandas_input is not None else texts
    if _longdouble.is_longdouble_array(values):
        layout = _longdouble.layout()
        if not values.dtype.isnative:
            # The one case that is copied: the bytes in the machine's order.
            values = values.astype(values.dtype.newbyteorder("="))
        result = _vexo._convert_records(values, layout, separator, forms)
    else:
        _check_dtype(texts, pandas_input is not None)
        try:
            result = _vexo._convert_texts(texts, separator, forms)
        except TypeError as error:
            if pandas_input is None or not str(error).startswith("texts["):
                raise
            raise TypeError(f"{error}: the column {_column_name(texts)} mixes texts with values pandas has "
                            f"parsed; {_READ_AS_TEXT}") from None
    if pandas_input is None:
        return result
    return _frame(result, texts if isinstance(texts, pandas_input.Index) else texts.index)


def from_bytes(buffer: Any, layout: str = "le10", separator: str = ".",
               forms: str | Iterable[str] = DEFAULT_FORMS) -> dict[str, list[str | None]]:
    """from_bytes(buffer, layout='le10', separator='.', forms=('general', 'plain', 'bits'))

    Converts the values stored as records in buffer, any object with the
    buffer protocol (bytes read from a file, a bytearray, a memoryview, a
    NumPy array of records), and returns a dict of lists as convert() does
    for texts: the forms asked for, and 'error', None for every value.

    layout names where a value's ten bytes lie in a record:

        'le10'  ten bytes, the significand's lowest byte first, as the x87
                stores them
        'be10'  the same ten bytes in the reverse order, as AIFF stores them
        'le12'  'le10' and two bytes of padding (long double on 32-bit x86)
        'le16'  'le10' and six bytes of padding (long double on x86-64)

    Every encoding is taken as it stands: denormals, pseudo-denormals,
    unnormals, pseudo-infinities, NaNs. A buffer whose length is not a
    whole number of records raises ValueError naming the offset of the
    partial record; nothing is converted then.

    >>> vexo.from_bytes(bytes.fromhex('400EAC44000000000000'), layout='be10')
    {'general': ['44100'], 'plain': ['44100'], 'bits': ['400EAC44000000000000'], 'error': [None]}
    >>> vexo.from_bytes(bytes(15))
    Traceback (most recent call last):
      ...
    ValueError: a partial record at offset 10: 5 bytes where a record in le10 has 10 (the buffer holds 15 bytes)
    """
    return _vexo._from_bytes(buffer, layout, separator, forms)


def to_bytes(texts: Iterable[Any], layout: str = "le10", separator: str = ".") -> bytes:
    """to_bytes(texts, layout='le10', separator='.') -> bytes

    The numbers in texts, parsed as general() parses them, as records of
    layout (see from_bytes) back to back, the padding zero. texts is what
    convert() takes. A rejected or empty text raises ConversionError,
    whose message starts with its position and whose position attribute
    holds it; a missing value raises ValueError naming its position.

    >>> vexo.to_bytes(['1.5', '-2']).hex(' ')
    '00 00 00 00 00 00 00 c0 ff 3f 00 00 00 00 00 00 00 80 00 c0'
    >>> vexo.to_bytes(['1', '1.5x'])
    Traceback (most recent call last):
      ...
    vexo.ConversionError: texts[1]: '1.5x' is not a valid floating point value
    """
    return _vexo._to_bytes(texts, layout, separator)


def to_longdouble(texts: Iterable[Any], separator: str = ".") -> Any:
    """to_longdouble(texts, separator='.') -> numpy.ndarray

    A NumPy array of numpy.longdouble holding exactly the bits that the
    texts parse to, as to_bytes() parses them, where numpy.longdouble is
    the x87 80-bit format (x86-64 and x86 Linux). Elsewhere it raises
    TypeError naming the format numpy.longdouble is there, and without
    NumPy ModuleNotFoundError.

    >>> import numpy
    >>> values = vexo.to_longdouble(['0.1', '-2.5'])
    >>> values.dtype == numpy.longdouble, vexo.convert(values, forms='bits')['bits'].tolist()
    (True, ['3FFBCCCCCCCCCCCCCCCD', 'C000A000000000000000'])
    """
    layout = _longdouble.layout()
    import numpy

    return numpy.frombuffer(bytearray(_vexo._to_bytes(texts, layout, separator)), dtype=numpy.longdouble)


_READ_AS_TEXT = ("read it as text: pandas.read_csv(..., dtype=str, keep_default_na=False), or dtype={name: str} "
                 "for one column (astype(str) would give the parsed values' digits, not the file's)")


def _pandas_input(texts):
    """pandas, where texts is a pandas Series or Index; None otherwise."""
    pandas = sys.modules.get("pandas")
    return pandas if pandas is not None and isinstance(texts, (pandas.Series, pandas.Index)) else None


def _column_name(texts):
    name = getattr(texts, "name", None)
    return "" if name is None else repr(name)


def _check_dtype(texts, from_pandas):
    """TypeError, before any work, for a column or an array of numbers or
    dates: they are values already, not the texts that were read."""
    dtype = getattr(texts, "dtype", None)
    if dtype is None or isinstance(dtype, type):
        return
    # A categorical column is judged by its categories.
    dtype = getattr(getattr(dtype, "categories", None), "dtype", dtype)
    kind = getattr(dtype, "kind", "O")
    if kind in "biufc":
        held = f"holds {dtype} numbers"
    elif kind in "mM" or str(dtype).startswith("period"):
        held = f"holds dates or times ({dtype})"
    else:
        return
    if from_pandas:
        raise TypeError(f"the column {_column_name(texts)} {held}: pandas has parsed its texts into values, which "
                        f"are not the file's texts; {_READ_AS_TEXT}".replace("column  ", "column "))
    raise TypeError(f"texts {held}, not texts: convert takes the texts as they were read")


def _frame(result, index):
    # pandas' own string columns, whose missing values are pandas.NA.
    pandas = sys.modules["pandas"]
    dtype = "string" if hasattr(pandas, "StringDtype") else object
    return pandas.DataFrame({name: pandas.array(column, dtype=dtype) for name, column in result.items()}, index=index)
