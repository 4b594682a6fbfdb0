#!/bin/bash
# The web page's tests (CTest label web): builds the page in build-web/, then
# requires the module under Node to convert the corpus to the very bytes of
# the native `vexo-cli --bits`, with separators '.' and ',', and drives the
# page in headless chromium. The native vexo-cli comes from build/ and the
# corpus from build-corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/corpus-and-native-cli.sh

bash scripts/build-web.sh -DBUILD_TESTING=ON -DVEXO_NATIVE_CLI="$PWD/build/cli/vexo-cli" \
  -DVEXO_CORPUS="$PWD/build-corpus/corpus.txt"
ctest --test-dir build-web -L web --output-on-failure --no-tests=error -j "$(nproc)"
