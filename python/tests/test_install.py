"""The ways vexo is installed, each checked as a user would: the package
imports from where it was put and converts."""

import os
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

import pytest

CHECK = "import vexo; print(vexo.general('0.000015'), vexo.plain('0.000015')); print(vexo.__file__)"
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


def test_build_tree(build_dir, tmp_path):
    assert run_check(sys.executable, build_dir / "python", tmp_path) == build_dir / "python" / "vexo"


def test_cmake_install_into_a_prefix(build_dir, install_dir, tmp_path):
    prefix = tmp_path / "prefix"
    cmake_install(build_dir, "--prefix", str(prefix))
    package = prefix / install_dir / "vexo"
    assert {path.name for path in package.iterdir()} == FILES
    assert run_check(sys.executable, prefix / install_dir, tmp_path) == package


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


@pytest.mark.pip
def test_pip_install_into_a_virtual_environment(source_dir, tmp_path):
    # A copy of the source tree, so that setuptools' leftovers stay out of
    # the real one.
    tree = tmp_path / "source"
    shutil.copytree(source_dir, tree, ignore=shutil.ignore_patterns(".git", "build*", "__pycache__", "*.egg-info"))
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    python = venv / "bin" / "python"
    # Offline: everything the build needs is Debian's.
    environment = {key: value for key, value in os.environ.items() if key != "PYTHONPATH"}
    environment.update(CMAKE_BUILD_PARALLEL_LEVEL="2", PIP_DISABLE_PIP_VERSION_CHECK="1")
    subprocess.run([str(python), "-m", "pip", "install", "--no-build-isolation", "--no-index", "--no-cache-dir", "."],
                   cwd=tree / "python", env=environment, check=True)
    package = run_check(python, None, tmp_path)
    assert package.parent == Path(sysconfig.get_path("purelib", "venv", vars={"base": str(venv)}))
    assert FILES <= {path.name for path in package.iterdir()}
