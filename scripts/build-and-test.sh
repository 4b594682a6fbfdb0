#!/bin/bash
# Installs what is missing (as root), builds everything and runs every test:
# the normal build, the install of numtext, the Debian packages (made, checked
# and installed), the cross builds, the web page, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The builds are CMakePresets.json's: release in build/, sanitizers in build-sanitize/.
cmake --preset release
cmake --build --preset release -j "$jobs"
# With the Python module's tests: pytest, a Dask cluster, pip's install.
ctest --preset release -j "$jobs"
bash scripts/check-install.sh
bash scripts/check-packages.sh build
bash scripts/cross-check.sh
bash scripts/web-check.sh

if [[ "${VEXO_SKIP_SANITIZERS:-0}" != 1 ]]; then
  cmake --preset sanitizers
  cmake --build --preset sanitizers -j "$jobs"
  ctest --preset sanitizers -j "$jobs"
fi
