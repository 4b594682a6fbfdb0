#!/bin/bash
# Figures of the web page, from one run (a benchmark, not a test): the bytes of
# everything the page loads, the time from navigation until it can convert
# (median of 5 loads in headless chromium), and conversions per second in the
# browser beside the native vexo-cli on the same million lines.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh web-bench
bash scripts/build-web.sh
# vexo-cli and the lines alone: the window, and Qt with it, are not needed.
cmake --preset bench -DVEXO_BUILD_APP=OFF >/dev/null
# Two jobs at most: the machine is shared, and nothing is timed while it builds.
cmake --build --preset bench -j 2 --target vexo-cli make-cli-lines strtold-peer >/dev/null

bash bench/cli_throughput.sh build-bench
PYTHONPATH=scripts/lib /usr/bin/python3 bench/web_page.py build-web/web build-bench/bench/cli-lines-1000000.txt
