"""The examples in the docstrings run and show what they say."""

import doctest
import pydoc

import pytest

import vexo
import vexo.dask

DOCUMENTED = {
    "vexo": vexo, "vexo.general": vexo.general, "vexo.plain": vexo.plain, "vexo.bits": vexo.bits,
    "vexo.convert": vexo.convert, "vexo.ConversionError": vexo.ConversionError, "vexo.dask": vexo.dask,
}


@pytest.mark.parametrize("name, documented", DOCUMENTED.items(), ids=DOCUMENTED.keys())
def test_examples(name, documented):
    test = doctest.DocTestParser().get_doctest(documented.__doc__, {"vexo": vexo}, name, None, 0)
    assert test.examples, f"{name} shows no example"
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test, out=print)
    assert runner.failures == 0


def test_help_shows_each_function_with_its_signature():
    text = pydoc.render_doc(vexo, renderer=pydoc.plaintext)
    for signature in ["general(text: str | bytes, separator: str = '.') -> str",
                      "plain(text: str | bytes, separator: str = '.') -> str",
                      "bits(text: str | bytes, separator: str = '.') -> str",
                      "convert(texts, separator: str = '.') -> dict[str, list[str | None]]",
                      "class ConversionError(builtins.ValueError)"]:
        assert signature in text
