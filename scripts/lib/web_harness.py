"""The web page on this machine, as its tests, its benchmark and its
screenshot use it: a static server on 127.0.0.1, Debian's chromium headless
through Debian's chromedriver, and the mark the page sets once it can convert.
Chromium wraps the driver in the few calls the tests share with Firefox
(scripts/lib/firefox_bidi.py, which has the same names).

From Python, with this folder on PYTHONPATH:

    with web_harness.serve(page_dir) as address, web_harness.browser() as driver:
        driver.get(address)
        web_harness.wait_until_ready(driver, timeout=20)

As a command, it serves a folder until stopped and prints the address first:

    web_harness.py DIR [--port N] [--verbose]

Exit status: 0 when stopped (Ctrl+C, SIGTERM), 2 for wrong arguments or a
folder that is not there, 3 when the port is taken by another program, 4 when
the port cannot be listened on for another reason (a port below 1024 without
the right to it, an address this machine does not have).

Chromium runs with --no-sandbox, which it needs when started as root.
"""
import argparse
import contextlib
import errno
import functools
import http.server
import os
import signal
import sys
import threading
import time

# The performance mark the page sets once it can convert (vexo.js).
READY_MARK = "vexo-ready"

# WebDriver's codes of the keys the tests press by name.
KEYS = {"backspace": "\ue003", "control": "\ue009", "home": "\ue011"}

EXIT_PORT_IN_USE = 3
EXIT_CANNOT_LISTEN = 4


class Handler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly.instantiateStreaming insists on application/wasm, and module
    # scripts on a JavaScript type; the system's MIME table may lack either.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",
        ".png": "image/png",
        ".webmanifest": "application/manifest+json",
    }

    def do_GET(self):
        # A network that fails halfway: no answer at all for these paths.
        if self.server.unanswered and self.path.startswith(self.server.unanswered):
            self.close_connection = True
            return
        super().do_GET()

    def end_headers(self):
        # A rebuilt page is seen at the next load, and loads are measured whole.
        self.send_header("Cache-Control", "no-store")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    verbose = False
    unanswered = None

    def handle_error(self, request, client_address):
        # A browser that reloads or leaves mid-download closes its connection;
        # that is no fault of the server's, and not worth a traceback.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def make_server(directory, port=0):
    """A server of directory on 127.0.0.1 (a free port unless given), not yet serving."""
    return Server(("127.0.0.1", port), functools.partial(Handler, directory=directory))


def address_of(server):
    return f"http://127.0.0.1:{server.server_address[1]}/"


@contextlib.contextmanager
def serve(directory, port=0, unanswered=None):
    """Serves directory on 127.0.0.1 (a free port unless given) from a thread
    of this process while the block runs; gives the address. Once the block
    ends, nothing answers there. unanswered: a path (/vexo.wasm) whose
    requests get no answer, the connection closed, as a failing network's."""
    with make_server(directory, port) as server:
        server.unanswered = unanswered
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            yield address_of(server)
        finally:
            server.shutdown()
            thread.join()


def start_browser(arguments=(), logs=()):
    """Headless chromium driven through chromedriver. logs: the log types
    (browser, performance) to keep for get_log."""
    # Imported here, so that serving alone needs no Selenium.
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", *arguments):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {log: "ALL" for log in logs})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


@contextlib.contextmanager
def browser(arguments=(), logs=()):
    """start_browser's browser for the block, quit at its end."""
    driver = start_browser(arguments, logs)
    try:
        yield driver
    finally:
        driver.quit()


class Chromium:
    """A chromium's Selenium driver (.driver) under the names the page's
    tests share with firefox_bidi.Firefox."""

    def __init__(self, driver):
        self.driver = driver

    def get(self, url):
        self.driver.get(url)

    def execute_script(self, body, *args):
        """Runs body as a function's, with its arguments; a promise it
        returns is awaited."""
        return self.driver.execute_script(f"return (async function() {{ {body} }}).apply(null, arguments);", *args)

    def type_keys(self, element_id, keys):
        """Presses the keys in the element, each a character or a name of
        KEYS; a tuple is a chord (("control", "a"))."""
        from selenium.webdriver.common.by import By

        element = self.driver.find_element(By.ID, element_id)
        for key in keys:
            element.send_keys(*(KEYS.get(k, k) for k in (key if isinstance(key, tuple) else (key,))))

    def click(self, selector):
        from selenium.webdriver.common.by import By

        self.driver.find_element(By.CSS_SELECTOR, selector).click()

    def screen(self, width, height, mobile):
        """As emulate_screen; no width: the window's own screen again."""
        if width is None:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        else:
            emulate_screen(self.driver, width, height, mobile)

    def save_screenshot(self, path):
        self.driver.save_screenshot(path)


def emulate_screen(driver, width, height, mobile):
    """The pages the driver loads next see a screen of width x height CSS
    pixels; mobile: as a phone's browser (the viewport meta tag applies,
    scroll bars take no room)."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})


def wait_for(condition, timeout, what="the condition"):
    """Polls condition() until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what} not met within {timeout} s")
        time.sleep(0.05)


def wait_until_ready(driver, timeout):
    """Waits until the loaded page has set its ready mark (driver: Selenium's,
    Chromium or firefox_bidi.Firefox)."""
    wait_for(lambda: driver.execute_script("return performance.getEntriesByName(arguments[0]).length > 0", READY_MARK),
             timeout, "the page's ready mark")


def ready_time(driver):
    """Milliseconds from the loaded page's navigation to its ready mark."""
    return driver.execute_script("return performance.getEntriesByName(arguments[0])[0].startTime", READY_MARK)


def main():
    parser = argparse.ArgumentParser(description="Serves a folder on 127.0.0.1 and prints its address first.")
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=0, help="the port (default: a free one)")
    parser.add_argument("--verbose", action="store_true", help="log each request")
    args = parser.parse_args()
    if not os.path.isdir(args.directory):
        parser.error(f"{args.directory}: no such folder")
    try:
        server = make_server(args.directory, args.port)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            print(f"web_harness.py: port {args.port} of 127.0.0.1 is in use by another program: "
                  f"stop that program or give another port, e.g. bash scripts/serve-web.sh {args.port + 1}",
                  file=sys.stderr)
            sys.exit(EXIT_PORT_IN_USE)
        print(f"web_harness.py: cannot listen on port {args.port} of 127.0.0.1: {error.strerror}", file=sys.stderr)
        sys.exit(EXIT_CANNOT_LISTEN)
    with server:
        server.verbose = args.verbose
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
        print(address_of(server), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
