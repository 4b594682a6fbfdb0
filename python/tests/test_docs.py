"""The examples in the docstrings run and show what they say."""

import ast
import doctest
import pydoc
from pathlib import Path

import pytest

import vexo
import vexo.dask

DOCUMENTED = {
    "vexo": vexo, "vexo.general": vexo.general, "vexo.plain": vexo.plain, "vexo.bits": vexo.bits,
    "vexo.exact": vexo.exact,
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
                      "exact(text: str | bytes, separator: str = '.') -> str",
                      "convert(texts, separator: str = '.') -> dict[str, list[str | None]]",
                      "class ConversionError(builtins.ValueError)"]:
        assert signature in text


def test_type_stubs_match_the_module():
    # Every public name has a stub, and the stubs' parameter names are the
    # keywords the functions take.
    stub = ast.parse((Path(vexo.__file__).parent / "_vexo.pyi").read_text())
    declared = {node.name: node for node in stub.body if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    assert set(vexo.__all__) <= set(declared)
    for name in vexo.__all__:
        if isinstance(declared[name], ast.FunctionDef):
            arguments = [argument.arg for argument in declared[name].args.args]
            getattr(vexo, name)(**dict(zip(arguments, [["1"] if name == "convert" else "1", "."])))
