"""vexo.dask.convert on Dask's own scheduler in this process."""

import dask
import dask.dataframe
import pandas
import pytest

import vexo
import vexo.dask

TEXTS = ["0.000015", "1.5x", "", None, "2,5", "-1e-300", "7"]


def test_partitions_convert_as_vexo_convert_does():
    texts = pandas.Series(TEXTS, index=[f"row{i}" for i in range(len(TEXTS))])
    result = vexo.dask.convert(dask.dataframe.from_pandas(texts, npartitions=3))
    assert result.npartitions == 3
    assert list(result.columns) == ["general", "plain", "bits", "error"]
    expected = pandas.DataFrame(vexo.convert(TEXTS), index=texts.index)
    pandas.testing.assert_frame_equal(result.compute(scheduler="sync"), expected)


def test_separator_reaches_the_partitions():
    texts = dask.dataframe.from_pandas(pandas.Series(["2,5", "2.5"]), npartitions=2)
    assert vexo.dask.convert(texts, separator=",").compute(scheduler="sync")["general"].tolist() == ["2,5", None]


def test_nothing_is_computed_until_asked():
    converted = []

    def partition(i):
        converted.append(i)
        return pandas.Series(["1", "2"], index=[2 * i, 2 * i + 1])

    texts = dask.dataframe.from_delayed([dask.delayed(partition)(i) for i in range(4)],
                                        meta=pandas.Series([], dtype=object), verify_meta=False)
    result = vexo.dask.convert(texts)
    # The declared metadata: no partition was converted to find it.
    assert converted == []
    assert dict(result.dtypes) == {"general": object, "plain": object, "bits": object, "error": object}
    assert result.compute(scheduler="sync")["general"].tolist() == ["1", "2"] * 4
    assert sorted(converted) == [0, 1, 2, 3]


def test_wrong_arguments_fail_at_once():
    with pytest.raises(TypeError, match="dask.dataframe.Series"):
        vexo.dask.convert(pandas.Series(["1"]))
    with pytest.raises(ValueError, match="separator"):
        vexo.dask.convert(dask.dataframe.from_pandas(pandas.Series(["1"]), npartitions=1), separator="..")
