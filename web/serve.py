#!/usr/bin/env python3
"""Serves a folder of static files on 127.0.0.1, for the drill page and the comparison page alike.
Usage: serve.py FOLDER [PORT]; port 0 picks a free one. Prints the address once it listens."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # The types browsers insist on: instantiateStreaming needs application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".woff2": "font/woff2"}

    def log_message(self, format, *args):
        pass  # a request log would drown the address the caller reads


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    handler = functools.partial(Handler, directory=sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()
