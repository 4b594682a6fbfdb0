#!/usr/bin/python3
"""The web page in headless Chromium: typing key by key, the message,
the separator, link parameters and their length, Tab order, copying, what a
screen reader is told, the exact value and its neighbours, the bits box in
each notation and order, bits flipped by click and by keyboard, a module
blocked, a page without JavaScript, what makes it installable; and the
checks it shares with Firefox (page_checks.py): the message's escapes, the
link, the layout on phones and desktops, a page that cannot start, vexo.html
from disk, and the page offline.

    page_test.py PAGE_DIR [unittest options]

Serves PAGE_DIR on a free port of 127.0.0.1 for the run, with the web
harness (scripts/lib/web_harness.py, on PYTHONPATH; CTest sets it).
"""
import sys
import time
import unittest
import urllib.parse

from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

import web_harness
from page_checks import (ADVICE, LARGEST_FINITE, MINUS_1_5E_5, ONE, SMALLEST_DENORMAL, PageChecks, not_a_number,
                         version_of)

PAGE_DIR = None  # set from the command line

ONE_AND_A_HALF = "3FFFC000000000000000"

# How long the page waits for the typing to pause before a screen reader is
# told (vexo.js), and a margin for a loaded machine.
NEWS_PAUSE = 0.7
NEWS_WAIT = NEWS_PAUSE + 1.0


