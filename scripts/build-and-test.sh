#!/bin/bash
# Installs what is missing (as root), builds everything and runs every test:
# the normal build, the install of numtext, the Debian packages (made, checked
# and installed), the threads test under ThreadSanitizer, the cross builds,
# the Windows build under wine and its zip, the web page, then the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Every build folder is one of CMakePresets.json's.
cmake --preset release
cmake --build --preset release -j "$jobs"
# With the Python module's tests: pytest, a Dask cluster, pip's install.
ctest --preset release -j "$jobs"
bash scripts/check-install.sh
bash scripts/check-packages.sh build

# numtext and the threads test alone: about 20 seconds. ThreadSanitizer's
# shadow memory clashes with the wider address randomisation some kernels use,
# so the test runs without it.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
setarch "$(uname -m)" --addr-no-randomize ctest --preset tsan

bash scripts/check-cross-builds.sh
bash scripts/check-windows-build.sh
bash scripts/check-web.sh

if [[ "${VEXO_SKIP_SANITIZERS:-0}" != 1 ]]; then
  cmake --preset sanitizers
  cmake --build --preset sanitizers -j "$jobs"
  ctest --preset sanitizers -j "$jobs"
fi
