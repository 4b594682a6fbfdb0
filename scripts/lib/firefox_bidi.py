"""Debian's Firefox ESR driven through its own WebDriver BiDi, with the
standard library alone: no geckodriver, no Selenium. Firefox listens on a
WebSocket once started with --remote-debugging-port; this module speaks the
few commands the page's tests need, and offers them under the names of the
web harness's Chromium (scripts/lib/web_harness.py).

    with firefox_bidi.firefox() as browser:
        browser.get(address)
        browser.execute_script("return document.title")
"""
import base64
import contextlib
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import time

from web_harness import KEYS

# Set in a fresh profile: scroll bars take no room, as on a phone (with bars
# that do, a viewport set never reaches the size asked for, and Firefox never
# answers the command; so too with the viewport meta tag applied, on a page
# without one); the clipboard can be read back without a paste prompt.
PREFERENCES = {
    "ui.useOverlayScrollbars": 1,
    "dom.events.testing.asyncClipboard": True,
    "browser.shell.checkDefaultBrowser": False,
}


class BidiError(Exception):
    pass


class WebSocket:
    """A client's end of a WebSocket (RFC 6455), text messages only."""

    def __init__(self, host, port, path):
        self.socket = socket.create_connection((host, port))
        key = base64.b64encode(os.urandom(16)).decode()
        self.socket.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                             f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
                            .encode())
        self.stream = self.socket.makefile("rb")
        status = self.stream.readline()
        if b" 101 " not in status:
            raise BidiError(f"no WebSocket at {host}:{port}{path}: {status!r}")
        while self.stream.readline() not in (b"\r\n", b""):
            pass

    def send(self, text):
        payload = text.encode()
        size = len(payload)
        # A client masks every frame it sends.
        if size < 126:
            head = struct.pack("!BB", 0x81, 0x80 | size)
        elif size < 1 << 16:
            head = struct.pack("!BBH", 0x81, 0x80 | 126, size)
        else:
            head = struct.pack("!BBQ", 0x81, 0x80 | 127, size)
        mask = os.urandom(4)
        self.socket.sendall(head + mask + bytes(byte ^ mask[i & 3] for i, byte in enumerate(payload)))

    def receive(self):
        message = b""
        while True:
            first, second = self.stream.read(2)
            size = second & 0x7F
            if size == 126:
                size = struct.unpack("!H", self.stream.read(2))[0]
            elif size == 127:
                size = struct.unpack("!Q", self.stream.read(8))[0]
            payload = self.stream.read(size)
            opcode = first & 0x0F
            if opcode == 8:
                raise BidiError("Firefox closed the connection")
            if opcode in (9, 10):  # ping, pong
                continue
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        self.socket.close()


def value_of(remote):
    """A BiDi remote value as Python: primitives, arrays, plain objects."""
    kind = remote["type"]
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind == "number":
        number = remote["value"]
        return number if isinstance(number, str) or number != int(number) else int(number)
    if kind == "array":
        return [value_of(item) for item in remote.get("value", [])]
    if kind == "object":
        return {key: value_of(item) for key, item in remote.get("value", [])}
    return remote  # a node or another reference, as it is


class Firefox:
    """A Firefox with one tab, driven over WebDriver BiDi."""

    def __init__(self, process, profile, socket_):
        self.process = process
        self.profile = profile
        self.socket = socket_
        self.last_id = 0
        self.command("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        self.context = self.command("browsingContext.getTree")["contexts"][0]["context"]

    def command(self, method, **params):
        self.last_id += 1
        self.socket.send(json.dumps({"id": self.last_id, "method": method, "params": params}))
        while True:
            answer = json.loads(self.socket.receive())
            if answer.get("id") != self.last_id:
                continue  # an event; none is subscribed to
            if answer.get("type") == "error":
                raise BidiError(f"{method}: {answer['error']}: {answer.get('message', '')}")
            return answer["result"]

    # --- the web harness's names ---

    def get(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def execute_script(self, body, *args):
        """Runs body as a function's, with arguments as Selenium does, and
        gives its value; a promise it returns is awaited."""
        result = self.command(
            "script.callFunction", functionDeclaration=f"async function() {{ {body} }}",
            arguments=[{"type": "string", "value": a} if isinstance(a, str) else {"type": "number", "value": a}
                       for a in args],
            target={"context": self.context}, awaitPromise=True, userActivation=True)
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise BidiError(f"script failed: {details.get('text')}")
        return value_of(result["result"])

    def element(self, selector):
        found = self.command("browsingContext.locateNodes", context=self.context,
                             locator={"type": "css", "value": selector})["nodes"]
        if not found:
            raise BidiError(f"no element {selector}")
        return {"sharedId": found[0]["sharedId"]}

    def type_keys(self, element_id, keys):
        """Focuses the element and presses the keys, each a character or a
        name of KEYS; a tuple is a chord (("control", "a"))."""
        self.execute_script("document.getElementById(arguments[0]).focus()", element_id)
        actions = []
        for key in keys:
            chord = [KEYS.get(k, k) for k in (key if isinstance(key, tuple) else (key,))]
            actions += [{"type": "keyDown", "value": k} for k in chord]
            actions += [{"type": "keyUp", "value": k} for k in reversed(chord)]
        self.command("input.performActions", context=self.context,
                     actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def click(self, selector):
        origin = {"type": "element", "element": self.element(selector)}
        self.command("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": 0, "y": 0, "origin": origin},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def screen(self, width, height, mobile):
        """Pages see a viewport of width x height CSS pixels (no width: the
        window's own). mobile changes nothing: the page's viewport meta tag
        asks for the device's width, which is what a desktop Firefox gives."""
        viewport = None if width is None else {"width": width, "height": height}
        self.command("browsingContext.setViewport", context=self.context, viewport=viewport,
                     devicePixelRatio=None if width is None else 1)

    def save_screenshot(self, path):
        data = self.command("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def quit(self):
        with contextlib.suppress(BidiError, OSError):
            self.command("session.end")
        self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def start_firefox(timeout=60):
    """Headless Firefox ESR on a fresh profile, its BiDi on a free port."""
    profile = tempfile.mkdtemp(prefix="vexo-firefox-")
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        for name, value in PREFERENCES.items():
            prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
    log_path = os.path.join(profile, "firefox.log")
    with open(log_path, "wb") as log:
        process = subprocess.Popen(
            ["firefox-esr", "--headless", "--remote-debugging-port=0", "--profile", profile, "--no-remote",
             "about:blank"], stdout=log, stderr=subprocess.STDOUT)
    # Firefox says where it listens once it does.
    deadline = time.monotonic() + timeout
    while True:
        with open(log_path, "rb") as log:
            found = re.search(rb"WebDriver BiDi listening on ws://([\d.]+):(\d+)", log.read())
        if found:
            break
        if process.poll() is not None or time.monotonic() > deadline:
            process.kill()
            raise BidiError("Firefox did not start its WebDriver BiDi")
        time.sleep(0.1)
    try:
        return Firefox(process, profile, WebSocket(found[1].decode(), int(found[2]), "/session"))
    except Exception:
        process.kill()
        raise


@contextlib.contextmanager
def firefox():
    """start_firefox's browser for the block, quit at its end."""
    browser = start_firefox()
    try:
        yield browser
    finally:
        browser.quit()
