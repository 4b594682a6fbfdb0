#!/bin/bash
# Installs what is missing (as root), builds the tool and opens its window.
# Arguments go to the program (for example --show=minimized).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/app/vexo "$@"
