"""Debian's chromium, headless, through Debian's chromedriver, on the page
served from this machine: what the page's test and its benchmark share.

Chromium runs with --no-sandbox, which it needs when started as root.
"""
import os
import subprocess
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "serve-web.py")


def start_server(directory):
    """Serves directory on a free port of 127.0.0.1: the server's process and
    the address it prints."""
    server = subprocess.Popen([sys.executable, SERVER, directory], stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().strip()
    if not address.startswith("http://127.0.0.1:"):
        server.kill()
        server.wait()
        raise RuntimeError("the static server did not start")
    return server, address


def stop_server(server):
    server.terminate()
    server.wait(timeout=10)


def start_browser(arguments=(), logs=()):
    """logs: the log types (browser, performance) to keep for get_log."""
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", *arguments):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {log: "ALL" for log in logs})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_until_ready(driver, timeout):
    """Waits until the loaded page marks that it can convert."""
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("return performance.getEntriesByName('vexo-ready').length > 0"))
