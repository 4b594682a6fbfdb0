"""Decimal texts as x87 80-bit extended floats, digit for digit as Vexo shows them.

One text at a time:

>>> import vexo
>>> vexo.general('0.000015'), vexo.plain('0.000015'), vexo.bits('0.000015')
('1.5E-5', '0.000015', '3FEEFBA8826AA8EB4635')

A text that is not a number raises ConversionError, a ValueError whose
str() is the library's message:

>>> vexo.general('1.5x')
Traceback (most recent call last):
  ...
vexo.ConversionError: '1.5x' is not a valid floating point value

A whole column at once, with the GIL released, into a dict of columns (the
forms asked for, and the errors); a pandas Series gives a DataFrame on its
index:

>>> import pandas
>>> frame = vexo.convert(pandas.Series(['0.000015', '1.5x', '']))
>>> frame[['general', 'plain', 'bits']]
  general     plain                  bits
0  1.5E-5  0.000015  3FEEFBA8826AA8EB4635
1    <NA>      <NA>                  <NA>
2    <NA>      <NA>                  <NA>
>>> frame.loc[1, 'error']
"'1.5x' is not a valid floating point value"

Values given as bits convert too: a NumPy longdouble array where that is
the x87 format (vexo.convert), records of bytes in a named layout
(vexo.from_bytes), and back (vexo.to_bytes, vexo.to_longdouble):

>>> vexo.from_bytes(vexo.to_bytes(['0.000015'], layout='be10'), layout='be10')['general']
['1.5E-5']

vexo.dask.convert does the same on a Dask Series, partition by partition.
"""

from vexo import _vexo
from vexo._convert import convert, from_bytes, to_bytes, to_longdouble
from vexo._vexo import ConversionError, bits, exact, general, plain

__version__ = _vexo.__version__

__all__ = ["ConversionError", "bits", "convert", "exact", "from_bytes", "general", "plain", "to_bytes",
           "to_longdouble"]
