#!/bin/bash
# Installs what is missing (as root), builds everything and runs every test:
# the normal build, the cross builds, the web page, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_BUILD_APP=ON -DVEXO_BUILD_TESTS=ON -DVEXO_SANITIZE=OFF
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"
bash scripts/check-install.sh
bash scripts/cross-check.sh
bash scripts/web-check.sh

if [[ "${VEXO_SKIP_SANITIZERS:-0}" != 1 ]]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON -DVEXO_BUILD_APP=ON -DVEXO_BUILD_TESTS=ON
  cmake --build build-sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs"
fi
