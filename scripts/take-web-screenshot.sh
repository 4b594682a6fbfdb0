#!/bin/bash
# Takes the README's pictures of the web page: builds it, serves it on this
# machine with the web harness and has headless chromium save the page opened
# with a link that fills it in, on a desktop screen (docs/web-screenshot.png,
# 1280x880, the whole page with its bits) and on a phone's
# (docs/web-screenshot-phone.png, 390x844, as a phone's browser lays it out).
#   scripts/take-web-screenshot.sh [number]
set -euo pipefail
cd "$(dirname "$0")/.."
sample=${1:--1.5e-5}
bash scripts/build-web.sh

PYTHONPATH=scripts/lib /usr/bin/python3 - "$sample" <<'EOF'
import sys
import urllib.parse

import web_harness

query = "?" + urllib.parse.urlencode({"text": sys.argv[1], "separator": "."})
shots = [("docs/web-screenshot.png", 1280, 880, False), ("docs/web-screenshot-phone.png", 390, 844, True)]
with web_harness.serve("build-web/web") as address, web_harness.browser(["--hide-scrollbars"]) as driver:
    for path, width, height, mobile in shots:
        web_harness.emulate_screen(driver, width, height, mobile)
        driver.get(address + query)
        web_harness.wait_until_ready(driver, 20)
        driver.save_screenshot(path)
        print(f"{path}: {width}x{height}, {address}{query}")
EOF
