"""The examples in the docstrings run and show what they say."""

import ast
import doctest
import pydoc
from pathlib import Path

import numpy
import pytest

import vexo
import vexo.dask

DOCUMENTED = {
    "vexo": vexo, "vexo.general": vexo.general, "vexo.plain": vexo.plain, "vexo.bits": vexo.bits,
    "vexo.exact": vexo.exact,
    "vexo.convert": vexo.convert, "vexo.from_bytes": vexo.from_bytes, "vexo.to_bytes": vexo.to_bytes,
    "vexo.to_longdouble": vexo.to_longdouble,
    "vexo.ConversionError": vexo.ConversionError, "vexo.dask": vexo.dask,
}


@pytest.mark.parametrize("name, documented", DOCUMENTED.items(), ids=DOCUMENTED.keys())
def test_examples(name, documented):
    test = doctest.DocTestParser().get_doctest(documented.__doc__, {"vexo": vexo}, name, None, 0)
    assert test.examples, f"{name} shows no example"
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    report = []
    runner.run(test, out=report.append)
    assert runner.failures == 0, "".join(report)


def test_help_shows_each_function_with_its_signature():
    text = pydoc.render_doc(vexo, renderer=pydoc.plaintext)
    for signature in ["general(text: str | bytes, separator: str = '.') -> str",
                      "plain(text: str | bytes, separator: str = '.') -> str",
                      "bits(text: str | bytes, separator: str = '.') -> str",
                      "exact(text: str | bytes, separator: str = '.') -> str",
                      "convert(texts, separator='.', forms=('general', 'plain', 'bits'))",
                      "from_bytes(buffer, layout='le10', separator='.', forms=('general', 'plain', 'bits'))",
                      "to_bytes(texts, layout='le10', separator='.') -> bytes",
                      "to_longdouble(texts, separator='.') -> numpy.ndarray",
                      "class ConversionError(builtins.ValueError)"]:
        assert signature in text


def test_type_stubs_match_the_module():
    # Every public name of the extension has a stub, and the stubs' parameter
    # names are the keywords the functions take; the package's own Python
    # functions carry their annotations themselves.
    stub = ast.parse((Path(vexo.__file__).parent / "_vexo.pyi").read_text())
    declared = {node.name: node for node in stub.body if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    public = {name: getattr(vexo, name) for name in vexo.__all__}
    from_extension = {name for name, value in public.items() if getattr(vexo._vexo, name, None) is value}
    assert from_extension <= set(declared)
    assert set(public) - from_extension == {"convert", "from_bytes", "to_bytes", "to_longdouble"}
    for name, node in declared.items():
        if isinstance(node, ast.FunctionDef):
            arguments = [argument.arg for argument in node.args.args]
            values = {"texts": ["1"], "text": "1", "separator": ".", "forms": "general", "layout": "le10",
                      "buffer": bytes(10), "values": numpy.zeros(1, "V10")}
            getattr(vexo._vexo, name)(**{argument: values[argument] for argument in arguments})
