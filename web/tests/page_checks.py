"""The page's tests that run in both engines, chromium (page_test.py) and
Firefox ESR (firefox_test.py), through the calls their drivers share
(web_harness.Chromium, firefox_bidi.Firefox): the message and its escapes,
the link, every screen width, a page that cannot start, vexo.html opened from
disk, and the served page offline after one visit and after a new build.

A test class mixes PageChecks in and sets browser, address (the page served
for the class) and page_dir.
"""
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import urllib.parse

import web_harness

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICON = os.path.join(SOURCE_DIR, os.pardir, "app", "icons", "vexo.svg")

ONE = "3FFF8000000000000000"
MINUS_1_5E_5 = "BFEEFBA8826AA8EB4635"

# The advice below every problem's own words on the served page.
ADVICE = "bash scripts/serve-web.sh"

SMALLEST_DENORMAL = "3.6451995318824746025e-4951"
LARGEST_FINITE = "1.18973149535723176505e4932"

# Every box, message, row and bit, the separator, the order and the link's
# query: what a visitor sees of the page's state.
SNAPSHOT = """
    const byId = (id) => document.getElementById(id);
    return {
      boxes: ['Edit1', 'Edit2', 'Edit3', 'bits'].map((id) => byId(id).value),
      texts: ['message', 'bits-message', 'hex-float', 'exact', 'fields', 'below', 'above', 'link-note']
        .map((id) => byId(id).textContent),
      bits: [...document.querySelectorAll('input.bit')].map((box) => (box.checked ? '1' : '0')).join(''),
      separator: byId('separator').value,
      order: document.querySelector('input[name="order"]:checked').value,
      link: new URL(byId('link').href).search,
      problem: byId('problem').hidden ? null : byId('problem').innerText,
    };"""


def not_a_number(text):
    """The window's error text for a rejected text: the parse's message and
    the full stop the error report adds."""
    return f"'{text}' is not a valid floating point value."


def query(**params):
    return "?" + urllib.parse.urlencode(params)


def version_of(page_dir):
    """The build's version, as the worker made for page_dir names it."""
    with open(os.path.join(page_dir, "service-worker.js")) as worker:
        return worker.read().split("const kVersion = '", 1)[1].split("'", 1)[0]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def with_custom_section(module, name, payload):
    """The module's bytes with a custom section appended: the same code,
    other bytes."""
    content = bytes([len(name)]) + name + payload
    assert len(content) < 128  # one byte of LEB128 for each length
    return module + bytes([0, len(content)]) + content


def build_again(page_dir, folder, marker):
    """A second build of the page in folder: page_dir's files, a module of
    other bytes and an index.html carrying marker, made into a page by the
    build's own step."""
    sources = os.path.join(folder, "sources")
    shutil.copytree(SOURCE_DIR, sources, ignore=shutil.ignore_patterns("tests"))
    with open(os.path.join(sources, "index.html"), "r+") as page:
        text = page.read().replace('<meta charset="utf-8">',
                                   f'<meta charset="utf-8">\n<meta name="vexo-test-build" content="{marker}">', 1)
        page.seek(0)
        page.write(text)
    built = os.path.join(folder, "page")
    shutil.copytree(page_dir, built)
    module = os.path.join(built, "vexo.wasm")
    with open(module, "rb") as file:
        data = file.read()
    with open(module, "wb") as file:
        file.write(with_custom_section(data, b"vexo-test", marker.encode()))
    subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "make_page.py"), sources, ICON, built], check=True)
    return built


