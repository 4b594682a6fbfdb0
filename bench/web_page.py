#!/usr/bin/python3
"""Figures of the web page in headless Chromium: the bytes of everything it
loads, the time from navigation until it can convert (median of 5 loads, from
the Performance API, after one load that lets the browser start, beside an
empty page with one module script), and conversions per second on the lines
of a file.

    web_page.py PAGE_DIR LINES_FILE [LOADS]

PAGE_DIR's files and LINES_FILE are copied to a scratch folder and served from
127.0.0.1 without caching, so that each load fetches and compiles everything
anew, by the web harness (scripts/lib/web_harness.py, on PYTHONPATH;
scripts/run-web-benchmark.sh sets it).
"""
import json
import os
import shutil
import statistics
import sys
import tempfile
import urllib.parse

import web_harness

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


# Addresses asked for since the log was last read; data: ones are no download.
def requested_urls(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return [url for url in urls if url.startswith("http")]


# The peer for the load time: a page that does nothing but load one module
# script, which marks at once. What the browser and the local server take for
# any such page is in its time; the difference is the page's own.
EMPTY_PAGE = {
    "index.html": '<!DOCTYPE html>\n<html lang="ru"><head><meta charset="utf-8"><title>-</title>'
                  '<link rel="icon" href="data:,"><script type="module" src="ready.js"></script></head><body></body></html>\n',
    "ready.js": f"performance.mark('{web_harness.READY_MARK}');\n",
}


# Milliseconds from navigation until the page marks that it can convert.
def load_time(driver, address):
    driver.get("about:blank")
    driver.get(address)
    web_harness.wait_until_ready(driver, 30)
    return web_harness.ready_time(driver)


def times(values):
    return f"{', '.join(f'{t:.0f}' for t in values)} ms; median {statistics.median(values):.0f} ms"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page_dir, lines_file = sys.argv[1], sys.argv[2]
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    with tempfile.TemporaryDirectory(prefix="vexo-web-bench-") as scratch:
        for name in os.listdir(page_dir):
            shutil.copy(os.path.join(page_dir, name), scratch)
        shutil.copy(lines_file, os.path.join(scratch, "lines.txt"))
        os.mkdir(os.path.join(scratch, "empty"))
        for name, text in EMPTY_PAGE.items():
            with open(os.path.join(scratch, "empty", name), "w") as file:
                file.write(text)
        with web_harness.serve(scratch) as address, web_harness.browser(logs=["performance"]) as driver:
            empty_address = address + "empty/"
            # The first load in a fresh browser also waits for the browser's
            # own start; it is shown apart, and the median is of the loads
            # after it, as a visitor's browser is already running.
            first = load_time(driver, address)
            # A visitor's browser has been running and loading pages: a few
            # loads of the empty page bring this one there, with none of the
            # page's own files.
            for _ in range(loads):
                load_time(driver, empty_address)
            ready = [load_time(driver, address) for _ in range(loads)]
            # After the page's loads, not between them, so that neither sets
            # the other's start.
            empty = [load_time(driver, empty_address) for _ in range(loads)]
            # Read once all loads are done: the icon is asked for once a
            # browser session, after the first load has finished.
            urls = {url for url in requested_urls(driver) if not url.startswith(empty_address)}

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
            print(f"navigation to first conversion possible: {times(ready)} (target 100 ms)")
            print(f"  the same for an empty page with one module script: {times(empty)};"
                  f" the page takes {statistics.median(ready) / statistics.median(empty):.2f} times as long")
            print(f"  the first load in the fresh browser, before them all: {first:.0f} ms")

            driver.get(address)
            driver.set_script_timeout(600)
            rate = driver.execute_async_script(CONVERSION_RATE)
            if "error" in rate:
                sys.exit(f"conversion rate: {rate['error']}")
            print(f"browser conversions: {rate['lines']} texts ({rate['accepted']} numbers) in {rate['seconds']:.3f} s,"
                  f" {rate['lines'] / rate['seconds']:.0f} per second")


if __name__ == "__main__":
    main()
