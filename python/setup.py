"""pip's way to the vexo package: CMake builds the extension, exactly as for
the build tree, cmake --install and python3-vexo; this file only runs it.

    cd python && python3 -m pip install --no-build-isolation .

The build needs CMake, a C++20 compiler and pybind11's CMake package
(Debian: cmake, g++, pybind11-dev, python3-dev).
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE_DIR = Path(__file__).resolve().parent.parent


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
    zip_safe=False,
)
