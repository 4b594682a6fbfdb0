#!/usr/bin/python3
"""The web page in headless Chromium: typing key by key, the message, the
separator, link parameters, Tab order and copying.

    page_test.py PAGE_DIR [unittest options]

Serves PAGE_DIR on a free port of 127.0.0.1 for the run, with the web
harness (scripts/lib/web_harness.py, on PYTHONPATH; CTest sets it).
"""
import sys
import unittest
import urllib.parse

from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

import web_harness

PAGE_DIR = None  # set from the command line

ONE = "3FFF8000000000000000"
MINUS_1_5E_5 = "BFEEFBA8826AA8EB4635"


def not_a_number(text):
    """The window's error text for a rejected text: the parse's message and
    the full stop the error report adds."""
    return f"'{text}' is not a valid floating point value."


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.address = cls.enterClassContext(web_harness.serve(PAGE_DIR))
        cls.origin = cls.address.rstrip("/")
        cls.driver = cls.enterClassContext(web_harness.browser(["--window-size=1000,600"], logs=["browser"]))
        cls.user_agent = cls.driver.execute_script("return navigator.userAgent")

    def setUp(self):
        self.set_language("en-US")

    # --- helpers ---

    def set_language(self, language):
        """The browser language the next page loads see."""
        self.driver.execute_cdp_cmd(
            "Emulation.setUserAgentOverride", {"userAgent": self.user_agent, "acceptLanguage": language})

    def open(self, query=""):
        self.open_url(self.address + query)

    def open_url(self, url):
        """Loads url and waits until the page can convert."""
        self.driver.get_log("browser")  # drops earlier pages' entries
        self.driver.get(url)
        web_harness.wait_until_ready(self.driver, 20)

    def box(self, name):
        return self.driver.find_element(By.ID, name)

    def state(self):
        return self.driver.execute_script("""
            const text = (id) => document.getElementById(id);
            return [text('Edit1').value, text('Edit2').value, text('Edit3').value,
                    text('bits').textContent, text('message').textContent];""")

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
        self.assertEqual(self.box("message").get_attribute("role"), "alert")
        policy = d.find_element(By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        self.assertIn("default-src 'self'", policy)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", policy)
        loaded = d.execute_script("return performance.getEntriesByType('resource').map((e) => e.name)")
        self.assertIn(self.address + "vexo.wasm", loaded)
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
                self.assertEqual(self.driver.execute_script(
                    "return [document.getElementById('message').childElementCount, document.images.length]"), [0, 0])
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
        # The link of a typed state opens that state; "+" and the blank must
        # survive the query's encoding.
        self.open()
        Select(self.box("separator")).select_by_value(",")
        self.type_keys("Edit1", " -1,25E+3 ")
        typed = self.state()
        self.assertEqual(typed, [" -1,25E+3 ", "-1250", "-1250", "C0099C40000000000000", ""])
        self.open_url(self.box("link").get_attribute("href"))
        self.assertEqual(self.state(), typed)
        self.assertEqual(Select(self.box("separator")).first_selected_option.get_attribute("value"), ",")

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
        d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*vexo.wasm"]})
        try:
            d.get(self.address + "?text=1")
            WebDriverWait(d, 20).until(lambda _: self.state()[4] != "")
            self.assertEqual(self.state(), ["1", "", "", "", "Failed to fetch."])
        finally:
            d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            d.execute_cdp_cmd("Network.disable", {})

    def test_copy_buttons_copy_each_result(self):
        self.open()
        self.grant_clipboard()
        self.type_keys("Edit1", "-0.000015")
        for button, text in [("copy-general", "-1.5E-5"), ("copy-plain", "-0.000015"), ("copy-bits", MINUS_1_5E_5)]:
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


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PAGE_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
