"""vexo.convert over a Dask Series, one partition at a time, on any cluster.

Each text converts on its own, so the work spreads over as many workers as
the Series has partitions; the workers need vexo installed (python3-vexo).

>>> import dask.dataframe, pandas, vexo.dask
>>> texts = dask.dataframe.from_pandas(pandas.Series(['12.5', '-2.5e-7', 'x']), npartitions=2)
>>> frame = vexo.dask.convert(texts)
>>> frame.npartitions, list(frame.columns)
(2, ['general', 'plain', 'bits', 'error'])
>>> frame['plain'].compute().tolist()
['12.5', '-0.00000025', None]

Each partition's result is on that partition's index, so the result lines
up with the frame the texts came from, partition by partition, even where
the index restarts in each (as dask.dataframe.read_csv makes it): add the
columns with assign, which keeps the other columns. A join on the index
would match every row of one partition with the rows of the same number in
the others.

>>> table = dask.dataframe.from_pandas(pandas.DataFrame({'id': [1, 2], 'x': ['2.5', 'NA']}), npartitions=1)
>>> converted = vexo.dask.convert(table['x'], forms=('general',))
>>> table.assign(**{name: converted[name] for name in converted.columns}).compute()
   id    x general                                     error
0   1  2.5     2.5                                      None
1   2   NA    None  'NA' is not a valid floating point value
"""

from __future__ import annotations

from collections.abc import Iterable

import dask.dataframe
import pandas

import vexo
from vexo import _convert

__all__ = ["COLUMNS", "convert"]

COLUMNS = (*_convert.DEFAULT_FORMS, "error")


def convert(series: dask.dataframe.Series, separator: str = ".",
            forms: str | Iterable[str] = _convert.DEFAULT_FORMS) -> dask.dataframe.DataFrame:
    """A Dask DataFrame of the forms asked for and 'error', as vexo.convert
    gives them (columns of objects), with the Series' index and partitions.

    Nothing is computed here: the result's metadata is declared, and each
    partition converts when the result is computed. What can be known
    without the data fails here rather than in the workers: a bad separator
    or form, and a Series of numbers or dates (read the CSV with dtype=str,
    keep_default_na=False).
    """
    if not isinstance(series, dask.dataframe.Series):
        raise TypeError(f"series must be a dask.dataframe.Series, not {type(series).__name__}")
    _convert._check_dtype(series._meta, True)
    columns = list(vexo.convert((), separator, forms))
    return series.map_partitions(_convert_partition, separator, tuple(columns[:-1]),
                                 meta={name: object for name in columns})


def _convert_partition(texts: pandas.Series, separator: str, forms: tuple[str, ...]) -> pandas.DataFrame:
    # The texts' array gives the columns as lists, of objects as the metadata says.
    return pandas.DataFrame(vexo.convert(texts.to_numpy(), separator, forms), index=texts.index)
