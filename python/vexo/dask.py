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
"""

from __future__ import annotations

import dask.dataframe
import pandas

import vexo

__all__ = ["COLUMNS", "convert"]

COLUMNS = ("general", "plain", "bits", "error")


def convert(series: dask.dataframe.Series, separator: str = ".") -> dask.dataframe.DataFrame:
    """A Dask DataFrame of the columns general, plain, bits and error, as
    vexo.convert gives them, with the Series' index and partitions.

    Nothing is computed here: the result's metadata is declared, and each
    partition converts when the result is computed.
    """
    if not isinstance(series, dask.dataframe.Series):
        raise TypeError(f"series must be a dask.dataframe.Series, not {type(series).__name__}")
    # A bad separator fails here rather than in every partition later.
    vexo.convert((), separator)
    return series.map_partitions(_convert_partition, separator, meta={name: object for name in COLUMNS})


def _convert_partition(texts: pandas.Series, separator: str) -> pandas.DataFrame:
    # The texts' array gives the columns as lists, of objects as the metadata says.
    return pandas.DataFrame(vexo.convert(texts.to_numpy(), separator), index=texts.index, columns=list(COLUMNS))
