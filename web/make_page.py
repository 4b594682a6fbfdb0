#!/usr/bin/python3
"""Writes the page's generated files into the page's folder, from its sources
and the module and icons already built there:

- index.html, whose style, scripts and module are named with the build's
  version (vexo.js?v=...): a page can then only ever be given the files of
  its own build, from the server or from the worker's cache;
- service-worker.js, which keeps exactly those files under that version;
- vexo.html, the whole page in one file: the style and the script inline,
  the module inside as base64, a Content-Security-Policy of hashes. It opens
  from disk, where a browser fetches nothing.

    make_page.py SOURCE_DIR ICON_SVG PAGE_DIR

Standard library only: it runs with Debian's python3 at build time.
"""
import base64
import hashlib
import os
import re
import sys

# Where vexo.html must stay below.
MAX_ONE_FILE_SIZE = 150 * 1024

# The files the page loads, which carry the build's version in their
# addresses; vexo.js passes its own on to the module's address.
VERSIONED = ("vexo.css", "module-check.js", "vexo.js", "vexo.wasm")

# What the worker keeps besides them, unversioned: the page under both its
# addresses, the manifest and the icons.
KEPT = ("./", "index.html", "vexo.webmanifest", "vexo.svg", "vexo-192.png", "vexo-512.png")

# Copied as they are by the build; read here for the version only.
SOURCES = ("index.html", "vexo.js", "vexo.css", "module-check.js", "service-worker.js", "vexo.webmanifest")
BUILT = ("vexo.wasm", "vexo-192.png", "vexo-512.png")

# The single file's advice when something fails, instead of the served page's.
ONE_FILE_ADVICE = ("<p id=\"problem-advice\">Эта страница — один файл, vexo.html: в нём и стиль, и скрипт, и модуль. "
                   "Если он не работает, файл повреждён: скопируйте vexo.html заново (после сборки он лежит в "
                   "build-web/web/).</p>")


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write(path, text):
    # Written only when changed, so that a rebuild leaves the time stamps alone.
    data = text.encode()
    if os.path.exists(path) and read(path) == data:
        return
    with open(path, "wb") as file:
        file.write(data)


def version_of(source_dir, icon_svg, page_dir):
    """The first 16 hex digits of the SHA-256 of every file the page is made of."""
    digest = hashlib.sha256()
    paths = [os.path.join(source_dir, n) for n in SOURCES] + [icon_svg] + [os.path.join(page_dir, n) for n in BUILT]
    for path in paths:
        data = read(path)
        digest.update(len(data).to_bytes(8, "little") + data)
    return digest.hexdigest()[:16]


def replace_once(text, pattern, replacement):
    """text with the one match of pattern replaced; a page that no longer has
    exactly one such part stops the build, rather than giving a page that
    half works."""
    found = re.findall(pattern, text, flags=re.DOTALL)
    if len(found) != 1:
        sys.exit(f"make_page.py: index.html has {len(found)} matches of {pattern!r}, not one")
    return re.sub(pattern, lambda _: replacement, text, flags=re.DOTALL)


def served_page(page, version):
    for name in VERSIONED:
        page = replace_once(page, f'"{re.escape(name)}"', f'"{name}?v={version}"')
    return page


def service_worker(template, version):
    files = [*KEPT, *(f"{name}?v={version}" for name in VERSIONED)]
    worker = replace_once(template, r"'@VERSION@'", f"'{version}'")
    return replace_once(worker, r"\[/\* @FILES@ \*/\]", "[" + ", ".join(f"'{name}'" for name in files) + "]")


def csp_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def inline(text, closing):
    """text as the content of an element closed by closing, which it must not hold."""
    if closing in text.lower() or "<!--" in text:
        sys.exit(f"make_page.py: text to inline holds {closing} or <!--")
    return text


def one_file(page, script, style, module, icon):
    script = inline(script, "</script")
    style = inline(style, "</style")
    policy = (f"default-src 'none'; script-src {csp_hash(script)} 'wasm-unsafe-eval'; style-src {csp_hash(style)}; "
              "img-src data:; base-uri 'none'; form-action 'none'")
    rules = [
        (r'<meta http-equiv="Content-Security-Policy" content="[^"]*">',
         "<!-- Nothing but what is in this file: the one script and the one style by their hashes, the icon as a\n"
         "     data: address. 'wasm-unsafe-eval' lets the script compile the module it carries, and allows no eval\n"
         "     of JavaScript. -->\n"
         f'<meta http-equiv="Content-Security-Policy" content="{policy}">'),
        (r'<link rel="stylesheet" href="vexo\.css">', f"<style>{style}</style>"),
        (r'<link rel="icon" href="vexo\.svg" type="image/svg\+xml">',
         f'<link rel="icon" href="data:image/svg+xml;base64,{base64.b64encode(icon).decode()}" type="image/svg+xml">'),
        # Nothing to install or fetch from a file: no manifest, no preload,
        # and no check of a module script, which is inline here.
        (r'<link rel="manifest"[^>]*>\n', ""),
        (r'<!--(?:(?!-->).)*-->\n<link rel="preload"[^>]*>\n', ""),
        (r'<!--(?:(?!-->).)*-->\n<script src="module-check\.js" defer></script>\n', ""),
        (r'<script type="module" src="vexo\.js"></script>',
         # Data, not a script: a browser runs no type but JavaScript's.
         f'<script type="application/wasm+base64" id="vexo-module">{base64.b64encode(module).decode()}</script>\n'
         f'<script type="module">{script}</script>'),
        (r'<p id="problem-advice">.*?</p>', ONE_FILE_ADVICE),
    ]
    for pattern, replacement in rules:
        page = replace_once(page, pattern, replacement)
    return page


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source_dir, icon_svg, page_dir = sys.argv[1:]
    source = lambda name: read(os.path.join(source_dir, name)).decode()
    version = version_of(source_dir, icon_svg, page_dir)
    page = source("index.html")
    write(os.path.join(page_dir, "index.html"), served_page(page, version))
    write(os.path.join(page_dir, "service-worker.js"), service_worker(source("service-worker.js"), version))
    single = one_file(page, source("vexo.js"), source("vexo.css"), read(os.path.join(page_dir, "vexo.wasm")),
                      read(icon_svg))
    size = len(single.encode())
    if size > MAX_ONE_FILE_SIZE:
        sys.exit(f"make_page.py: vexo.html would be {size} bytes, more than {MAX_ONE_FILE_SIZE}")
    write(os.path.join(page_dir, "vexo.html"), single)


if __name__ == "__main__":
    main()
