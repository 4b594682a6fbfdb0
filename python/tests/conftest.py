"""The programs and folders the build passes to the tests in the environment."""

import os
from pathlib import Path

import pytest


def _from_environment(name, what):
    value = os.environ.get(name)
    if not value:
        pytest.skip(f"{name} is not set: {what} (ctest sets it)")
    return value


@pytest.fixture(scope="session")
def vexo_cli():
    return _from_environment("VEXO_CLI", "the vexo-cli to compare with")


@pytest.fixture(scope="session")
def make_corpus():
    return _from_environment("VEXO_MAKE_CORPUS", "the corpus generator, tests/corpus/make_corpus.cpp")


@pytest.fixture(scope="session")
def build_dir():
    return Path(_from_environment("VEXO_BUILD_DIR", "the CMake build folder"))


@pytest.fixture(scope="session")
def source_dir():
    return Path(_from_environment("VEXO_SOURCE_DIR", "the source tree"))
