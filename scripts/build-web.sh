#!/bin/bash
# Builds the web page for wasm32-wasi in build-web/; the page is the folder
# build-web/web/. Arguments go to the configure step (e.g. -DVEXO_CORPUS=...).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/wasm32-wasi.cmake" \
  -DVEXO_BUILD_WEB=ON "$@" >/dev/null
cmake --build build-web -j "$(nproc)"
