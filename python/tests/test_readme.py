"""The README's pandas and Dask idioms, run as written on CSV files holding
the texts pandas would take for missing values, a column of numbers and a
column filtered before its join; only the files' and the scheduler's names
are put in."""

import csv
import re

import pandas
import pytest
from distributed import Client, LocalCluster

import vexo

# kind, value, count: the texts pandas reads as missing by default, an
# integer float64 cannot hold, an empty field, junk.
ROWS = [("rate", "12.5", 1), ("rate", "NA", 2), ("size", "NaN", 3), ("rate", "12345678901234567", 4),
        ("size", "", 5), ("rate", "null", 6), ("size", "1e-5", 7), ("rate", "x", 8), ("rate", "#N/A", 9)]
VALUES = [value for _, value, _ in ROWS]


def readme_block(source_dir, marker):
    """The README's python block that holds marker, as written."""
    blocks = re.findall(r"```python\n(.*?)```", (source_dir / "README.md").read_text(), re.S)
    (block,) = [block for block in blocks if marker in block]
    return block


def write_csv(path, rows):
    with open(path, "w", newline="", encoding="utf-8") as file:
        writer = csv.writer(file, lineterminator="\n")
        writer.writerow(["kind", "value", "count"])
        writer.writerows(rows)


def expected(values, column):
    """The column's items, each text converted alone."""
    forms = () if column == "error" else column
    return [vexo.convert([value], forms=forms)[column][0] for value in values]


def as_lists(column):
    return [None if pandas.isna(value) else value for value in column]


@pytest.fixture
def values_csv(tmp_path):
    path = tmp_path / "values.csv"
    write_csv(path, ROWS)
    return path


def test_pandas_idiom(source_dir, values_csv):
    code = readme_block(source_dir, "pandas.read_csv").replace('"values.csv"', repr(str(values_csv)))
    names = {}
    exec(code, names)
    converted = names["converted"]
    assert converted["value"].tolist() == VALUES
    assert converted["count"].tolist() == [str(count) for _, _, count in ROWS]
    assert as_lists(converted["general"]) == expected(VALUES, "general")
    assert as_lists(converted["error"]) == expected(VALUES, "error")
    # Every text pandas would take for missing is rejected, not lost.
    for text in ["NA", "NaN", "null", "#N/A"]:
        assert converted.loc[VALUES.index(text), "error"] == f"'{text}' is not a valid floating point value"
    # The masked join: each rate's bits on its own row, the rest missing.
    rate_bits = names["rate_bits"]
    assert as_lists(rate_bits["bits"]) == [bits if kind == "rate" else None
                                           for (kind, _, _), bits in zip(ROWS, expected(VALUES, "bits"))]


def test_pandas_pitfalls_the_readme_names(values_csv):
    # dtype=str alone: the NA texts become missing values, and no error.
    lost = vexo.convert(pandas.read_csv(values_csv, dtype=str)["value"])
    assert lost.loc[VALUES.index("NA"), "error"] is pandas.NA
    # No dtype: the numbers are float64 and int64, which are refused.
    parsed = pandas.read_csv(values_csv)
    with pytest.raises(TypeError, match="the column 'count' holds int64 numbers: .* keep_default_na=False"):
        vexo.convert(parsed["count"])
    # astype(str) gives float64's digits, not the text's.
    as_str = pandas.read_csv(values_csv, usecols=["value"], nrows=4)["value"].astype(str)
    assert vexo.bits(as_str[3]).endswith("2E2000")
    assert vexo.bits(VALUES[3]).endswith("2E1C00")


def test_dask_idiom(source_dir, tmp_path):
    # Three files, so three partitions whose index each starts at 0.
    (tmp_path / "data").mkdir()
    for part in range(3):
        write_csv(tmp_path / "data" / f"values-{part}.csv", ROWS[part::3])
    code = readme_block(source_dir, "vexo.dask.convert")
    code = code.replace('"/data/', f'"{tmp_path / "data"}/')
    with LocalCluster(n_workers=1, threads_per_worker=2, processes=False, dashboard_address=None) as cluster:
        code = code.replace('"tcp://scheduler:8786"', repr(cluster.scheduler_address))
        names = {}
        exec(code, names)
        names["client"].close()
    written = sorted((tmp_path / "data").glob("converted-*.csv"))
    assert len(written) == 3
    result = pandas.concat([pandas.read_csv(path, dtype=str, keep_default_na=False) for path in written])
    assert list(result.columns) == ["kind", "value", "count", "general", "plain", "bits", "error"]
    order = [row for part in range(3) for row in ROWS[part::3]]
    values = [value for _, value, _ in order]
    assert result["value"].tolist() == values
    assert result["general"].tolist() == [text or "" for text in expected(values, "general")]
    assert result["error"].tolist() == [text or "" for text in expected(values, "error")]