class PageTest(PageChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page_dir = PAGE_DIR
        cls.address = cls.enterClassContext(web_harness.serve(PAGE_DIR))
        cls.origin = cls.address.rstrip("/")
        cls.driver = cls.enterClassContext(web_harness.browser(["--window-size=1000,600"], logs=["browser"]))
        cls.browser = web_harness.Chromium(cls.driver)
        cls.user_agent = cls.driver.execute_script("return navigator.userAgent")

    def setUp(self):
        self.set_language("en-US")

    # --- helpers ---

    def set_language(self, language):
        """The browser language the next page loads see."""
        self.driver.execute_cdp_cmd(
            "Emulation.setUserAgentOverride", {"userAgent": self.user_agent, "acceptLanguage": language})

    def open_url(self, url):
        """Loads url and waits until the page can convert."""
        self.driver.get_log("browser")  # drops earlier pages' entries
        self.driver.get(url)
        web_harness.wait_until_ready(self.driver, 20)

    def box(self, name):
        return self.driver.find_element(By.ID, name)

    def bits_state(self):
        """Edit1, Edit2, the bits box, the bits' message and the bits the
        checkboxes show, as 20 hex digits."""
        return self.driver.execute_script("""
            const text = (id) => document.getElementById(id);
            let bits = 0n;
            for (const box of document.querySelectorAll('input.bit')) {
              if (box.checked) bits |= 1n << BigInt(box.dataset.bit);
            }
            return [text('Edit1').value, text('Edit2').value, text('bits').value, text('bits-message').textContent,
                    bits.toString(16).toUpperCase().padStart(20, '0')];""")

    def bit(self, number):
        return self.driver.find_element(By.CSS_SELECTOR, f"input.bit[data-bit='{number}']")

    def choose_order(self, order):
        self.driver.find_element(By.CSS_SELECTOR, f"input[name='order'][value='{order}']").click()

    def type_keys(self, box, keys):
        """Types key by key into box, returning the state after each key."""
        element = self.box(box)
        states = []
        for key in keys:
            element.send_keys(key)
            states.append(self.state())
        return states

    def grant_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('refused: ' + e));")

    def put_on_clipboard(self, text):
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1](), (e) => arguments[1](e));", text)

    def paste_into(self, box, text):
        """Replaces the box's text by pasting, one editing action."""
        self.grant_clipboard()
        self.put_on_clipboard(text)
        element = self.box(box)
        element.send_keys(Keys.CONTROL, "a")
        element.send_keys(Keys.CONTROL, "v")

    def exact_rows(self):
        """The exact value, its fields and its neighbours as shown."""
        return self.driver.execute_script(
            "return ['exact', 'fields', 'below', 'above'].map((id) => document.getElementById(id).textContent)")

    def accessibility(self, selector):
        """The accessibility tree's node of the element: (role, name, {property: value})."""
        d = self.driver
        root = d.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        node = d.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        ax = d.execute_cdp_cmd("Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})["nodes"][0]
        properties = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
        return ax.get("role", {}).get("value"), ax.get("name", {}).get("value"), properties

    def record_news(self):
        """From now on, records each change of the two news regions as
        [region, text, markup]; news() gives the record."""
        self.driver.execute_script("""
            window.newsRecord = [];
            for (const id of ['conversion-news', 'copy-news']) {
              const region = document.getElementById(id);
              new MutationObserver(() => newsRecord.push([id, region.textContent, region.innerHTML]))
                .observe(region, {childList: true, subtree: true, characterData: true});
            }""")

    def news(self, region="conversion-news"):
        return [entry[1:] for entry in self.driver.execute_script("return newsRecord") if entry[0] == region]

    def last_news(self, region):
        """The text of the region's latest news, or None while it has told nothing."""
        told = self.news(region)
        return told[-1][0] if told else None

    def assert_no_console_errors(self):
        errors = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    # --- tests ---

    def test_page_shows_the_dialogs_rows_from_its_own_files_only(self):
        self.open()
        d = self.driver
        self.assertEqual(d.title, "Тест функции Vexo")
        self.assertEqual(d.find_element(By.TAG_NAME, "html").get_attribute("lang"), "ru")
        # The captions in the window's order, each naming its box; Label3's
        # caption ends with a blank, as in the window.
        labels = d.execute_script("""
            return [...document.querySelectorAll('label')].filter((l) => /^Edit/.test(l.htmlFor))
                .map((l) => [l.htmlFor, l.textContent, l.control.id]);""")
        self.assertEqual(labels, [
            ["Edit1", "Введите действительное число", "Edit1"],
            ["Edit2", "Программа возвращает", "Edit2"],
            ["Edit3", "Функция Vexo возвращает ", "Edit3"],
        ])
        self.assertEqual(d.switch_to.active_element.get_attribute("id"), "Edit1")
        self.assertEqual(self.state(), ["", "", "", "", ""])
        # The message is English in a Russian page, and left to right
        # whatever it quotes; a screen reader hears it through the news
        # region, not as an alert at each key.
        message = self.box("message")
        self.assertEqual([message.get_attribute(a) for a in ("lang", "dir", "role", "aria-live")], ["en", "ltr", None, None])
        policy = d.find_element(By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        self.assertIn("default-src 'self'", policy)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", policy)
        loaded = d.execute_script("return performance.getEntriesByType('resource').map((e) => e.name)")
        self.assertIn(self.address + "vexo.wasm?v=" + version_of(PAGE_DIR), loaded)
        self.assertEqual([name for name in loaded if not name.startswith(self.address)], [])
        self.assert_no_console_errors()

    def test_each_key_updates_both_boxes_as_the_window_does(self):
        # Every prefix of a number being typed: "-" alone is rejected, while
        # "-12.", "-12.5e" and "-12.5e-" are numbers already.
        self.open()
        states = self.type_keys("Edit1", "-12.5e-3")
        minus = not_a_number("-")
        expected = [
            ("-", "", "", minus),
            ("-1", "-1", "-1", ""),
            ("-12", "-12", "-12", ""),
            ("-12.", "-12", "-12", ""),
            ("-12.5", "-12.5", "-12.5", ""),
            ("-12.5e", "-12.5", "-12.5", ""),
            ("-12.5e-", "-12.5", "-12.5", ""),
            ("-12.5e-3", "-0.0125", "-0.0125", ""),
        ]
        self.assertEqual([(s[0], s[1], s[2], s[4]) for s in states], expected)
        self.assertEqual(states[-1][3], "BFF8CCCCCCCCCCCCCCCD")

    def test_empty_and_rejected_texts_leave_the_results(self):
        self.open()
        steps = [
            # keys, then Edit1, Edit2, Edit3, bits, message after the last key
            ("12", ["12", "12", "12", "4002C000000000000000", ""]),
            (Keys.BACKSPACE, ["1", "1", "1", ONE, ""]),
            (Keys.BACKSPACE, ["", "1", "1", ONE, ""]),
            (" ", [" ", "1", "1", ONE, not_a_number(" ")]),
            (Keys.BACKSPACE, ["", "1", "1", ONE, not_a_number(" ")]),
            ("-0.000015", ["-0.000015", "-1.5E-5", "-0.000015", MINUS_1_5E_5, ""]),
            ("x", ["-0.000015x", "-1.5E-5", "-0.000015", MINUS_1_5E_5, not_a_number("-0.000015x")]),
            (Keys.BACKSPACE, ["-0.000015", "-1.5E-5", "-0.000015", MINUS_1_5E_5, ""]),
            (Keys.HOME + "-", ["--0.000015", "-1.5E-5", "-0.000015", MINUS_1_5E_5, not_a_number("--0.000015")]),
            (Keys.DELETE, ["-0.000015", "-1.5E-5", "-0.000015", MINUS_1_5E_5, ""]),
        ]
        for keys, expected in steps:
            with self.subTest(keys=keys):
                self.assertEqual(self.type_keys("Edit1", [keys])[-1], expected)

    def test_markup_in_a_text_shows_as_text(self):
        markup = "<img src=x onerror=alert(1)>"
        for how in ("typed", "link"):
            with self.subTest(how=how):
                if how == "typed":
                    self.open()
                    self.type_keys("Edit1", markup)
                else:
                    self.open("?" + urllib.parse.urlencode({"text": markup}))
                message = self.box("message")
                self.assertEqual(message.text, not_a_number(markup))
                # The message holds no element but the quoted text's isolate.
                self.assertEqual(self.driver.execute_script("""
                    return [[...document.querySelectorAll('#message *')].map((e) => e.tagName),
                            document.images.length]"""), [["BDI"], 0])
                with self.assertRaises(NoAlertPresentException):
                    self.driver.switch_to.alert.text

    def test_long_rejected_texts_and_their_messages(self):
        # The quoted text is cut off by characters, not bytes: 4058 of them
        # still fit the 4096-character message.
        self.open()
        for text, message in [
            ("x" * 4058, not_a_number("x" * 4058)),
            ("x" * 4059, "Format result longer than 4096 characters."),
            ("й" * 4058, not_a_number("й" * 4058)),
            ("й" * 4059, "Format result longer than 4096 characters."),
        ]:
            with self.subTest(text=text[:3], length=len(text)):
                self.paste_into("Edit1", text)
                self.assertEqual(self.state()[4], message)

    def test_editing_a_result_box_converts_its_text_into_the_other_boxes(self):
        self.open()
        self.type_keys("Edit1", "1")
        self.type_keys("Edit2", [Keys.BACKSPACE])  # emptied: nothing else changes
        self.assertEqual(self.state(), ["1", "", "1", ONE, ""])
        self.type_keys("Edit2", "1e-5")
        self.assertEqual(self.state(), ["1", "1e-5", "0.00001", "3FEEA7C5AC471B478423", ""])
        self.box("Edit3").send_keys(Keys.CONTROL, "a")
        self.type_keys("Edit3", "2.5e20")
        self.assertEqual(self.state(), ["1", "2.5E20", "2.5e20", "4042D8D726B7177A8000", ""])
        self.type_keys("Edit3", "q")
        self.assertEqual(self.state(), ["1", "2.5E20", "2.5e20q", "4042D8D726B7177A8000", not_a_number("2.5e20q")])
        self.type_keys("Edit1", "2")
        self.assertEqual(self.state(), ["12", "12", "12", "4002C000000000000000", ""])

    def test_separator_follows_the_browser_language_and_the_selector(self):
        for language, separator in [("ru-RU", ","), ("de-DE", ","), ("en-US", "."), ("ja-JP", ".")]:
            with self.subTest(language=language):
                self.set_language(language)
                self.open()
                self.assertEqual(Select(self.box("separator")).first_selected_option.get_attribute("value"), separator)
        self.set_language("en-US")
        self.open()
        select = Select(self.box("separator"))
        self.type_keys("Edit1", "0.000015")
        self.assertEqual(self.state(), ["0.000015", "1.5E-5", "0.000015", "3FEEFBA8826AA8EB4635", ""])
        # The new separator applies at once to the text the results came from.
        select.select_by_value(",")
        self.assertEqual(self.state(), ["0.000015", "1.5E-5", "0.000015", "3FEEFBA8826AA8EB4635", not_a_number("0.000015")])
        self.box("Edit1").send_keys(Keys.CONTROL, "a")
        states = self.type_keys("Edit1", "-1,5E-5")
        self.assertEqual(states[2][4], "")  # "-1," is a number with ","
        self.assertEqual(states[-1], ["-1,5E-5", "-1,5E-5", "-0,000015", MINUS_1_5E_5, ""])
        select.select_by_value(".")
        self.assertEqual(self.state()[1:], ["-1,5E-5", "-0,000015", MINUS_1_5E_5, not_a_number("-1,5E-5")])
        self.box("Edit1").send_keys(Keys.CONTROL, "a")
        self.assertEqual(self.type_keys("Edit1", "1,")[-1][4], not_a_number("1,"))

    def test_link_parameters_fill_the_page_and_the_link_reproduces_it(self):
        cases = [
            ({"text": "-1,5E-5", "separator": ","}, ["-1,5E-5", "-1,5E-5", "-0,000015", MINUS_1_5E_5, ""], ","),
            ({"text": "1.5", "separator": ","}, ["1.5", "", "", "", not_a_number("1.5")], ","),
            ({"text": " 1 &x=+%20й#", "separator": "."}, [" 1 &x=+%20й#", "", "", "", not_a_number(" 1 &x=+%20й#")], "."),
            # An unknown separator falls back to the browser language's.
            ({"text": "1", "separator": ";"}, ["1", "1", "1", ONE, ""], "."),
        ]
        for params, expected, separator in cases:
            with self.subTest(params=params):
                self.open("?" + urllib.parse.urlencode(params))
                self.assertEqual(self.state(), expected)
                self.assertEqual(Select(self.box("separator")).first_selected_option.get_attribute("value"), separator)

    def test_tab_order_and_selection_on_tab(self):
        self.open()
        self.type_keys("Edit1", "0.000015")
        d = self.driver
        forward = []
        for _ in range(3):
            d.switch_to.active_element.send_keys(Keys.TAB)
            active = d.switch_to.active_element
            forward.append(active.get_attribute("id") or active.get_attribute("class"))
        self.assertEqual(forward, ["Edit2", "Edit3", "copy-general"])
        backward = []
        for _ in range(3):
            d.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
            backward.append(d.switch_to.active_element.get_attribute("id"))
        self.assertEqual(backward, ["Edit3", "Edit2", "Edit1"])
        # A box entered by Tab has its whole text selected.
        d.switch_to.active_element.send_keys(Keys.TAB)
        selection = d.execute_script("const e = document.activeElement; return [e.id, e.selectionStart, e.selectionEnd];")
        self.assertEqual(selection, ["Edit2", 0, len("1.5E-5")])

    def test_a_module_that_cannot_load_says_why(self):
        d = self.driver
        d.execute_cdp_cmd("Network.enable", {})
        # Past the worker, which would give the module it keeps.
        d.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*vexo.wasm*"]})
        try:
            d.get(self.address + "?text=1")
            WebDriverWait(d, 20).until(lambda _: self.problem() is not None)
            self.assertEqual(self.state(), ["1", "", "", "", ""])
            self.assertEqual(self.problem().splitlines()[0],
                             "Модуль страницы vexo.wasm не загрузился: сервер не ответил (Failed to fetch).")
            self.assertIn(ADVICE, self.problem())
        finally:
            d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            d.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
            d.execute_cdp_cmd("Network.disable", {})

    def test_the_served_page_can_be_installed(self):
        self.open()
        d = self.driver
        self.assertEqual(d.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])
        manifest = d.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual((manifest["url"], manifest["errors"]), (self.address + "vexo.webmanifest", []))
        # The icons it names are there, of the sizes it says.
        icons = d.execute_script("""
            const manifest = await (await fetch('vexo.webmanifest')).json();
            return Promise.all(manifest.icons.map(async (icon) => {
              const image = new Image();
              image.src = icon.src;
              await image.decode();
              return [icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`];
            }));""")
        self.assertEqual(icons, [["192x192", "192x192"], ["512x512", "512x512"], ["any", "64x64"]])

    def test_without_javascript_the_page_says_it_needs_it(self):
        d = self.driver
        d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            d.get(self.address)
            self.assertEqual(d.find_element(By.CSS_SELECTOR, ".problem").text,
                             "Странице нужен JavaScript: без него она не преобразует числа. "
                             "Разрешите JavaScript для этой страницы и откройте её снова.")
        finally:
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        # With scripts the notice is not shown.
        self.open()
        self.assertEqual([e.text for e in d.find_elements(By.CSS_SELECTOR, ".problem") if e.is_displayed()], [])

    def test_copy_buttons_copy_each_result(self):
        self.open()
        self.grant_clipboard()
        self.type_keys("Edit1", "-0.000015")
        exact = self.box("exact").text  # its digits are checked where the exact value is
        for button, text in [("copy-general", "-1.5E-5"), ("copy-plain", "-0.000015"), ("copy-bits", MINUS_1_5E_5),
                             ("copy-hex-float", "-0xf.ba8826aa8eb4635p-20"), ("copy-exact", exact)]:
            with self.subTest(button=button):
                self.put_on_clipboard("")
                self.driver.find_element(By.CLASS_NAME, button).click()
                WebDriverWait(self.driver, 5).until(lambda d: self.clipboard() != "")
                self.assertEqual(self.clipboard(), text)
        # Pasted back, a copy is a text like any other.
        self.driver.find_element(By.CLASS_NAME, "copy-general").click()
        WebDriverWait(self.driver, 5).until(lambda d: self.clipboard() == "-1.5E-5")
        self.type_keys("Edit1", [Keys.CONTROL + "a", Keys.CONTROL + "v"])
        self.assertEqual(self.state(), ["-1.5E-5", "-1.5E-5", "-0.000015", MINUS_1_5E_5, ""])

    def test_copy_without_the_clipboard_interface(self):
        # On a plain-http host the page has no navigator.clipboard; the copy
        # then goes through the selection.
        self.open()
        self.grant_clipboard()
        self.type_keys("Edit1", "1e-5")
        self.put_on_clipboard("")
        self.driver.execute_script("Object.defineProperty(navigator, 'clipboard', {value: undefined});")
        for button, text in [("copy-plain", "0.00001"), ("copy-bits", "3FEEA7C5AC471B478423")]:
            with self.subTest(button=button):
                self.driver.find_element(By.CLASS_NAME, button).click()
                edit1 = self.box("Edit1")
                edit1.send_keys(Keys.CONTROL, "a")
                edit1.send_keys(Keys.CONTROL, "v")
                self.assertEqual(edit1.get_attribute("value"), text)


    def test_a_screen_reader_hears_each_outcome_once_when_the_typing_pauses(self):
        self.open()
        self.record_news()
        # Typed at speed: nothing is told before the pause, and the
        # intermediate "-" is never told at all.
        self.type_keys("Edit1", ["-12.5e-3"])
        self.assertEqual(self.news(), [])
        time.sleep(NEWS_WAIT)
        self.assertEqual(self.news(), [["Программа возвращает -0.0125. Функция Vexo возвращает -0.0125.",
                                        "Программа возвращает -0.0125. Функция Vexo возвращает -0.0125."]])
        # A rejected text: the message in English, after the pause.
        self.type_keys("Edit1", ["x"])
        time.sleep(NEWS_WAIT)
        self.assertEqual(self.news()[1:], [[
            "Ошибка: '-12.5e-3x' is not a valid floating point value.",
            "Ошибка: <span lang=\"en\">'<bdi dir=\"ltr\">-12.5e-3x</bdi>' is not a valid floating point value.</span>"]])
        self.assertEqual(self.box("Edit1").get_attribute("aria-invalid"), "true")
        # Back to the same number: told again, as the error was told last;
        # then a text with the same results (a trailing blank) is not told again.
        self.type_keys("Edit1", [Keys.BACKSPACE])
        time.sleep(NEWS_WAIT)
        self.type_keys("Edit1", [" "])
        time.sleep(NEWS_WAIT)
        self.assertEqual([text for text, _ in self.news()[2:]],
                         ["Программа возвращает -0.0125. Функция Vexo возвращает -0.0125."])
        self.assertIsNone(self.box("Edit1").get_attribute("aria-invalid"))
        # Typing into a result box: the other result is told; a long one by its length.
        self.box("Edit2").send_keys(Keys.CONTROL, "a")
        self.type_keys("Edit2", ["1e100"])
        time.sleep(NEWS_WAIT)
        self.assertEqual([text for text, _ in self.news()[3:]], ["Функция Vexo возвращает число из 101 знака."])

    def test_what_a_screen_reader_finds_on_the_page(self):
        self.open("?text=1")
        rows = [
            # selector, role, name, live
            ("#Edit1", "textbox", "Введите действительное число", None),
            ("#Edit2", "textbox", "Программа возвращает", None),
            ("#Edit3", "textbox", "Функция Vexo возвращает", None),
            (".copy-general", "button", "Копировать: Программа возвращает", None),
            (".copy-plain", "button", "Копировать: Функция Vexo возвращает", None),
            (".copy-bits", "button", "Копировать: 80 бит значения", None),
            (".copy-exact", "button", "Копировать: Точное значение", None),
            (".copy-hex-float", "button", "Копировать: Шестнадцатеричная запись", None),
            ("#bits", "textbox", "80 бит значения", None),
            ("#order", "group", "Порядок байтов", None),
            ("input[value='le10']", "radio", "как в памяти x87 (little-endian)", None),
            ("#bits-sign", "group", "Знак", None),
            ("#bits-exponent", "group", "Порядок", None),
            ("#bits-significand", "group", "Мантисса", None),
            ("input.bit[data-bit='79']", "checkbox", "бит 79, знак", None),
            ("input.bit[data-bit='64']", "checkbox", "бит 64, порядок", None),
            ("input.bit[data-bit='63']", "checkbox", "бит 63, мантисса, целая часть", None),
            ("input.bit[data-bit='0']", "checkbox", "бит 0, мантисса", None),
            # The results are not live: the news region tells of them.
            ("#hex-float", "status", "Шестнадцатеричная запись", None),
            ("#exact", "status", "Точное значение", None),
            ("#fields", "status", "Поля числа", None),
            ("#below", "status", "Соседнее число ниже", None),
            ("#above", "status", "Соседнее число выше", None),
            ("#message", "paragraph", "", None),
            ("#conversion-news", "status", "", "polite"),
            ("#copy-news", "status", "", "polite"),
            ("#separator", "combobox", "Десятичный разделитель", None),
            ("#link", "link", "Ссылка на это состояние", None),
        ]
        for selector, role, name, live in rows:
            with self.subTest(selector):
                found_role, found_name, properties = self.accessibility(selector)
                self.assertEqual((found_role, found_name.strip() if found_name else found_name, properties.get("live")),
                                 (role, name, live))
        # The messages describe the boxes; the exact value can be scrolled from the keyboard.
        self.assertEqual(self.accessibility("#Edit1")[2]["describedby"], "message bits-message")
        self.assertEqual(self.accessibility("#bits")[2]["describedby"], "bits-hint bits-message")
        self.assertTrue(self.accessibility("#exact")[2]["focusable"])

    def test_copying_is_told_and_an_empty_result_is_not_copied(self):
        self.open()
        self.grant_clipboard()
        self.record_news()
        self.put_on_clipboard("kept")
        copy_general = self.driver.find_element(By.CLASS_NAME, "copy-general")
        copy_general.click()
        WebDriverWait(self.driver, 5).until(lambda _: self.last_news("copy-news"))
        self.assertEqual(copy_general.text, "Нечего копировать")
        self.assertEqual(self.news("copy-news")[-1][0], "Нечего копировать: поле «Программа возвращает» пусто.")
        self.assertEqual(self.clipboard(), "kept")
        self.type_keys("Edit1", "2.5")
        for _ in range(2):  # the same news twice is told twice
            copy_general.click()
            WebDriverWait(self.driver, 5).until(
                lambda _: self.last_news("copy-news") == "Скопировано: Программа возвращает.")
            self.driver.execute_script("newsRecord.length = 0")
        self.assertEqual(self.clipboard(), "2.5")
        self.assertEqual(copy_general.text, "Скопировано")
        self.assertEqual(self.accessibility(".copy-general")[1], "Копировать: Программа возвращает")
        WebDriverWait(self.driver, 5).until(lambda _: copy_general.text == "Копировать")

    def test_exact_value_fields_and_neighbours(self):
        smallest_denormal_exact = ("0." + "0" * 4950 + "364519953188247460252840593361941981639905081569356334372098",
                                   "249364447779953479766845703125", 2 + 16445)
        largest_exact = ("118973149535723176502126385303097020516906332229462420044032",
                         "444156604419552086811989770240", 4933)
        rows = [
            # text, separator, exact (whole, or its head, tail and length), fields, below, above
            ("1", ".", "1", "знак +, порядок 0, мантисса 8000000000000000, нормализованное",
             "0.99999999999999999994578… (-2^-64 ≈ -5.42E-20)", "1.00000000000000000010842… (+2^-63 ≈ +1.08E-19)"),
            ("0.1", ".", "0.1000000000000000000013552527156068805425093160010874271392822265625",
             "знак +, порядок -4, мантисса CCCCCCCCCCCCCCCD, нормализованное",
             "0.099999999999999999994578… (-2^-67 ≈ -6.78E-21)", "0.100000000000000000008131… (+2^-67 ≈ +6.78E-21)"),
            ("0,1", ",", "0,1000000000000000000013552527156068805425093160010874271392822265625",
             "знак +, порядок -4, мантисса CCCCCCCCCCCCCCCD, нормализованное",
             "0,099999999999999999994578… (-2^-67 ≈ -6,78E-21)", "0,100000000000000000008131… (+2^-67 ≈ +6,78E-21)"),
            (SMALLEST_DENORMAL, ".", smallest_denormal_exact,
             "знак +, порядок -16382, мантисса 0000000000000001, денормализованное",
             "0 (-2^-16445 ≈ -3.65E-4951)", "7.290…E-4951 (+2^-16445 ≈ +3.65E-4951)"),
            (LARGEST_FINITE, ".", largest_exact, "знак +, порядок 16383, мантисса FFFFFFFFFFFFFFFF, нормализованное",
             "1.18973149535723176495676…E4932 (-2^16320 ≈ -6.45E4912)", "бесконечность (INF): конечных чисел выше нет"),
        ]
        for text, separator, exact, fields, below, above in rows:
            with self.subTest(text=text[:20], separator=separator):
                self.open("?" + urllib.parse.urlencode({"text": text, "separator": separator}))
                shown = self.exact_rows()
                if isinstance(exact, tuple):
                    head, tail, length = exact
                    self.assertEqual((shown[0][:len(head)], shown[0][-len(tail):], len(shown[0])), exact)
                else:
                    self.assertEqual(shown[0], exact)
                self.assertEqual(shown[1:], [fields, below, above])
        # The longest scrolls in its box.
        self.assertTrue(self.driver.execute_script(
            "const e = document.getElementById('exact'); return e.scrollHeight > 2 * e.clientHeight"))
        # A rejected text leaves the rows; a result box's number fills them.
        self.open("?text=1")
        self.type_keys("Edit1", "x")
        self.assertEqual(self.exact_rows()[0], "1")
        self.box("Edit3").send_keys(Keys.CONTROL, "a")
        self.type_keys("Edit3", "-0")
        self.assertEqual(self.exact_rows(), ["-0", "знак -, порядок -16382, мантисса 0000000000000000, ноль",
                                             "-3.645…E-4951 (-2^-16445 ≈ -3.65E-4951)",
                                             "3.645…E-4951 (+2^-16445 ≈ +3.65E-4951)"])

    def test_a_link_leaves_out_a_text_too_long_for_every_server_and_says_so(self):
        self.open()
        note = self.box("link-note")
        suffix = "&separator=."
        # The longest text the link holds makes an address of 2,000 bytes.
        longest = 2000 - len(self.address + "?text=" + suffix)
        for length, held in [(longest, True), (longest + 1, False), (70000, False)]:
            with self.subTest(length=length):
                self.paste_into("Edit1", "x" * length)
                href = self.box("link").get_attribute("href")
                if held:
                    self.assertEqual(href, self.address + "?text=" + "x" * length + suffix)
                    self.assertFalse(note.is_displayed())
                else:
                    self.assertEqual(href, self.address + "?separator=.")
                    self.assertEqual(note.text, "Текст длиннее, чем берут ссылки: ссылка открывает страницу без него, "
                                                "только с разделителем.")
        # The link of the longest text opens the page without it, and the
        # bundled server takes it.
        self.open_url(self.box("link").get_attribute("href"))
        self.assertEqual(self.state()[0], "")


    # --- the bits as input ---

    def test_the_bits_box_reads_each_notation_in_the_order_chosen(self):
        self.open()
        one_and_a_half_le = "00 00 00 00 00 00 00 C0 FF 3F"
        rows = [
            # label, order, text, then Edit1, Edit2, the bits' message, the bits
            ("20 digits, whatever the order", "le10", "3fffc000000000000000",
             ["1.5", "1.5", "Прочитано как 20 шестнадцатеричных цифр, знак и порядок первыми."], ONE_AND_A_HALF),
            ("a dump in memory order", "le10", one_and_a_half_le,
             ["1.5", "1.5", "Прочитано как 10 байтов в порядке памяти x87 (little-endian)."], ONE_AND_A_HALF),
            ("the same dump read big-endian: a denormal", "be10", one_and_a_half_le,
             ["", "0", "Прочитано как 10 байтов, знак и порядок первыми (big-endian). Верхнее поле очищено: "
                       "ни общая форма, ни точное значение не читаются обратно в эти биты."], "00000000000000C0FF3F"),
            ("source code's bytes", "be10", "0x3f, 0xff, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00",
             ["1.5", "1.5", "Прочитано как 10 байтов, знак и порядок первыми (big-endian)."], ONE_AND_A_HALF),
            ("a hex float", "le10", "-0X1.8P+3",
             ["-12", "-12", "Прочитано как шестнадцатеричное число с плавающей точкой."], "C002C000000000000000"),
            ("a NaN: the top box is emptied, and why", "be10", "nan",
             ["", "NAN", "Прочитано как шестнадцатеричное число с плавающей точкой. Верхнее поле очищено: такие биты "
                         "(тихое NaN (не число)) не даёт ни один десятичный текст."], "7FFFC000000000000000"),
        ]
        for label, order, text, expected, bits in rows:
            with self.subTest(label):
                self.choose_order(order)
                self.paste_into("bits", text)
                self.assertEqual(self.bits_state(), [*expected[:2], text, expected[2], bits])
                self.assertIsNone(self.box("bits").get_attribute("aria-invalid"))
        # The order says how the typed text is read: switched, it reads it again.
        self.choose_order("le10")
        self.paste_into("bits", one_and_a_half_le)
        self.choose_order("be10")
        self.assertEqual(self.bits_state()[:3], ["", "0", one_and_a_half_le])
        # Bits the page wrote are written again in the new order instead.
        self.box("Edit1").send_keys(Keys.CONTROL, "a")
        self.type_keys("Edit1", "1.5")
        self.assertEqual(self.bits_state(), ["1.5", "1.5", ONE_AND_A_HALF, "", ONE_AND_A_HALF])
        self.choose_order("le10")
        self.assertEqual(self.bits_state(), ["1.5", "1.5", one_and_a_half_le, "", ONE_AND_A_HALF])
        self.assertEqual(self.box("hex-float").text, "0xcp-3")

    def test_a_refused_text_of_bits_says_why_and_leaves_the_results(self):
        self.open("?text=1")
        self.record_news()
        rows = [
            ("nine bytes", "00 00 00 00 00 00 00 80 FF",
             "Не прочитано: это не 10 байтов в шестнадцатеричных цифрах и не шестнадцатеричное число с плавающей "
             "точкой вида 0x1.8p+3."),
            ("a decimal number", "1.5",
             "Не прочитано: это не 10 байтов в шестнадцатеричных цифрах и не шестнадцатеричное число с плавающей "
             "точкой вида 0x1.8p+3."),
            ("beyond the largest finite", "0x1p+16384",
             "Не прочитано: шестнадцатеричное число и после округления больше наибольшего конечного, "
             "0xf.fffffffffffffffp+16380."),
            ("half the smallest denormal", "0x1p-16446",
             "Не прочитано: шестнадцатеричное число не ноль, но не больше половины наименьшего денормализованного "
             "(0x8p-16448): оно округлилось бы до нуля."),
        ]
        for label, text, words in rows:
            with self.subTest(label):
                self.paste_into("bits", text)
                self.assertEqual(self.bits_state(), ["1", "1", text, words, ONE])
                self.assertEqual(self.box("bits").get_attribute("aria-invalid"), "true")
        time.sleep(NEWS_WAIT)
        self.assertEqual(self.news()[-1][0], "Ошибка: " + rows[-1][2])
        # The next bits read take the refusal away.
        self.paste_into("bits", ONE)
        self.assertIsNone(self.box("bits").get_attribute("aria-invalid"))
        self.assertEqual(self.bits_state()[3], "Прочитано как 20 шестнадцатеричных цифр, знак и порядок первыми.")

    def test_the_top_box_gets_only_a_text_that_reads_back_to_the_bits(self):
        self.open()
        rows = [
            # bits, Edit1: the general form, the exact value, or nothing
            (ONE_AND_A_HALF, "1.5"),
            ("80000000000000000000", "-0"),  # the general form "0" is +0
            ("3FFF8000000000000001", "1.000000000000000000108420217248550443400745280086994171142578125"),
            ("00008000000000000000", ""),  # a pseudo-denormal: the parse gives field 1
            ("7FFF8000000000000000", ""),
            ("3FFF4000000000000000", ""),
        ]
        for bits, decimal in rows:
            with self.subTest(bits=bits):
                self.paste_into("bits", bits)
                self.assertEqual(self.state()[0], decimal)
                if decimal == "":
                    self.assertIn("Верхнее поле очищено", self.box("bits-message").text)
                    continue
                # Converted as typed, the text gives the same bits back.
                self.type_keys("Edit1", [" "])
                self.assertEqual(self.state()[3:], [bits, ""])

    def test_bits_flip_by_click_and_by_keyboard(self):
        self.open("?text=1")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "input.bit")), 80)
        self.assertEqual(self.bits_state(), ["1", "1", ONE, "", ONE])
        self.record_news()
        self.bit(79).click()
        self.assertEqual(self.bits_state(), ["-1", "-1", "BFFF8000000000000000", "", "BFFF8000000000000000"])
        self.assertEqual(self.box("fields").text, "знак -, порядок 0, мантисса 8000000000000000, нормализованное")
        time.sleep(NEWS_WAIT)
        self.assertEqual(self.news()[-1][0], "Нормализованное. Программа возвращает -1. Функция Vexo возвращает -1.")
        # Space flips the bit in focus; the arrows move between the bits.
        self.bit(0).send_keys(Keys.SPACE)
        exact = "-1.000000000000000000108420217248550443400745280086994171142578125"
        self.assertEqual(self.bits_state(), [exact, "-1", "BFFF8000000000000001",
                                             "В верхнем поле точное значение: общая форма «-1» читается в другие биты.",
                                             "BFFF8000000000000001"])
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("data-bit"), "0")
        self.driver.switch_to.active_element.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("data-bit"), "1")
        self.driver.switch_to.active_element.send_keys(Keys.SPACE)
        self.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)  # bit 0 is the last
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("data-bit"), "0")
        self.assertEqual(self.bits_state()[2], "BFFF8000000000000003")
        # The integer bit cleared: an unnormal, which no decimal text gives.
        self.bit(63).click()
        self.assertEqual(self.bits_state(), ["", "NAN", "BFFF0000000000000003",
                                             "Верхнее поле очищено: такие биты (ненормализованное, x87 его не "
                                             "принимает) не даёт ни один десятичный текст.", "BFFF0000000000000003"])
        self.assertEqual(self.exact_rows()[2:], ["нет: эти биты не число, соседей у них нет"] * 2)
        # In memory order the box shows the bytes, and a flip writes them so.
        self.choose_order("le10")
        self.bit(63).click()
        self.assertEqual(self.bits_state()[2], "03 00 00 00 00 00 00 80 FF BF")

    def test_the_link_carries_the_bits_and_opens_them(self):
        self.open("?text=1")
        self.bit(79).click()
        href = self.box("link").get_attribute("href")
        self.assertEqual(href, self.address + "?bits=BFFF8000000000000000&separator=.")
        self.choose_order("le10")
        self.paste_into("bits", "00 00 00 00 00 00 00 C0 FF 3F")
        typed = self.bits_state()
        href = self.box("link").get_attribute("href")
        self.assertEqual(href, self.address + "?bits=00+00+00+00+00+00+00+C0+FF+3F&order=le10&separator=.")
        self.open_url(href)
        self.assertEqual(self.bits_state(), typed)
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, "input[value='le10']").is_selected())
        # A number too long for the link: the link holds its bits instead.
        self.paste_into("Edit1", "1" + "0" * 2500)
        query = urllib.parse.urlencode({"bits": self.state()[3], "order": "le10", "separator": "."})
        self.assertEqual(self.box("link").get_attribute("href"), self.address + "?" + query)
        self.assertEqual(self.box("link-note").text,
                         "Текст длиннее, чем берут ссылки: ссылка открывает страницу с битами его значения.")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PAGE_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
