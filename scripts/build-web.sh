#!/bin/bash
# Installs what the page's build needs, if missing (as root), and builds the
# web page for wasm32-wasi, the preset web in build-web/; the page is the
# folder build-web/web/. Arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh web
cmake --preset web "$@" >/dev/null
cmake --build --preset web -j "$(nproc)"
