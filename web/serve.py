#!/usr/bin/env python3
"""Serves the files of one folder over HTTP: the drill page, the comparison page, a classroom.
Usage: serve.py [--lan] [--timeout SECONDS] [--connections N] FOLDER [PORT]
PORT 0 picks a free one; without it, 8000. It listens on 127.0.0.1; with --lan on every address
of this computer, so that the pupils' computers on the local network reach it. Once it listens,
the first line it prints is its address on this computer; with --lan, the addresses for the
others follow. A client has SECONDS (default 5) to send each request's head and to take each
part of an answer; at most N connections (default 256) are open at once."""
import argparse
import asyncio
import email.utils
import gzip
import os
import re
import subprocess
import sys
import time
import urllib.parse

# Only the folder's own regular files are served, by GET or HEAD, and none whose name or folder's
# name starts with a dot; everything else gets a short error. The server is one thread: a
# connection costs a socket, not a thread, and only so many are open. When they are all taken,
# the one that has kept the server waiting longest makes room, whatever it waits for: a request's
# head, or the client to take its answer. So clients that open connections and send nothing, or
# ask and never read, cannot keep the pupils out, however many they open.
MAX_HEAD_BYTES = 16 * 1024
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
QVALUE = re.compile(r"0(\.[0-9]{0,3})?|1(\.0{0,3})?")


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
    is none to serve there (a missing or hidden file, a folder, or a link that leads out of the
    folder). A target that is no plain path in the folder (a NUL, '.' or '..', a malformed escape)
    is BadRequest."""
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
    if any(segment.startswith(".") for segment in segments):
        return None
    return inside(root, os.path.join(root, *[segment for segment in segments if segment]))


def coding_weights(accepted):
    """The weight the Accept-Encoding value `accepted` gives each coding it names ("x-gzip" is
    "gzip"), the lowest where it names one twice; a weight that is no qvalue refuses its coding."""
    weights = {}
    for item in accepted.lower().split(","):
        coding, _, parameter = item.partition(";")
        coding = coding.strip()
        if not coding:
            continue
        coding = "gzip" if coding == "x-gzip" else coding
        parameter = parameter.strip()
        value = parameter[2:] if parameter.startswith("q=") else ""
        weight = 1.0 if not parameter else float(value) if QVALUE.fullmatch(value) else 0.0
        weights[coding] = min(weight, weights.get(coding, weight))
    return weights


def takes_gzip(accepted):
    """Whether to answer gzip-compressed a request whose Accept-Encoding is `accepted` (None when
    it has none: then as it is). gzip is taken when the value accepts it ("gzip", else "*") and
    does not prefer the answer as it is ("identity", else "*"). When it accepts neither, the answer
    goes as it is, as RFC 9110 (12.5.3) advises, rather than as 406 Not Acceptable."""
    if accepted is None:
        return False
    weights = coding_weights(accepted)
    gzip_weight = weights.get("gzip", weights.get("*", 0.0))
    return gzip_weight > 0 and gzip_weight >= weights.get("identity", weights.get("*", 0.0))


def not_modified(headers, etag, modified):
    """Whether a GET or HEAD with the request's `headers` is answered 304 Not Modified, for the file
    whose version is `etag` and whose time of change is `modified` (whole seconds): If-None-Match,
    when there is one, decides alone (compared weakly), else If-Modified-Since (RFC 9110, 13.2.2)."""
    tags = headers.get("if-none-match")
    if tags is not None:
        return tags.strip() == "*" or etag.strip('"') in re.findall(r'(?:W/)?"([^"]*)"', tags)
    since = email.utils.parsedate_tz(headers.get("if-modified-since", ""))
    return since is not None and modified <= email.utils.mktime_tz(since)


def inside(root, path):
    """The real path of `path` when it is in the folder `root` and neither it nor a folder of it
    there is hidden (named with a leading dot: .git, .env and the like), else None."""
    real = os.path.realpath(path)
    if real == root:
        return real
    if not real.startswith(root + os.sep):
        return None
    hidden = any(name.startswith(".") for name in os.path.relpath(real, root).split(os.sep))
    return None if hidden else real


class Server:
    def __init__(self, folder, timeout, max_connections):
        self.root = os.path.realpath(folder)
        self.timeout = timeout
        self.max_connections = max_connections
        self.progress = {}  # each open connection's writer: when it last kept the exchange going
        self.compressed_files = {}  # path: ((modified, size), compressed bytes)

    def made_progress(self, writer):
        self.progress[writer] = time.monotonic()

    async def connection(self, reader, writer):
        if len(self.progress) >= self.max_connections:  # the stalest makes room
            stalest = min(self.progress, key=self.progress.get)
            del self.progress[stalest]
            stalest.transport.abort()
        self.made_progress(writer)
        try:
            while await self.exchange(reader, writer):
                pass
        except (OSError, TimeoutError):
            # The client went away or stopped taking its answer, or the file could not be read.
            writer.transport.abort()
        finally:
            self.progress.pop(writer, None)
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
        deadline = asyncio.get_running_loop().time() + self.timeout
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
        self.made_progress(writer)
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
            name = os.path.basename(path)
            headers = {"Content-Type": CONTENT_TYPES_BY_NAME.get(name) or CONTENT_TYPES.get(
                           os.path.splitext(name)[1].lower(), "application/octet-stream"),
                       "Last-Modified": email.utils.formatdate(int(status.st_mtime), usegmt=True),
                       "Cache-Control": "no-cache"}
            compressible = headers["Content-Type"].split(";")[0] in COMPRESSED_TYPES
            if compressible:
                headers["Vary"] = "Accept-Encoding"
            compress = (compressible and status.st_size <= MAX_COMPRESSED_BYTES
                        and takes_gzip(request.headers.get("accept-encoding")))
            # The two forms of a version are told apart, so a cache never takes one for the other.
            headers["ETag"] = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-gzip" if compress else ""}"'
            if not_modified(request.headers, headers["ETag"], int(status.st_mtime)):
                await self.send(writer, 304, close=not keep, extra=headers, body=False)
                return
            if compress:
                compressed = self.compressed(path, file, status)
                headers["Content-Encoding"] = "gzip"
                headers["Content-Length"] = str(len(compressed))
                writer.write(self.head(200, headers, close=not keep))
                await self.send_parts(writer, [compressed] if body else [])
                return
            headers["Content-Length"] = str(status.st_size)
            writer.write(self.head(200, headers, close=not keep))
            await self.send_parts(writer, self.file_parts(file, status.st_size if body else 0))

    @staticmethod
    def file_parts(file, size):
        while size > 0:
            part = file.read(min(CHUNK_BYTES, size))
            if not part:
                raise ConnectionError("the file became shorter while it was sent")
            size -= len(part)
            yield part

    async def send_parts(self, writer, parts):
        """Sends what is written and then `parts` (byte strings), a chunk at a time: a client that
        takes no chunk for the timeout is cut off."""
        for part in parts:
            part = memoryview(part)
            for start in range(0, len(part), CHUNK_BYTES):
                writer.write(part[start:start + CHUNK_BYTES])
                await self.drained(writer)
        await self.drained(writer)

    async def drained(self, writer):
        async with asyncio.timeout(self.timeout):
            await writer.drain()
        self.made_progress(writer)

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
        await self.drained(writer)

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
    server = Server(arguments.folder, arguments.timeout, arguments.connections)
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
                        help="how long a client may take to send a request's head, or to take each "
                             "part of an answer (default 5)")
    parser.add_argument("--connections", type=int, default=256, metavar="N",
                        help="how many connections are open at once (default 256)")
    parser.add_argument("folder")
    parser.add_argument("port", nargs="?", type=int, default=8000)
    arguments = parser.parse_args()
    if not os.path.isdir(arguments.folder):
        parser.error(f"no folder {arguments.folder}")
    if not 0 <= arguments.port <= 65535 or arguments.timeout <= 0 or arguments.connections < 1:
        parser.error("PORT is 0 to 65535, SECONDS more than 0 and N at least 1")
    try:
        asyncio.run(serve(arguments))
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
