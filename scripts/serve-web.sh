#!/bin/bash
# Builds the web page and serves it on this machine, printing its address;
# Ctrl+C stops the server.   scripts/serve-web.sh [PORT]   (default 8000)
# The build installs what the page needs, the server included, if missing.
# Exits with 3 when another program has the port (give another), 4 when the
# port cannot be listened on otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
exec /usr/bin/python3 scripts/lib/web_harness.py build-web/web --port "${1:-8000}"
