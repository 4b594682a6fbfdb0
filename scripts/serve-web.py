#!/usr/bin/env python3
"""Serves the web page's folder on 127.0.0.1 and prints its address.

    serve-web.py DIR [--port N]

The port is a free one unless given. The address is the first line on
standard output, so that a test or benchmark can start the server and read it.
"""
import argparse
import functools
import http.server
import signal
import sys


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
    }

    def end_headers(self):
        # A rebuilt page is seen at the next load, and loads are measured whole.
        self.send_header("Cache-Control", "no-store")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that reloads or leaves mid-download closes its connection;
        # that is no fault of the server's, and not worth a traceback.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--verbose", action="store_true", help="log each request")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.directory)
    with Server(("127.0.0.1", args.port), handler) as server:
        server.verbose = args.verbose
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
