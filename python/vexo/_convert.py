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
        'error'     the message of a rejected text, None otherwise

    Only the forms asked for are made: a caller who wants one pays for one.

    texts is any sequence or iterable of str or bytes, a one-dimensional
    NumPy array of strings or objects, or a pandas Series or Index. The
    columns are lists as long as texts. An empty text and a missing value
    (None, NaN, pandas.NA) give None in every column; any other value
    raises TypeError naming its position. Nothing is dropped, and a
    rejected text raises nothing: its message is in 'error'.

    texts may also be a NumPy array of numpy.longdouble where that is the
    x87 80-bit format (x86-64 and x86 Linux; TypeError naming the format
    elsewhere). Its values are read in place, and the columns are NumPy
    arrays: 'general', 'bits' and 'hexfloat' of fixed-width str, 'plain'
    and 'exact', which run to thousands of characters, of str objects, and
    'error' of None, as a value has no error.

    Given a pandas Series (of texts or of longdouble), the result is a
    DataFrame of those columns on the Series' index, of pandas' "string"
    dtype.

    The conversions run with the GIL released, so other threads run
    meanwhile, and any number of threads may call convert at once.

    >>> result = vexo.convert(['0.000015', '1.5x', '', None])
    >>> result['general']
    ['1.5E-5', None, None, None]
    >>> result['error']
    [None, "'1.5x' is not a valid floating point value", None, None]
    >>> vexo.convert(['-2.5'], forms=('bits', 'hexfloat'))
    {'bits': ['C000A000000000000000'], 'hexfloat': ['-0xap-2'], 'error': [None]}

    A NumPy longdouble array, on x86-64:

    >>> import numpy
    >>> values = numpy.array([1.5, -0.1], dtype=numpy.longdouble)
    >>> vexo.convert(values, forms='general')['general']
    array(['1.5', '-0.1'], dtype='<U23')

    A pandas Series gives a DataFrame on its index:

    >>> import pandas
    >>> texts = pandas.Series(['12.5', '1e300', 'x'], index=['a', 'b', 'c'])
    >>> vexo.convert(texts, forms=('general', 'bits'))
      general                  bits                                    error
    a    12.5  4002C800000000000000                                     <NA>
    b   1E300  43E3BF21E44003ACDD2C                                     <NA>
    c    <NA>                  <NA>  'x' is not a valid floating point value
    """
    series = _pandas_series(texts)
    values = texts.to_numpy() if series is not None else texts
    if _longdouble.is_longdouble_array(values):
        layout = _longdouble.layout()
        if not values.dtype.isnative:
            # The one case that is copied: the bytes in the machine's order.
            values = values.astype(values.dtype.newbyteorder("="))
        result = _vexo._convert_records(values, layout, separator, forms)
    else:
        result = _vexo._convert_texts(texts, separator, forms)
    return result if series is None else _frame(result, series.index)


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


def _pandas_series(texts):
    pandas = sys.modules.get("pandas")
    return texts if pandas is not None and isinstance(texts, pandas.Series) else None


def _frame(result, index):
    pandas = sys.modules["pandas"]
    dtype = "string" if hasattr(pandas, "StringDtype") else object
    return pandas.DataFrame({name: pandas.array(column, dtype=dtype) for name, column in result.items()}, index=index)
