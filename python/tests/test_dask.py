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
    texts = dask.dataframe.from_pandas(pandas.Series(["1"]), npartitions=1)
    with pytest.raises(TypeError, match="dask.dataframe.Series"):
        vexo.dask.convert(pandas.Series(["1"]))
    with pytest.raises(ValueError, match="separator"):
        vexo.dask.convert(texts, separator="..")
    with pytest.raises(ValueError, match="no form 'genral'"):
        vexo.dask.convert(texts, forms="genral")


@pytest.mark.parametrize("column, held", [
    (pandas.Series([1.5, 2.5], name="x"), "the column 'x' holds float64 numbers"),
    (pandas.Series(pandas.to_datetime(["2024-01-02"]), name="when"),
     r"the column 'when' holds dates or times \(datetime64\[ns\]\)"),
], ids=["float64", "datetime64"])
def test_column_of_numbers_fails_when_the_graph_is_built(column, held):
    # From the metadata alone: no partition is computed.
    def partition():
        raise AssertionError("a partition was computed")

    texts = dask.dataframe.from_delayed([dask.delayed(partition)()], meta=column.iloc[:0], verify_meta=False)
    with pytest.raises(TypeError, match=held + ": pandas has parsed its texts"):
        vexo.dask.convert(texts)


def test_forms_and_the_partitions_index():
    # Each partition's index as it is, restarting as read_csv makes it: the
    # result lines up with the frame it came from, partition by partition.
    parts = [pandas.DataFrame({"x": ["1", "x"]}), pandas.DataFrame({"x": ["2.5", "NA"]})]
    table = dask.dataframe.from_delayed([dask.delayed(part) for part in parts], meta=parts[0].iloc[:0])
    converted = vexo.dask.convert(table["x"], forms=("bits", "reason"))
    assert list(converted.columns) == ["bits", "reason", "error"]
    joined = table.assign(**{name: converted[name] for name in converted.columns}).compute(scheduler="sync")
    assert joined.index.tolist() == [0, 1, 0, 1]
    assert joined["bits"].tolist() == [vexo.bits("1"), None, vexo.bits("2.5"), None]
    assert joined["reason"].tolist() == [None, "unexpected character", None, "unexpected character"]
