"""pip's way to the vexo package: CMake builds the extension, exactly as for
the build tree, cmake --install and python3-vexo; this file only runs it.

    cd python && python3 -m pip install --no-build-isolation .

The build needs CMake, a C++20 compiler and pybind11's CMake package
(Debian: cmake, g++, pybind11-dev, python3-dev), and the wheel package
(python3-wheel). It runs in a folder of its own outside the source tree,
removed at the end, so that the tree stays as it was.
"""

import atexit
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE_DIR = Path(__file__).resolve().parent.parent
NEEDED = "cmake, g++, pybind11-dev, python3-dev and python3-wheel"


def require(found, what):
    """Stops with a message naming the Debian packages, rather than a tool's
    own message from halfway through the build."""
    if not found:
        sys.exit(f"vexo: building the package needs {what}, which is missing: on Debian, "
                 f"apt-get install {NEEDED}")


# Without wheel, setuptools knows no bdist_wheel, and pip's message says only that.
if {"bdist_wheel", "dist_info", "editable_wheel"} & set(sys.argv):
    require(importlib.util.find_spec("wheel") is not None, "the wheel package (python3-wheel)")

BUILD_DIR = tempfile.mkdtemp(prefix="vexo-build-")
atexit.register(shutil.rmtree, BUILD_DIR, ignore_errors=True)


def project_version():
    """The version in project() of the top CMakeLists.txt, where it is set once."""
    text = (SOURCE_DIR / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(Vexo\s+VERSION\s+([0-9.]+)", text)
    if not match:
        raise RuntimeError(f"no 'project(Vexo VERSION ...)' in {SOURCE_DIR / 'CMakeLists.txt'}")
    return match.group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build_dir = Path(self.build_temp).resolve() / "cmake"
        cmake = os.environ.get("CMAKE", "cmake")
        require(shutil.which(cmake), f"CMake ({cmake})")
        configure = [
            cmake, "-S", str(SOURCE_DIR), "-B", str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            # The interpreter pip runs, a virtual environment's among them.
            f"-DPython3_EXECUTABLE={sys.executable}",
            "-DVEXO_BUILD_PYTHON=ON", "-DVEXO_BUILD_APP=OFF", "-DBUILD_TESTING=OFF",
        ]
        if shutil.which("ninja"):
            configure.append("-GNinja")
        subprocess.run(configure, check=True)
        subprocess.run([cmake, "--build", str(build_dir), "--target", "vexo_python"], check=True)
        built = build_dir / "python" / "vexo" / Path(self.get_ext_filename(ext.name)).name
        destination = Path(self.get_ext_fullpath(ext.name))
        destination.parent.mkdir(parents=True, exist_ok=True)
        self.copy_file(str(built), str(destination))


setup(
    version=project_version(),
    packages=["vexo"],
    package_data={"vexo": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("vexo._vexo", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": os.path.join(BUILD_DIR, "build")},
             "egg_info": {"egg_base": BUILD_DIR}},
    zip_safe=False,
)
