#!/usr/bin/env python3
"""Serves the files of one folder over HTTP: the drill page, the comparison page, a classroom.
Usage: serve.py [--lan] [--timeout SECONDS] FOLDER [PORT]
PORT 0 picks a free one; without it, 8000. It listens on 127.0.0.1; with --lan on every address
of this computer, so that the pupils' computers on the local network reach it. Once it listens,
the first line it prints is its address on this computer; with --lan, the addresses for the
others follow. A client has SECONDS (default 5) to send each request's head."""
import argparse
import asyncio
import email.utils
import gzip
import os
import subprocess
import sys
import urllib.parse

# Only the folder's own regular files are served, by GET or HEAD; everything else gets a short
# error. The server is one thread: a connection costs a socket, not a thread, and at most
# MAX_CONNECTIONS are open. When they are all taken, the one that has waited longest for a
# request's head makes room, so that clients which open connections and send nothing cannot
# keep the pupils out.
MAX_CONNECTIONS = 256
MAX_HEAD_BYTES = 16 * 1024
SEND_TIMEOUT = 30.0
CHUNK_BYTES = 64 * 1024

# The types browsers insist on: instantiateStreaming needs application/wasm, modules and service
# workers a JavaScript type, an installable page its manifest's type.
CONTENT_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/vnd.microsoft.icon",
    ".woff2": "font/woff2",
    ".woff": "font/woff",
    ".txt": "text/plain; charset=utf-8",
}
# Text and the program's code are sent compressed to a browser that accepts it: the page's
# files shrink to a third. Fonts and pictures are compressed in themselves.
COMPRESSED_TYPES = {"text/html", "text/javascript", "text/css", "text/plain", "application/json",
                    "application/manifest+json", "application/wasm", "image/svg+xml"}
MAX_COMPRESSED_BYTES = 16 * 1024 * 1024  # larger files go as they are, read in chunks
# A manifest named .json is still a manifest.
CONTENT_TYPES_BY_NAME = {"manifest.json": "application/manifest+json"}

REASONS = {200: "OK", 301: "Moved Permanently", 304: "Not Modified", 400: "Bad Request",
           404: "Not Found", 405: "Method Not Allowed", 408: "Request Timeout",
           431: "Request Header Fields Too Large", 505: "HTTP Version Not Supported"}


class BadRequest(Exception):
    def __init__(self, status):
        super().__init__(status)
        self.status = status


class Request:
    def __init__(self, method, target, version, headers):
        self.method, self.target, self.version, self.headers = method, target, version, headers

    def keeps_alive(self):
        connection = self.headers.get("connection", "").lower()
        return self.version == "HTTP/1.1" and "close" not in connection

    def has_body(self):
        return self.headers.get("content-length", "0") != "0" or "transfer-encoding" in self.headers


def parse_head(head):
    """The request in `head` (its bytes up to the blank line), or BadRequest."""
    lines = head.decode("latin-1").split("\r\n")
    parts = lines[0].split(" ")
    if len(parts) != 3 or not parts[0].isalpha():
        raise BadRequest(400)
    method, target, version = parts
    if version not in ("HTTP/1.0", "HTTP/1.1"):
        raise BadRequest(505 if version.startswith("HTTP/") else 400)
    headers = {}
    for line in lines[1:]:
        if not line:
            continue
        name, colon, value = line.partition(":")
        if not colon or not name or name != name.strip():
            raise BadRequest(400)
        headers[name.lower()] = value.strip()
    return Request(method, target, version, headers)


def site_path(root, target):
    """The real path of the file `target` names under the real folder `root`, or None when there
    is none there (a missing file, a folder, or a link that leads out of the folder). A target
    that is no plain path in the folder (a NUL, '.' or '..', a malformed escape) is BadRequest."""
    if not target.startswith("/"):
        raise BadRequest(400)
    path = target.split("?", 1)[0].split("#", 1)[0]
    try:
        path = urllib.parse.unquote_to_bytes(path).decode("utf-8")
    except UnicodeDecodeError:
        raise BadRequest(400) from None
    segments = path.split("/")
    if "\0" in path or "\\" in path or any(segment in (".", "..") for segment in segments):
        raise BadRequest(400)
    return inside(root, os.path.join(root, *[segment for segment in segments if segment]))


