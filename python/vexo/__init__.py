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

A whole column at once, with the GIL released, into a dict of four lists
(general, plain, bits, error); with pandas:

>>> import pandas
>>> texts = pandas.Series(['0.000015', '1.5x', ''])
>>> frame = pandas.DataFrame(vexo.convert(texts), index=texts.index)
>>> frame[['general', 'plain', 'bits']]
  general     plain                  bits
0  1.5E-5  0.000015  3FEEFBA8826AA8EB4635
1    None      None                  None
2    None      None                  None
>>> frame.loc[1, 'error']
"'1.5x' is not a valid floating point value"

vexo.dask.convert does the same on a Dask Series, partition by partition.
"""

from vexo import _vexo
from vexo._vexo import ConversionError, bits, convert, exact, general, plain

__version__ = _vexo.__version__

__all__ = ["ConversionError", "bits", "convert", "exact", "general", "plain"]
