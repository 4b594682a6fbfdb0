"""vexo-cli as the reference for whole corpora: the same texts through
vexo-cli and through vexo must give the same lines, byte for byte."""

import re
import subprocess


def corpus_texts(make_corpus, path, lines):
    """The texts of the corpus' lines as vexo-cli reads them: one CR before
    the LF is not part of the text."""
    subprocess.run([make_corpus, str(path), str(lines)], check=True)
    texts = path.read_bytes().split(b"\n")
    assert texts.pop() == b""
    return [text[:-1] if text.endswith(b"\r") else text for text in texts]


def cli_output(vexo_cli, texts, separator):
    """vexo-cli --bits over texts, one per line: its output's lines, with the
    escapes vexo-cli writes in a message undone. It writes every backslash
    as one, so each \\xNN there stands for a byte, whichever characters it
    chooses to escape."""
    # Each line ends in CR LF, whose CR vexo-cli drops: a text that itself
    # ends in CR stays whole.
    lines = b"".join(text + b"\r\n" for text in texts)
    run = subprocess.run([vexo_cli, "--bits", "--separator", separator], input=lines, capture_output=True, check=False)
    assert run.returncode in (0, 1), run.stderr
    lines = run.stdout.split(b"\n")
    assert lines.pop() == b""
    return [_ESCAPE.sub(lambda m: bytes([int(m[1], 16)]), line) for line in lines]


_ESCAPE = re.compile(rb"\\x([0-9A-F]{2})")


def cli_lines(result):
    """The lines vexo-cli --bits prints for the texts of a vexo.convert
    result, its escapes undone: bits, general form and plain form, or
    'error' and the message, or an empty line."""
    lines = []
    for general, plain, bits, error in zip(result["general"], result["plain"], result["bits"], result["error"]):
        if error is not None:
            lines.append(b"error\t" + error.encode("utf-8", "surrogateescape"))
        elif general is None:
            assert plain is None and bits is None
            lines.append(b"")
        else:
            lines.append(f"{bits}\t{general}\t{plain}".encode("ascii"))
    return lines


def assert_same_lines(got, want, texts):
    """got and want line for line, the first difference shown with its text."""
    assert len(got) == len(want) == len(texts)
    for number, (mine, theirs, text) in enumerate(zip(got, want, texts)):
        assert mine == theirs, f"line {number + 1}, text {text!r}: vexo gives {mine!r}, vexo-cli {theirs!r}"
