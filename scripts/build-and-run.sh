#!/bin/bash
# Installs what is missing (as root), builds the tool and opens its window.
# Arguments go to the program (for example --show=minimized).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_BUILD_APP=ON
cmake --build build -j "$(nproc)"
exec build/app/vexo "$@"
