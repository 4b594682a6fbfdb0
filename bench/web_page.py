#!/usr/bin/python3
"""Figures of the web page in headless Chromium: the bytes of everything it
loads, the time from navigation until it can convert (median of 5 loads, from
the Performance API), and conversions per second on the lines of a file.

    web_page.py PAGE_DIR LINES_FILE [LOADS]

PAGE_DIR's files and LINES_FILE are copied to a scratch folder and served from
127.0.0.1 without caching, so that each load fetches and compiles everything
anew. Chromium runs with --no-sandbox, which it needs when started as root.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "serve-web.py")

# Times the page's own conversion path (text in, three texts or a message
# out) over every non-empty line, after one warm-up pass over the first lines.
CONVERSION_RATE = """
const done = arguments[arguments.length - 1];
(async () => {
  const { loadNumtext } = await import('./vexo.js');
  const numtext = await loadNumtext(fetch('vexo.wasm'));
  const lines = (await (await fetch('lines.txt')).text()).split('\\n').filter((line) => line !== '');
  for (const line of lines.slice(0, 20000)) numtext.convert(line, '.');
  let accepted = 0;
  const start = performance.now();
  for (const line of lines) accepted += numtext.convert(line, '.').message === undefined ? 1 : 0;
  const seconds = (performance.now() - start) / 1000;
  done({ lines: lines.length, accepted, seconds });
})().catch((error) => done({ error: String(error) }));
"""


def start_browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def requested_urls(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page_dir, lines_file = sys.argv[1], sys.argv[2]
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    with tempfile.TemporaryDirectory(prefix="vexo-web-bench-") as scratch:
        for name in os.listdir(page_dir):
            shutil.copy(os.path.join(page_dir, name), scratch)
        shutil.copy(lines_file, os.path.join(scratch, "lines.txt"))
        server = subprocess.Popen([sys.executable, SERVER, scratch], stdout=subprocess.PIPE, text=True)
        address = server.stdout.readline().strip()
        driver = None
        try:
            driver = start_browser()
            ready = []
            urls = set()
            for _ in range(loads):
                driver.get("about:blank")
                driver.get_log("performance")
                driver.get(address)
                WebDriverWait(driver, 30).until(
                    lambda d: d.execute_script("return performance.getEntriesByName('vexo-ready').length > 0"))
                ready.append(driver.execute_script("return performance.getEntriesByName('vexo-ready')[0].startTime"))
                urls.update(url for url in requested_urls(driver) if url.startswith("http"))

            # The server sends the files as they are, so their sizes are the
            # uncompressed bytes that the page loads.
            sizes = {}
            for url in sorted(urls):
                path = urllib.parse.urlparse(url).path.lstrip("/") or "index.html"
                sizes[url] = os.path.getsize(os.path.join(scratch, path)) if url.startswith(address) else None
            print("page: everything it loads, uncompressed:")
            for url, size in sizes.items():
                print(f"  {url[len(address):] or '/':<14} {size if size is not None else 'from elsewhere!'} bytes")
            total = sum(size for size in sizes.values() if size is not None)
            print(f"page total: {total} bytes ({total / 1024:.1f} KiB; limit 150 KB)")
            print(f"navigation to first conversion possible: {', '.join(f'{t:.0f}' for t in ready)} ms;"
                  f" median {statistics.median(ready):.0f} ms (target 100 ms)")

            driver.set_script_timeout(600)
            rate = driver.execute_async_script(CONVERSION_RATE)
            if "error" in rate:
                sys.exit(f"conversion rate: {rate['error']}")
            print(f"browser conversions: {rate['lines']} texts ({rate['accepted']} numbers) in {rate['seconds']:.3f} s,"
                  f" {rate['lines'] / rate['seconds']:.0f} per second")
        finally:
            if driver is not None:
                driver.quit()
            server.terminate()
            server.wait(timeout=10)


if __name__ == "__main__":
    main()
