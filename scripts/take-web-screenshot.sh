#!/bin/bash
# Takes the README's picture of the web page: builds it, serves it on this
# machine and has headless chromium save docs/web-screenshot.png of the page
# opened with a link that fills it in (--no-sandbox: chromium refuses root
# otherwise).   scripts/take-web-screenshot.sh [number]
set -euo pipefail
cd "$(dirname "$0")/.."
sample=${1:--1.23456789012345678e17}
bash scripts/build-web.sh

coproc server { exec /usr/bin/python3 scripts/lib/web_harness.py build-web/web; }
# shellcheck disable=SC2154  # server_PID is set by coproc
trap 'kill "$server_PID" 2>/dev/null || true' EXIT
read -r address <&"${server[0]}"

query=$(/usr/bin/python3 -c 'import sys, urllib.parse; print(urllib.parse.urlencode({"text": sys.argv[1], "separator": "."}))' "$sample")
# The virtual time budget lets the module load and convert before the picture.
chromium --headless=new --no-sandbox --hide-scrollbars --window-size=900,330 --virtual-time-budget=3000 \
  --screenshot="$PWD/docs/web-screenshot.png" "$address?$query" 2>/dev/null
echo "docs/web-screenshot.png: $address?$query"
