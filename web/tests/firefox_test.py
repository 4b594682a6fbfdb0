#!/usr/bin/python3
"""The web page in headless Firefox ESR, the second engine, driven through
its own WebDriver BiDi (scripts/lib/firefox_bidi.py): the checks shared with
chromium (page_checks.py: the message and its escapes, the link, phone and
desktop widths, every way the module or the script fails to load, vexo.html
from disk, the page offline), and the corpus converted by the module under
Firefox's own WebAssembly engine, byte for byte as the native vexo-cli.

    firefox_test.py PAGE_DIR [NATIVE_VEXO_CLI CORPUS] [unittest options]

Without NATIVE_VEXO_CLI and CORPUS the corpus is skipped. PYTHONPATH must
hold scripts/lib (CTest sets it).
"""
import concurrent.futures
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

import firefox_bidi
import web_harness
from page_checks import PageChecks

PAGE_DIR = None  # set from the command line
NATIVE_CLI = None
CORPUS = None

# The corpus is compared in pieces of this many lines, each by its SHA-256:
# the browser never holds more than one piece of the output (both separators'
# outputs are over a gigabyte together).
LINES_PER_PIECE = 50000

# In the page's realm: the corpus through the page's own vexo.js and module,
# with corpus_lines.mjs, as the Node check does; gives each piece's digest.
CONVERT_IN_THE_BROWSER = """
    const [separator, linesPerPiece] = arguments;
    const module = await import('./vexo.js');
    const { Output, convertLines } = await import('./corpus_lines.mjs');
    const numtext = await module.loadNumtext(fetch('vexo.wasm'));
    const corpus = new Uint8Array(await (await fetch('corpus.txt')).arrayBuffer());
    const output = new Output();
    const digests = [];
    const started = performance.now();
    for (let start = 0; start < corpus.length;) {
      output.clear();
      start = convertLines({ numtext, Field: module.Field }, corpus, start, linesPerPiece, separator.charCodeAt(0), output);
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', output.bytes()));
      digests.push([...digest].map((byte) => byte.toString(16).padStart(2, '0')).join(''));
    }
    return {digests, seconds: (performance.now() - started) / 1000};"""


def native_digests(separator):
    """The native vexo-cli's output for the corpus, piece by piece, as SHA-256."""
    with open(CORPUS, "rb") as corpus, subprocess.Popen(
            [NATIVE_CLI, "--bits", "--hexfloat", "--exact", "--separator", separator],
            stdin=corpus, stdout=subprocess.PIPE) as native:
        digests = []
        piece = hashlib.sha256()
        count = 0
        for line in native.stdout:
            piece.update(line)
            count += 1
            if count == LINES_PER_PIECE:
                digests.append(piece.hexdigest())
                piece, count = hashlib.sha256(), 0
        if count:
            digests.append(piece.hexdigest())
        # 1 says some texts were rejected, as some are; more is a failure.
        if native.wait() not in (0, 1):
            raise RuntimeError(f"vexo-cli exited with {native.returncode}")
    return digests


class FirefoxTest(PageChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page_dir = PAGE_DIR
        cls.address = cls.enterClassContext(web_harness.serve(PAGE_DIR))
        cls.browser = cls.enterClassContext(firefox_bidi.firefox())

    def test_the_module_in_firefox_converts_the_corpus_as_the_native_vexo_cli(self):
        if CORPUS is None:
            self.skipTest("no NATIVE_VEXO_CLI and CORPUS given")
        tests = os.path.dirname(os.path.abspath(__file__))
        with tempfile.TemporaryDirectory() as folder:
            # The page's folder with the corpus and its converter beside it.
            for name in os.listdir(PAGE_DIR):
                os.symlink(os.path.join(os.path.abspath(PAGE_DIR), name), os.path.join(folder, name))
            os.symlink(os.path.join(tests, "corpus_lines.mjs"), os.path.join(folder, "corpus_lines.mjs"))
            os.symlink(os.path.abspath(CORPUS), os.path.join(folder, "corpus.txt"))
            with web_harness.serve(folder) as address:
                self.open_url(address)
                for separator in ".,":
                    with self.subTest(separator=separator):
                        # The native output is read while the browser converts.
                        with concurrent.futures.ThreadPoolExecutor(1) as pool:
                            native_pieces = pool.submit(native_digests, separator)
                            converted = self.script(CONVERT_IN_THE_BROWSER, separator, LINES_PER_PIECE)
                            native = native_pieces.result()
                        differing = [i for i, (a, b) in enumerate(zip(converted["digests"], native)) if a != b]
                        self.assertEqual(len(converted["digests"]), len(native))
                        # The first line of a differing piece is found with the Node check.
                        self.assertEqual([i * LINES_PER_PIECE + 1 for i in differing], [],
                                         "first lines of the pieces that differ")
                        print(f"\nseparator '{separator}': {len(native)} pieces identical "
                              f"(Firefox {converted['seconds']:.1f} s)", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PAGE_DIR = sys.argv.pop(1)
    if len(sys.argv) >= 3 and not sys.argv[1].startswith("-"):
        NATIVE_CLI, CORPUS = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main(verbosity=2)
