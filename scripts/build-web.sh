#!/bin/bash
# Builds the web page for wasm32-wasi, the preset web in build-web/; the page
# is the folder build-web/web/. Arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web "$@" >/dev/null
cmake --build --preset web -j "$(nproc)"
