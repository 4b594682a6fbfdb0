#!/bin/bash
# The web page's tests (the preset web, CTest label web): builds the page in
# build-web/, then requires the module under Node to convert the corpus to the
# very bytes of the native `vexo-cli --bits`, with separators '.' and ',', and
# drives the page in headless chromium. The native vexo-cli and the corpus
# come from the release preset's build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/native-corpus.sh
bash scripts/build-web.sh
ctest --preset web -j "$(nproc)"