class PageChecks:
    browser = None
    address = None
    page_dir = None

    def open(self, query_text=""):
        self.open_url(self.address + query_text)

    def open_url(self, url):
        """Loads url and waits until the page can convert."""
        self.browser.get(url)
        web_harness.wait_until_ready(self.browser, 20)

    def script(self, body, *args):
        return self.browser.execute_script(body, *args)

    def state(self):
        return self.script("""
            const text = (id) => document.getElementById(id);
            return [text('Edit1').value, text('Edit2').value, text('Edit3').value,
                    text('bits').value, text('message').textContent];""")

    def snapshot(self):
        return self.script(SNAPSHOT)

    def problem(self):
        """The problem the page shows, or None while it shows none."""
        return self.script("const p = document.getElementById('problem'); return p.hidden ? null : p.innerText")

    def choose_separator(self, separator):
        self.script("""
            const select = document.getElementById('separator');
            select.value = arguments[0];
            select.dispatchEvent(new Event('change'));""", separator)

    def replace_text(self, box, keys):
        self.browser.type_keys(box, [("control", "a"), *keys])

    # --- tests ---

    def test_the_message_quotes_the_text_and_shows_invisible_characters_as_escapes(self):
        self.open()
        self.browser.type_keys("Edit1", "1.5x")
        self.assertEqual(self.state(), ["1.5x", "1.5", "1.5", "3FFFC000000000000000", not_a_number("1.5x")])
        rows = [
            # label, text, the message as shown
            ("right-to-left override", "\u202e1.5x", "'\\u202E1.5x' is not a valid floating point value."),
            ("right-to-left isolate, never closed", "1\u2067.5x", "'1\\u2067.5x' is not a valid floating point value."),
            ("Arabic letter mark and pop", "\u061c1\u202c5", "'\\u061C1\\u202C5' is not a valid floating point value."),
            ("zero width space", "1\u200b5", "'1\\u200B5' is not a valid floating point value."),
            ("a tag beyond the first plane", "1\U000e0001", "'1\\u{E0001}' is not a valid floating point value."),
        ]
        for label, text, shown in rows:
            with self.subTest(label):
                self.open(query(text=text))
                # Shown as text, in logical order: each character of the
                # message lies right of the one before it on the line; no
                # element but the quoted text's isolate and the escapes' frames.
                message, lefts, elements = self.script("""
                    const message = document.getElementById('message');
                    const walker = document.createTreeWalker(message, NodeFilter.SHOW_TEXT);
                    const lefts = [];
                    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                      for (let i = 0; i < node.length; ++i) {
                        const range = document.createRange();
                        range.setStart(node, i);
                        range.setEnd(node, i + 1);
                        lefts.push(range.getBoundingClientRect().left);
                      }
                    }
                    return [message.innerText, lefts, [...message.querySelectorAll('*')].map((e) => e.tagName)];""")
                self.assertEqual(message, shown)
                self.assertEqual(len(lefts), len(shown))
                self.assertEqual(lefts, sorted(lefts))
                self.assertEqual(set(elements) - {"SPAN"}, {"BDI"})
                self.assertEqual(self.script("return document.images.length"), 0)

    def test_the_link_reopens_a_typed_state(self):
        self.open()
        self.choose_separator(",")
        self.browser.type_keys("Edit1", " -1,25E+3 ")
        typed = self.snapshot()
        self.assertEqual(typed["boxes"], [" -1,25E+3 ", "-1250", "-1250", "C0099C40000000000000"])
        # "+" and the blanks survive the query's encoding.
        self.assertEqual(typed["link"], query(text=" -1,25E+3 ", separator=","))
        self.open(typed["link"])
        self.assertEqual(self.snapshot(), typed)

    def test_every_screen_from_320_px_shows_everything_without_sideways_scrolling(self):
        # What a page may hold that is long: a long rejected text, a long
        # number with the link's note, the longest exact values.
        states = {
            "empty": "",
            "a long rejected text": query(text="x" * 300),
            "a number too long for the link": query(text="1" + "0" * 2500),
            "the smallest denormal": query(text=SMALLEST_DENORMAL),
            "the largest finite": query(text=LARGEST_FINITE),
            "a NaN's bits": query(bits="FFFFC000000000000001"),
            "bits in memory order": query(bits="00 00 00 00 00 00 00 C0 FF 3F", order="le10"),
            "refused bits": query(bits="0x" + "1" * 300),
        }
        screens = [(320, 640, True), (390, 844, True), (1280, 800, False)]
        try:
            for width, height, mobile in screens:
                self.browser.screen(width, height, mobile)
                for label, query_text in states.items():
                    with self.subTest(width=width, state=label):
                        self.open(query_text)
                        layout = self.script("""
                            const outside = [...document.querySelectorAll(
                                'h1, h2, label, input, select, button, a, output, p, fieldset, legend, .options > span, .dialog > span')]
                              .filter((e) => e.getClientRects().length > 0)
                              .filter((e) => { const r = e.getBoundingClientRect();
                                               return r.left < 0 || r.right > document.documentElement.clientWidth; })
                              .map((e) => e.id || e.className);
                            return {scrollWidth: document.documentElement.scrollWidth, innerWidth,
                                    clientWidth: document.documentElement.clientWidth,
                                    panned: [scrollX, visualViewport.offsetLeft, visualViewport.pageLeft],
                                    outside, focused: document.activeElement.id};""")
                        # The page is as wide as the screen less a vertical
                        # scroll bar, which a desktop's page taller than the
                        # screen may have.
                        self.assertEqual(layout["innerWidth"], width)
                        self.assertEqual(layout["scrollWidth"], layout["clientWidth"])
                        self.assertGreaterEqual(layout["clientWidth"], width - 20)
                        self.assertEqual(layout["outside"], [])
                        self.assertEqual(layout["panned"], [0, 0, 0])
                        # Focus starts in Edit1 where the boxes sit beside their captions only.
                        self.assertEqual(layout["focused"], "" if mobile else "Edit1")
        finally:
            self.browser.screen(None, None, False)

    def test_a_page_that_cannot_start_says_why_and_what_to_do(self):
        def remove(name):
            return lambda folder: os.remove(os.path.join(folder, name))

        def cut_module(folder):
            path = os.path.join(folder, "vexo.wasm")
            with open(path, "rb") as module:
                head = module.read(1000)
            with open(path, "wb") as module:
                module.write(head)

        def page_for_module(folder):
            # A server that answers every unknown path with a page: the
            # module's address redirects to a folder's index.html.
            os.remove(os.path.join(folder, "vexo.wasm"))
            os.mkdir(os.path.join(folder, "vexo.wasm"))
            with open(os.path.join(folder, "vexo.wasm", "index.html"), "w") as page:
                page.write("<!DOCTYPE html><title>Not here</title>")

        version = version_of(self.page_dir)
        rows = [
            # label, change to the folder, the problem's first line (address: the page's)
            ("no module", remove("vexo.wasm"),
             "Модуль страницы vexo.wasm не загрузился: сервер ответил «404 File not found»."),
            ("a page for the module", page_for_module,
             "Вместо модуля страницы vexo.wasm сервер прислал другой файл (text/html; charset=utf-8)."),
            ("a cut module", cut_module, "Модуль страницы vexo.wasm повреждён: браузер его не принимает ("),
            ("no script", remove("vexo.js"),
             f"Не загрузился скрипт страницы ({{address}}vexo.js?v={version}): поля ничего не преобразуют."),
        ]
        for label, change, first_line in rows:
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                shutil.copytree(self.page_dir, folder, dirs_exist_ok=True)
                change(folder)
                with web_harness.serve(folder) as address:
                    self.browser.get(address + "?text=1")
                    web_harness.wait_for(self.problem, 20, "a problem shown")
                    lines = self.problem().splitlines()
                    self.assertTrue(lines[0].startswith(first_line.format(address=address)), lines[0])
                    self.assertIn(ADVICE, lines[-1])
                    self.assertEqual(self.state()[1:], ["", "", "", ""])
                    self.assertEqual(self.script("return document.getElementById('problem').getAttribute('role')"),
                                     "alert")

        # The served page opened as a file, where browsers refuse the module
        # script: it says so, and points to the one file that works from disk.
        self.browser.get(pathlib.Path(self.page_dir, "index.html").absolute().as_uri())
        web_harness.wait_for(self.problem, 20, "a problem shown")
        self.assertEqual(self.problem().splitlines()[0], "Страница открыта как файл (file://), а из файла браузер "
                         "не запускает её модуль: поля ничего не преобразуют.")
        self.assertIn(ADVICE, self.problem())
        self.assertIn("vexo.html", self.problem())

    def test_the_one_file_opened_from_disk_works_as_the_served_page(self):
        # Copied anywhere, alone.
        with tempfile.TemporaryDirectory() as folder:
            page = pathlib.Path(shutil.copy(os.path.join(self.page_dir, "vexo.html"), folder)).as_uri()
            # The same states as served: a text with each separator, a
            # rejected text, bits in memory order, the largest finite value.
            for query_text in [query(text="-1,5E-5", separator=","), query(text="1.5x", separator="."),
                               query(bits="00 00 00 00 00 00 00 C0 FF 3F", order="le10", separator="."),
                               query(text=LARGEST_FINITE, separator=".")]:
                with self.subTest(query=query_text):
                    self.open(query_text)
                    served = self.snapshot()
                    self.open_url(page + query_text)
                    self.assertEqual(self.snapshot(), served)
            # It fetched nothing, and broke none of its policy's rules.
            policy, loaded = self.script("""
                return [document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
                        performance.getEntriesByType('resource').map((e) => e.name)];""")
            self.assertEqual(loaded, [])
            self.assertIn("default-src 'none'", policy)
            self.assertNotIn("unsafe-inline", policy)
            self.assertNotIn("'unsafe-eval'", policy)

            # Typed, flipped, switched, copied and linked as served.
            self.open_url(page + query(separator="."))
            self.browser.type_keys("Edit1", "-0.000015")
            self.assertEqual(self.state(), ["-0.000015", "-1.5E-5", "-0.000015", MINUS_1_5E_5, ""])
            self.browser.click("input.bit[data-bit='79']")
            self.assertEqual(self.state()[1:4], ["1.5E-5", "0.000015", "3FEEFBA8826AA8EB4635"])
            self.choose_separator(",")
            self.assertEqual(self.state()[1:3], ["1,5E-5", "0,000015"])
            self.browser.click(".copy-plain")
            web_harness.wait_for(lambda: self.script("return document.querySelector('.copy-plain').textContent")
                                 == "Скопировано", 5, "the copy")
            self.replace_text("Edit1", [("control", "v")])
            self.assertEqual(self.state(), ["0,000015", "1,5E-5", "0,000015", "3FEEFBA8826AA8EB4635", ""])
            linked = self.snapshot()
            self.assertEqual(linked["link"], query(text="0,000015", separator=","))
            self.open_url(page + linked["link"])
            self.assertEqual(self.snapshot(), linked)

    def test_the_served_page_works_offline_after_one_visit_and_a_new_build_replaces_the_kept_one(self):
        kept = """
            await navigator.serviceWorker.ready;
            const names = await caches.keys();
            const files = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
            return {names, files: files.map((r) => new URL(r.url).pathname + new URL(r.url).search),
                    controlled: navigator.serviceWorker.controller !== null};"""
        build = "const m = document.querySelector('meta[name=\"vexo-test-build\"]'); return m && m.content"
        with tempfile.TemporaryDirectory() as folder:
            second = build_again(self.page_dir, os.path.join(folder, "second"), "second")
            first_version, second_version = version_of(self.page_dir), version_of(second)
            self.assertNotEqual(first_version, second_version)
            # One origin for both builds, as a site's.
            port = free_port()
            with web_harness.serve(self.page_dir, port) as address:
                self.open_url(address + query(text="1"))
                state = web_harness.wait_for(lambda: (lambda s: s["controlled"] and s)(self.script(kept)), 20,
                                             "the page kept")
                self.assertEqual(state["names"], [f"vexo-{first_version}"])
                self.assertIn(f"/vexo.wasm?v={first_version}", state["files"])
            # The server is gone: the page, its module and a link still work.
            for path in ["", "index.html"]:
                with self.subTest(path=path):
                    self.open_url(address + path + query(text="-1.5E-5", separator="."))
                    self.assertEqual(self.state(), ["-1.5E-5", "-1.5E-5", "-0.000015", MINUS_1_5E_5, ""])
                    self.assertIsNone(self.problem())
                    self.browser.type_keys("Edit1", "x")
                    self.assertEqual(self.state()[4], not_a_number("-1.5E-5x"))
            # A new page whose module the network does not deliver is given
            # no module, not the old build's that is kept, and keeps the old
            # build: the new one cannot be kept whole.
            with web_harness.serve(second, port, unanswered="/vexo.wasm"):
                self.browser.get(address + query(text="1"))
                web_harness.wait_for(self.problem, 20, "a problem shown")
                self.assertEqual(self.script(build), "second")
                self.assertTrue(self.problem().startswith("Модуль страницы vexo.wasm не загрузился: сервер не ответил"),
                                self.problem())
                self.assertEqual(self.script(kept)["names"], [f"vexo-{first_version}"])
            # A new build is served at the next visit, and kept in place of the old.
            with web_harness.serve(second, port):
                self.open_url(address + query(text="1"))
                self.assertEqual(self.script(build), "second")
                web_harness.wait_for(lambda: self.script(kept)["names"] == [f"vexo-{second_version}"], 20,
                                     "the new build kept")
            self.open_url(address + query(text="1"))
            self.assertEqual(self.script(build), "second")
            self.assertEqual(self.state(), ["1", "1", "1", ONE, ""])
            # The module kept is the new build's own bytes.
            with open(os.path.join(second, "vexo.wasm"), "rb") as module:
                size = len(module.read())
            self.assertEqual(self.script("""
                const cache = await caches.open((await caches.keys())[0]);
                return (await (await cache.match(arguments[0])).arrayBuffer()).byteLength;""",
                f"vexo.wasm?v={second_version}"), size)
