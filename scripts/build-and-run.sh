#!/bin/bash
# Installs what the window's build and run need, if missing (as root), builds
# the window alone and opens it. Arguments go to the program (for example
# --show=minimized).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh window
# Without the tests, which need packages of their own; the test command
# configures build/ with them again.
cmake --preset release -DBUILD_TESTING=OFF
cmake --build --preset release -j "$(nproc)" --target vexo
exec build/app/vexo "$@"
