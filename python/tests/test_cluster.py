"""vexo.dask on a real cluster: two worker processes convert a CSV of a
million texts, one of them is killed halfway, and the result is still
vexo-cli's, byte for byte."""

import csv
import os
import signal

import dask.dataframe
import pytest
from distributed import Client, LocalCluster, as_completed

import vexo.dask
from cli_reference import assert_same_lines, cli_lines, cli_output, corpus_texts

pytestmark = pytest.mark.cluster

TEXTS = 1_000_000


@pytest.fixture(scope="module")
def corpus_csv(tmp_path_factory, make_corpus):
    folder = tmp_path_factory.mktemp("cluster")
    # pandas' CSV reader ends a field at a NUL byte, so no CSV holds one; the
    # corpus has a few per cent of them, and more lines to make up for them.
    corpus = folder / "corpus.txt"
    texts = corpus_texts(make_corpus, corpus, TEXTS + TEXTS // 20)
    texts = [text for text in texts if b"\0" not in text][:TEXTS]
    assert len(texts) == TEXTS
    path = folder / "texts.csv"
    # Every field quoted: the texts hold commas, quotes, CRs and bytes that
    # are not UTF-8, which pandas reads back as lone surrogates.
    with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as file:
        writer = csv.writer(file, quoting=csv.QUOTE_ALL, lineterminator="\n")
        writer.writerow(["text"])
        writer.writerows([text.decode("utf-8", "surrogateescape")] for text in texts)
    yield path, texts
    # pytest keeps its last few temporary folders; these files are large.
    corpus.unlink()
    path.unlink()


def test_worker_killed_halfway_loses_nothing(corpus_csv, vexo_cli):
    path, texts = corpus_csv
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        frame = dask.dataframe.read_csv(path, blocksize=path.stat().st_size // 12 + 1, dtype={"text": object},
                                        na_filter=False, encoding="utf-8", encoding_errors="surrogateescape")
        assert frame.npartitions >= 8
        partitions = client.compute(vexo.dask.convert(frame["text"]).to_delayed())

        pids = client.run(os.getpid)
        next(as_completed(partitions))
        assert not all(partition.done() for partition in partitions), "no partition was left to lose"
        busy = [worker for worker, tasks in client.processing().items() if tasks]
        assert busy, "no worker has a task to lose"
        victim = pids[busy[0]]
        os.kill(victim, signal.SIGKILL)

        frames = client.gather(partitions)
        # The tasks the killed process held were run again, and its nanny
        # started a new process.
        assert client.run_on_scheduler(lambda dask_scheduler: sum(task.suspicious
                                                                  for task in dask_scheduler.tasks.values())) >= 1
        client.wait_for_workers(2)
        assert victim not in client.run(os.getpid).values()

    columns = {name: [value for part in frames for value in part[name].tolist()] for name in vexo.dask.COLUMNS}
    assert_same_lines(cli_lines(columns), cli_output(vexo_cli, texts, "."), texts)