def accepts_gzip(request):
    """Whether the request's Accept-Encoding takes gzip (a weight of 0 refuses it)."""
    for item in request.headers.get("accept-encoding", "").lower().split(","):
        coding, _, parameters = item.partition(";")
        if coding.strip() in ("gzip", "*"):
            weight = parameters.strip().removeprefix("q=")
            try:
                return not parameters.strip() or float(weight) > 0
            except ValueError:
                return False
    return False


def inside(root, path):
    """The real path of `path` when it is in the folder `root`, else None."""
    real = os.path.realpath(path)
    return real if real == root or real.startswith(root + os.sep) else None


class Server:
    def __init__(self, folder, head_timeout):
        self.root = os.path.realpath(folder)
        self.head_timeout = head_timeout
        self.connections = set()
        self.waiting = {}  # connections waiting for a request's head, oldest first
        self.compressed_files = {}  # path: ((modified, size), compressed bytes)

    async def connection(self, reader, writer):
        if len(self.connections) >= MAX_CONNECTIONS:
            if not self.waiting:
                writer.transport.abort()
                return
            oldest = next(iter(self.waiting))
            del self.waiting[oldest]
            oldest.transport.abort()
        self.connections.add(writer)
        try:
            while await self.exchange(reader, writer):
                pass
        except (OSError, TimeoutError):
            pass  # the client went away, stopped reading, or the file could not be read
        finally:
            self.waiting.pop(writer, None)
            self.connections.discard(writer)
            await self.close(reader, writer)

    @staticmethod
    async def close(reader, writer):
        """Closes the connection, first letting the client read the answer: closing with a
        request's rest unread would reset the connection and could lose the answer with it."""
        if not writer.transport.is_closing():
            try:
                writer.write_eof()
                async with asyncio.timeout(1.0):
                    while await reader.read(CHUNK_BYTES):
                        pass
            except (OSError, TimeoutError, asyncio.LimitOverrunError):
                pass
        writer.transport.abort()

    async def exchange(self, reader, writer):
        """Reads one request and answers it; True when the connection stays open for another."""
        deadline = asyncio.get_running_loop().time() + self.head_timeout
        self.waiting[writer] = None
        try:
            # An idle connection is closed without a word; a request begun and not finished in
            # time is answered.
            try:
                async with asyncio.timeout_at(deadline):
                    first = await reader.readexactly(1)
            except TimeoutError:
                return False
            async with asyncio.timeout_at(deadline):
                head = first + await reader.readuntil(b"\r\n\r\n")
        except TimeoutError:
            await self.send(writer, 408, close=True)
            return False
        except asyncio.IncompleteReadError:
            return False
        except asyncio.LimitOverrunError:
            await self.send(writer, 431, close=True)
            return False
        finally:
            self.waiting.pop(writer, None)
        try:
            request = parse_head(head[:-4])
            keep = request.keeps_alive() and not request.has_body()
            await self.answer(request, writer, keep)
            return keep
        except BadRequest as error:
            await self.send(writer, error.status, close=True)
            return False

    async def answer(self, request, writer, keep):
        if request.method not in ("GET", "HEAD"):
            await self.send(writer, 405, close=not keep, extra={"Allow": "GET, HEAD"})
            return
        body = request.method == "GET"
        path = site_path(self.root, request.target)
        folder_address = request.target.split("?", 1)[0].endswith("/")
        if path is not None and os.path.isdir(path):
            index = inside(self.root, os.path.join(path, "index.html"))
            if index is None or not os.path.isfile(index):
                path = None
            elif not folder_address:
                # The folder's page, at an address that ends in '/' so that its links resolve.
                location = "/" + urllib.parse.quote(os.path.relpath(path, self.root)) + "/"
                await self.send(writer, 301, close=not keep, extra={"Location": location}, body=body)
                return
            else:
                path = index
        elif folder_address:
            path = None  # a file is no folder
        if path is None or not os.path.isfile(path):
            await self.send(writer, 404, close=not keep, body=body)
            return
        await self.send_file(writer, request, path, keep, body)

    async def send_file(self, writer, request, path, keep, body):
        try:
            file = open(path, "rb", opener=lambda name, flags: os.open(name, flags | os.O_NOFOLLOW))
        except OSError:
            await self.send(writer, 404, close=not keep, body=body)
            return
        with file:
            status = os.fstat(file.fileno())
            modified = email.utils.formatdate(int(status.st_mtime), usegmt=True)
            name = os.path.basename(path)
            headers = {"Content-Type": CONTENT_TYPES_BY_NAME.get(name) or CONTENT_TYPES.get(
                           os.path.splitext(name)[1].lower(), "application/octet-stream"),
                       "Last-Modified": modified, "Cache-Control": "no-cache"}
            compressible = headers["Content-Type"].split(";")[0] in COMPRESSED_TYPES
            if compressible:
                headers["Vary"] = "Accept-Encoding"
            if request.headers.get("if-modified-since") == modified:
                await self.send(writer, 304, close=not keep, extra=headers, body=False)
                return
            if compressible and accepts_gzip(request) and status.st_size <= MAX_COMPRESSED_BYTES:
                compressed = self.compressed(path, file, status)
                headers["Content-Encoding"] = "gzip"
                headers["Content-Length"] = str(len(compressed))
                writer.write(self.head(200, headers, close=not keep) + (compressed if body else b""))
                await asyncio.wait_for(writer.drain(), SEND_TIMEOUT)
                return
            headers["Content-Length"] = str(status.st_size)
            writer.write(self.head(200, headers, close=not keep))
            left = status.st_size if body else 0
            while left > 0:
                chunk = file.read(min(CHUNK_BYTES, left))
                if not chunk:
                    raise ConnectionError("the file became shorter while it was sent")
                left -= len(chunk)
                writer.write(chunk)
                await asyncio.wait_for(writer.drain(), SEND_TIMEOUT)
            await asyncio.wait_for(writer.drain(), SEND_TIMEOUT)

    def compressed(self, path, file, status):
        """The open file's bytes compressed, made once for each version of the file."""
        version = (status.st_mtime_ns, status.st_size)
        kept = self.compressed_files.get(path)
        if kept is None or kept[0] != version:
            kept = (version, gzip.compress(file.read(), compresslevel=9, mtime=0))
            self.compressed_files[path] = kept
        return kept[1]

    async def send(self, writer, status, close, extra=None, body=True):
        """A short answer: the status and its reason as plain text."""
        text = f"{status} {REASONS[status]}\n".encode() if status != 304 else b""
        headers = {"Content-Type": "text/plain; charset=utf-8", **(extra or {})}
        if status != 304:
            headers["Content-Length"] = str(len(text))
        writer.write(self.head(status, headers, close) + (text if body else b""))
        await asyncio.wait_for(writer.drain(), SEND_TIMEOUT)

    @staticmethod
    def head(status, headers, close):
        lines = [f"HTTP/1.1 {status} {REASONS[status]}",
                 f"Date: {email.utils.formatdate(usegmt=True)}",
                 "X-Content-Type-Options: nosniff"]
        lines += [f"{name}: {value}" for name, value in headers.items()]
        if close:
            lines.append("Connection: close")
        return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")


