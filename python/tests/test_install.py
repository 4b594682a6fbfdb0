"""The ways vexo is installed, each checked as a user would: the package
imports from where it was put and converts."""

import os
import re
import shutil
import subprocess
import sys
import sysconfig
import tomllib
from email.parser import Parser
from pathlib import Path

import pytest

import vexo

# As a user checks an install: the forms, the version as the distribution's
# metadata gives it, and where it came from.
CHECK = """import importlib.metadata, vexo
print(vexo.general('0.000015'), vexo.plain('0.000015'))
assert importlib.metadata.version('vexo') == vexo.__version__, importlib.metadata.version('vexo')
print(vexo.__file__)"""
FILES = {"__init__.py", "_convert.py", "_longdouble.py", "dask.py", "_vexo.pyi", "py.typed", "_vexo" + sysconfig.get_config_var("EXT_SUFFIX")}


def run_check(python, site, cwd):
    """CHECK run by python in a user's environment, with site (if any) as
    PYTHONPATH; the folder vexo was imported from."""
    environment = {"PATH": os.environ["PATH"], "HOME": str(cwd), "LC_ALL": "C.UTF-8"}
    if site is not None:
        environment["PYTHONPATH"] = str(site)
    run = subprocess.run([str(python), "-c", CHECK], cwd=cwd, env=environment, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    printed, imported = run.stdout.splitlines()
    assert printed == "1.5E-5 0.000015"
    return Path(imported).parent


def cache_entry(build_dir, name):
    for line in (build_dir / "CMakeCache.txt").read_text().splitlines():
        if line.startswith(name + ":"):
            return line.split("=", 1)[1]
    raise AssertionError(f"no {name} in {build_dir / 'CMakeCache.txt'}")


@pytest.fixture(scope="module")
def install_dir(build_dir):
    return cache_entry(build_dir, "VEXO_PYTHON_INSTALL_DIR")


def cmake_install(build_dir, *arguments, environment=None):
    command = [os.environ.get("VEXO_CMAKE", "cmake"), "--install", str(build_dir), "--component", "python", *arguments]
    subprocess.run(command, check=True, capture_output=True, env=environment)


def listed_by_pip(python, site, cwd):
    run = subprocess.run([str(python), "-m", "pip", "list", "--path", str(site), "--format", "freeze"], cwd=cwd,
                         capture_output=True, text=True, check=True)
    return run.stdout.splitlines()


def test_build_tree(build_dir, tmp_path):
    assert run_check(sys.executable, build_dir / "python", tmp_path) == build_dir / "python" / "vexo"


def test_cmake_install_into_a_prefix(build_dir, install_dir, tmp_path):
    prefix = tmp_path / "prefix"
    cmake_install(build_dir, "--prefix", str(prefix))
    package = prefix / install_dir / "vexo"
    assert {path.name for path in package.iterdir()} == FILES
    assert run_check(sys.executable, prefix / install_dir, tmp_path) == package
    assert f"vexo=={vexo.__version__}" in listed_by_pip(sys.executable, prefix / install_dir, tmp_path)


def test_metadata_holds_the_fields_of_pyproject(build_dir, source_dir):
    # One description of the distribution for pip and one for the other
    # installs: they must say the same.
    project = tomllib.loads((source_dir / "python" / "pyproject.toml").read_text())["project"]
    (metadata,) = (build_dir / "python").glob("vexo-*.dist-info/METADATA")
    fields = Parser().parsestr(metadata.read_text())
    assert fields["Name"] == project["name"]
    assert fields["Summary"] == project["description"]
    assert fields["License"] == project["license"]["text"]
    assert fields["Requires-Python"] == project["requires-python"]
    assert fields.get_all("Provides-Extra") == list(project["optional-dependencies"])
    assert fields.get_all("Requires-Dist") == [f'{need}; extra == "{extra}"'
                                               for extra, needs in project["optional-dependencies"].items()
                                               for need in needs]


def test_lists_need_no_numpy(build_dir, tmp_path):
    # A virtual environment of the bare interpreter, without Debian's
    # packages, and the build tree's vexo.
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--without-pip", str(venv)], check=True)
    program = """
import sys, vexo
assert vexo.convert(['1', None, 'x'], forms='bits')['bits'] == ['3FFF8000000000000000', None, None]
assert vexo.convert(text for text in ['2.5'])['general'] == ['2.5']
assert vexo.from_bytes(vexo.to_bytes(('-2',)))['general'] == ['-2']
try:
    import numpy
except ModuleNotFoundError:
    print('no numpy', 'numpy' in sys.modules)
"""
    environment = {"PATH": os.environ["PATH"], "PYTHONPATH": str(build_dir / "python")}
    run = subprocess.run([str(venv / "bin" / "python"), "-c", program], cwd=tmp_path, env=environment,
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout == "no numpy False\n"


def test_cmake_install_into_a_destdir(build_dir, install_dir, tmp_path):
    prefix = cache_entry(build_dir, "CMAKE_INSTALL_PREFIX")
    cmake_install(build_dir, environment=dict(os.environ, DESTDIR=str(tmp_path / "root")))
    site = tmp_path / "root" / prefix.lstrip("/") / install_dir
    assert run_check(sys.executable, site, tmp_path) == site / "vexo"


def test_install_folder_is_on_the_interpreters_path(build_dir, install_dir):
    # Where the prefix is /usr (Debian's packages) or /usr/local (an admin's
    # install), Debian's Python must find vexo with no PYTHONPATH.
    prefix = cache_entry(build_dir, "CMAKE_INSTALL_PREFIX")
    if prefix not in ("/usr", "/usr/local"):
        pytest.skip(f"the build's prefix {prefix} is not one the interpreter reads")
    assert os.path.join(prefix, install_dir) in sys.path


def readme_pip_steps(source_dir):
    """The commands of the README's pip install, as written there."""
    lines = (source_dir / "README.md").read_text().splitlines()
    venv = next(i for i, line in enumerate(lines) if "python3 -m venv --system-site-packages" in line)
    begin = max(i for i in range(venv) if lines[i].strip() == "```") + 1
    end = next(i for i in range(venv, len(lines)) if lines[i].strip() == "```")
    return "\n".join(line.strip() for line in lines[begin:end])


def user_environment(tmp_path):
    """A user's shell: HOME of their own, python3 the Python the module is
    built for, no PYTHONPATH; offline, as everything the build needs is
    Debian's."""
    bin_dir = tmp_path / "bin"
    bin_dir.mkdir()
    (bin_dir / "python3").symlink_to(sys.executable)
    home = tmp_path / "home"
    home.mkdir()
    environment = {key: value for key, value in os.environ.items() if key != "PYTHONPATH"}
    environment.update(HOME=str(home), PATH=f"{bin_dir}{os.pathsep}{os.environ['PATH']}",
                       CMAKE_BUILD_PARALLEL_LEVEL="2", PIP_DISABLE_PIP_VERSION_CHECK="1", PIP_NO_CACHE_DIR="1")
    return environment, home


def source_copy(source_dir, tmp_path):
    tree = tmp_path / "source"
    shutil.copytree(source_dir, tree, ignore=shutil.ignore_patterns(".git", "build*", "__pycache__", "*.egg-info"))
    return tree


@pytest.mark.pip
def test_pip_install_as_the_readme_says(source_dir, tmp_path):
    # The README's steps run as written in a copy of the source tree, which
    # they must leave as it was.
    tree = source_copy(source_dir, tmp_path)
    before = sorted(path.relative_to(tree) for path in (tree / "python").rglob("*"))
    environment, home = user_environment(tmp_path)
    subprocess.run(["bash", "-e", "-c", readme_pip_steps(source_dir)], cwd=tree, env=environment, check=True)
    venv = home / "vexo-env"
    package = run_check(venv / "bin" / "python", None, tmp_path)
    assert package.parent == Path(sysconfig.get_path("purelib", "venv", vars={"base": str(venv)}))
    assert FILES <= {path.name for path in package.iterdir()}
    assert f"vexo=={vexo.__version__}" in listed_by_pip(venv / "bin" / "python", package.parent, tmp_path)
    assert sorted(path.relative_to(tree) for path in (tree / "python").rglob("*")) == before


@pytest.mark.pip
def test_pip_install_names_the_wheel_package_when_it_is_missing(source_dir, tmp_path):
    # An environment without Debian's packages has pip and setuptools, and
    # no wheel.
    tree = source_copy(source_dir, tmp_path)
    environment, _ = user_environment(tmp_path)
    venv = tmp_path / "bare"
    subprocess.run([sys.executable, "-m", "venv", str(venv)], check=True, env=environment)
    run = subprocess.run([str(venv / "bin" / "pip"), "install", "--no-build-isolation", "--no-index", "."],
                         cwd=tree / "python", env=environment, capture_output=True, text=True)
    assert run.returncode != 0
    assert "needs the wheel package (python3-wheel), which is missing: on Debian, apt-get install" in run.stdout + run.stderr
    assert not re.search(r"invalid command .bdist_wheel", run.stdout + run.stderr)
