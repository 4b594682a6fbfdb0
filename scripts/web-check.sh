#!/bin/bash
# The web page's tests (CTest label web): builds the page in build-web/, then
# requires the module under Node to convert the corpus to the very bytes of
# the native `vexo-cli --bits`, with separators '.' and ',', and drives the
# page in headless chromium. The native vexo-cli comes from build/ and the
# corpus from build-corpus/ (both made first if missing).
set -euo pipefail
cd "$(dirname "$0")/.."

[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -G Ninja -DVEXO_BUILD_APP=OFF -DBUILD_TESTING=OFF
cmake --build build -j "$(nproc)" --target vexo-cli
if [[ ! -s build-corpus/corpus.txt ]]; then
  mkdir -p build-corpus
  c++ -std=c++20 -O2 -Wall -Wextra -o build-corpus/make_corpus tests/corpus/make_corpus.cpp
  build-corpus/make_corpus build-corpus/corpus.txt
fi

bash scripts/build-web.sh -DBUILD_TESTING=ON -DVEXO_NATIVE_CLI="$PWD/build/cli/vexo-cli" \
  -DVEXO_CORPUS="$PWD/build-corpus/corpus.txt"
ctest --test-dir build-web -L web --output-on-failure --no-tests=error -j "$(nproc)"