def lan_addresses():
    """This computer's IPv4 addresses but the loopback ones, as `hostname -I` lists them."""
    try:
        listed = subprocess.run(["hostname", "-I"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return []
    return [address for address in listed.split() if "." in address and not address.startswith("127.")]


async def serve(arguments):
    server = Server(arguments.folder, arguments.timeout)
    host = "0.0.0.0" if arguments.lan else "127.0.0.1"
    try:
        listener = await asyncio.start_server(server.connection, host, arguments.port, limit=MAX_HEAD_BYTES)
    except OSError as error:
        sys.exit(f"serve.py: cannot listen on {host}:{arguments.port}: {error.strerror}")
    port = listener.sockets[0].getsockname()[1]
    print(f"http://127.0.0.1:{port}/", flush=True)
    if arguments.lan:
        addresses = lan_addresses()
        if addresses:
            print("On the local network, pupils open:", flush=True)
            for address in addresses:
                print(f"  http://{address}:{port}/", flush=True)
        else:
            print("This computer has no address on a local network.", flush=True)
    async with listener:
        await listener.serve_forever()


def main():
    parser = argparse.ArgumentParser(prog="serve.py", description=__doc__.split("\n")[0])
    parser.add_argument("--lan", action="store_true",
                        help="listen on every address of this computer, not only 127.0.0.1")
    parser.add_argument("--timeout", type=float, default=5.0, metavar="SECONDS",
                        help="how long a client may take to send a request's head (default 5)")
    parser.add_argument("folder")
    parser.add_argument("port", nargs="?", type=int, default=8000)
    arguments = parser.parse_args()
    if not os.path.isdir(arguments.folder):
        parser.error(f"no folder {arguments.folder}")
    if not 0 <= arguments.port <= 65535 or arguments.timeout <= 0:
        parser.error("PORT is 0 to 65535 and SECONDS more than 0")
    try:
        asyncio.run(serve(arguments))
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
