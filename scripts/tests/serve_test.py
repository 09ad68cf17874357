#!/usr/bin/env python3
"""The local web server (web/serve.py), as a classroom's computers and a hostile client reach it:
it serves the folder's own files with their types and nothing else, answers every request with
a status, follows what a request says of codings and of the version it has, stays one thread
however many connections idle, times them out, and keeps serving while clients stop reading.
Usage: serve_test.py [SERVE_PY]"""
import gzip
import http.client
import os
import random
import select
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVE_PY = os.path.join(os.path.dirname(__file__), "..", "..", "web", "serve.py")


class Served:
    """serve.py with `options` on a fixture folder, on a free port, until stop()."""

    def __init__(self, folder, *options):
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([sys.executable, SERVE_PY, *options, folder, "0"],
                                        stdout=subprocess.PIPE, stderr=self.errors, bufsize=0)
        self.printed = ""
        # The first line, once it listens: a busy machine may take seconds to start Python.
        self.url = self.read_until("\n").split("\n")[0]
        if not self.url.startswith("http://127.0.0.1:"):
            self.stop()
            raise AssertionError(f"serve.py printed {self.url!r} first")
        self.port = int(self.url.rstrip("/").rsplit(":", 1)[1])

    def read_until(self, text, seconds=60):
        """All it printed, once that holds `text`, or when it stops printing or `seconds` pass."""
        deadline = time.monotonic() + seconds
        while text not in self.printed and time.monotonic() < deadline:
            if select.select([self.process.stdout], [], [], deadline - time.monotonic())[0]:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    break
                self.printed += chunk.decode()
        return self.printed

    def threads(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            return next(int(line.split()[1]) for line in status if line.startswith("Threads:"))

    def stop(self):
        """Stops it; returns what it wrote to standard error."""
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.errors.seek(0)
        errors = self.errors.read().decode(errors="replace")
        self.errors.close()
        return errors


def make_site(top):
    """A site folder with a page, the program's kinds of files, a sub-page, a folder without a
    page, links inside and out, hidden files and folders, and a secret beside it."""
    site, outside = os.path.join(top, "site"), os.path.join(top, "outside")
    for folder in ("fonts", "baseline"):
        os.makedirs(os.path.join(site, folder))
    os.makedirs(outside)
    files = {"index.html": b"<p>drill</p>", "Project1.js": b"start();", "Project1.wasm": b"\0asm\1\0\0\0",
             "sw.js": b"self.addEventListener('fetch', () => {});", "manifest.webmanifest": b"{}",
             "icon.svg": b"<svg/>", "fonts/LiberationSans.woff2": b"wOF2", "baseline/index.html": b"<p>baseline</p>"}
    for name, content in files.items():
        with open(os.path.join(site, name), "wb") as file:
            file.write(content)
    with open(os.path.join(outside, "secret.txt"), "wb") as file:
        file.write(b"SECRET")
    os.symlink("../outside/secret.txt", os.path.join(site, "secret.txt"))
    os.symlink(outside, os.path.join(site, "elsewhere"))
    os.symlink("index.html", os.path.join(site, "start.html"))
    os.makedirs(os.path.join(site, "lure"))
    os.symlink("../../outside/secret.txt", os.path.join(site, "lure", "index.html"))
    os.makedirs(os.path.join(site, ".git"))
    for name in (".env", ".git/config", ".git/index.html", "fonts/.hidden.woff2"):
        with open(os.path.join(site, name), "wb") as file:
            file.write(b"SECRET")
    os.symlink(".env", os.path.join(site, "env.txt"))  # a visible name for a hidden file
    os.symlink("fonts", os.path.join(site, ".fonts"))  # a hidden name for a visible folder
    return site, files


def get(port, target, method="GET", connection=None, headers={}):
    own = connection is None
    connection = connection or http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    connection.request(method, target, headers=headers)
    response = connection.getresponse()
    body = response.read()
    if own:
        connection.close()
    return response, body


def raw(port, data):
    """The whole answer to the bytes `data`, sent as they are, until the server closes."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as connection:
        connection.sendall(data)
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
    return answer


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.top = tempfile.TemporaryDirectory()
        cls.site, cls.files = make_site(cls.top.name)
        cls.server = Served(cls.site)

    @classmethod
    def tearDownClass(cls):
        errors = cls.server.stop()
        cls.top.cleanup()
        # No traceback or complaint from anything the tests sent.
        if errors:
            raise AssertionError(f"serve.py wrote to standard error:\n{errors}")

    def test_site_files_with_their_types(self):
        cases = [("/", "index.html", "text/html"),
                 ("/index.html?v=2", "index.html", "text/html"),
                 ("/start.html", "index.html", "text/html"),  # a link that stays in the folder
                 ("/Project1.js", "Project1.js", "text/javascript"),
                 ("/Project1.wasm", "Project1.wasm", "application/wasm"),
                 ("/sw.js", "sw.js", "text/javascript"),
                 ("/manifest.webmanifest", "manifest.webmanifest", "application/manifest+json"),
                 ("/icon.svg", "icon.svg", "image/svg+xml"),
                 ("/fonts/LiberationSans.woff2", "fonts/LiberationSans.woff2", "font/woff2"),
                 ("/baseline/", "baseline/index.html", "text/html"),
                 ("/%62aseline/index.html", "baseline/index.html", "text/html")]
        for target, name, content_type in cases:
            with self.subTest(target=target):
                response, body = get(self.server.port, target)
                self.assertEqual(response.status, 200)
                self.assertEqual(body, self.files[name])
                self.assertEqual(response.getheader("Content-Type").split(";")[0], content_type)

    def test_text_and_code_compressed_for_browsers_that_take_it(self):
        # Accept-Encoding's weights: a named coding over "*", a refusal (q=0) over a repeat, the
        # answer as it is when it is preferred, or when nothing offered is acceptable at all.
        cases = [("/Project1.wasm", "gzip, deflate, br", True), ("/", "*", True),
                 ("/Project1.js", "br;q=1, gzip;q=0", False), ("/index.html", None, False),
                 ("/fonts/LiberationSans.woff2", "gzip", False), ("/Project1.js", "*;q=0, gzip", True),
                 ("/Project1.js", "gzip,gzip;q=0", False), ("/Project1.js", "gzip;q=0", False),
                 ("/Project1.js", "GZIP;Q=0.5", True), ("/Project1.js", "x-gzip", True),
                 ("/Project1.js", "gzip;q=0.5, identity", False), ("/Project1.js", "gzip;q=1.5", False),
                 ("/Project1.js", "identity;q=0", False), ("/Project1.js", "*;q=0", False),
                 ("/Project1.js", "", False)]
        for target, accepted, compressed in cases:
            with self.subTest(target=target, accepted=accepted):
                name = target.strip("/") or "index.html"
                response, body = get(self.server.port, target, headers={"Accept-Encoding": accepted} if accepted else {})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), "gzip" if compressed else None)
                self.assertEqual(gzip.decompress(body) if compressed else body, self.files[name])
                self.assertEqual(response.getheader("Content-Length"), str(len(body)))
                # A cache keeps the two forms apart.
                self.assertEqual(response.getheader("Vary"), None if name.endswith(".woff2") else "Accept-Encoding")
                head, nothing = get(self.server.port, target, "HEAD", headers={"Accept-Encoding": accepted} if accepted else {})
                self.assertEqual((head.getheader("Content-Length"), nothing), (str(len(body)), b""))

    def test_only_the_folders_own_files(self):
        # Whatever is refused gets its status and a one-line body, and never the secret.
        cases = [("/%00", 400), ("/index.html%00.png", 400), ("/../outside/secret.txt", 400),
                 ("/..%2foutside/secret.txt", 400), ("/fonts/..%2F..%2Foutside%2Fsecret.txt", 400),
                 ("/./index.html", 400), ("/%ff", 400), ("/..%5coutside", 400), ("http://x/", 400),
                 ("/secret.txt", 404), ("/elsewhere/secret.txt", 404),
                 ("/elsewhere/", 404), ("/lure/", 404), ("/index.html/", 404), ("/fonts/", 404), ("/fonts", 404), ("/missing.js", 404),
                 ("/.env", 404), ("/%2eenv", 404), ("/.git/config", 404), ("/.git/", 404), ("/.git", 404),
                 ("/fonts/.hidden.woff2", 404), ("/env.txt", 404), ("/.fonts/LiberationSans.woff2", 404)]
        for target, status in cases:
            with self.subTest(target=target):
                response, body = get(self.server.port, target)
                self.assertEqual(response.status, status)
                self.assertEqual(body, f"{status} {response.reason}\n".encode())

    def test_every_request_is_answered(self):
        cases = [(b"GARBAGE\r\n\r\n", b"400"), (b"GET /\r\n\r\n", b"400"), (b"GET / HTTP/2.0\r\n\r\n", b"505"),
                 (b"GET / HTTP/1.1\r\nno colon\r\n\r\n", b"400"), (b"POST / HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", b"405"),
                 (b"GET /" + b"a" * 20000 + b" HTTP/1.1\r\n\r\n", b"431"),
                 (b"GET /%00 HTTP/1.0\r\n\r\n", b"400"), (b"GET / HTTP/1.0\r\n\r\n", b"200")]
        for request, status in cases:
            with self.subTest(request=request[:30]):
                self.assertTrue(raw(self.server.port, request).startswith(b"HTTP/1.1 " + status + b" "))

    def test_folder_redirect_head_and_kept_connection(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=30)
        response, _ = get(self.server.port, "/baseline", connection=connection)
        self.assertEqual((response.status, response.getheader("Location")), (301, "/baseline/"))
        response, body = get(self.server.port, "/Project1.wasm", "HEAD", connection)
        self.assertEqual((response.status, body), (200, b""))
        self.assertEqual(response.getheader("Content-Length"), str(len(self.files["Project1.wasm"])))
        modified = response.getheader("Last-Modified")
        connection.request("GET", "/Project1.wasm", headers={"If-Modified-Since": modified})
        response = connection.getresponse()
        self.assertEqual((response.status, response.read()), (304, b""))
        connection.close()

    def test_conditional_requests(self):
        # If-None-Match, when there is one, decides alone; If-Modified-Since only without it.
        plain, _ = get(self.server.port, "/Project1.js")
        compressed, _ = get(self.server.port, "/Project1.js", headers={"Accept-Encoding": "gzip"})
        tag, modified = plain.getheader("ETag"), plain.getheader("Last-Modified")
        self.assertNotEqual(compressed.getheader("ETag"), tag)  # the two forms are two versions
        cases = [({"If-None-Match": tag}, 304), ({"If-None-Match": f'"other", W/{tag}'}, 304),
                 ({"If-None-Match": "*"}, 304), ({"If-None-Match": '"other"'}, 200),
                 ({"If-None-Match": compressed.getheader("ETag")}, 200),
                 ({"If-None-Match": '"other"', "If-Modified-Since": modified}, 200),
                 ({"If-None-Match": tag, "If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"}, 304),
                 ({"If-Modified-Since": modified}, 304),
                 ({"If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"}, 200),
                 ({"If-Modified-Since": "yesterday"}, 200)]
        for headers, status in cases:
            with self.subTest(headers=headers):
                response, body = get(self.server.port, "/Project1.js", headers=headers)
                self.assertEqual(response.status, status)
                self.assertEqual(body, b"" if status == 304 else self.files["Project1.js"])
                self.assertEqual(response.getheader("ETag"), tag)

    def test_idle_connections_hold_no_thread_and_do_not_keep_others_out(self):
        # More half-sent requests than the server keeps open at once: it stays one thread, and
        # a pupil's request is still answered at once, not after them.
        idle = [socket.create_connection(("127.0.0.1", self.server.port), timeout=30) for _ in range(300)]
        try:
            for connection in idle:
                connection.sendall(b"GET / HTTP/1.1\r\nHost: x\r\n")
            response, body = get(self.server.port, "/")
            self.assertEqual((response.status, body), (200, self.files["index.html"]))
            self.assertLessEqual(self.server.threads(), 2)
        finally:
            for connection in idle:
                connection.close()


class TimeoutTest(unittest.TestCase):
    def test_idle_and_half_sent_requests_time_out(self):
        with tempfile.TemporaryDirectory() as top:
            site, _ = make_site(top)
            server = Served(site, "--timeout", "0.5")
            try:
                with socket.create_connection(("127.0.0.1", server.port), timeout=30) as silent, \
                        socket.create_connection(("127.0.0.1", server.port), timeout=30) as half:
                    half.sendall(b"GET / HTTP/1.1\r\nHost: x")
                    self.assertEqual(silent.recv(100), b"")
                    self.assertTrue(half.recv(100).startswith(b"HTTP/1.1 408 "))
            finally:
                self.assertEqual(server.stop(), "")


def stalled_reader(port, target, answers):
    """A connection that asks for `target` `answers` times at once and reads nothing, with a
    receive buffer small enough that the answers soon fill it."""
    connection = socket.socket()
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    connection.settimeout(30)
    connection.connect(("127.0.0.1", port))
    connection.sendall(f"GET {target} HTTP/1.1\r\nHost: x\r\n\r\n".encode() * answers)
    return connection


def read_to_end(connection):
    """How many bytes came before the server closed the connection (or reset it)."""
    received = 0
    try:
        while chunk := connection.recv(65536):
            received += len(chunk)
    except ConnectionResetError:
        pass
    return received


class StalledReadersTest(unittest.TestCase):
    """Clients that ask for the program's code again and again and never read it: each holds a
    connection the server cannot finish, and together more than it keeps open."""
    CONNECTIONS = 4
    ANSWERS = 4
    BIG_BYTES = 4 * 1024 * 1024  # with ANSWERS, more than the system's socket buffers hold
    LIVENESS_SECONDS = 10  # a pupil's answer that takes longer is one the server did not give

    def setUp(self):
        self.top = tempfile.TemporaryDirectory()
        self.site, self.files = make_site(self.top.name)
        with open(os.path.join(self.site, "big.wasm"), "wb") as file:
            file.write(random.Random(1).randbytes(self.BIG_BYTES))

    def tearDown(self):
        self.top.cleanup()

    def serve(self, *options):
        server = Served(self.site, *options)
        self.addCleanup(lambda: self.assertEqual(server.stop(), ""))
        return server

    def stall(self, port, count):
        readers = [stalled_reader(port, "/big.wasm", self.ANSWERS) for _ in range(count)]
        for reader in readers:
            self.addCleanup(reader.close)
        return readers

    def test_a_pupil_is_served_while_readers_stall_in_every_slot(self):
        # A far deadline for each part of an answer: what frees the slots is the stalest
        # connection making room, round after round of new stalled readers.
        server = self.serve("--connections", str(self.CONNECTIONS), "--timeout", "60")
        rounds = []
        for _ in range(3):
            rounds.append(self.stall(server.port, 2 * self.CONNECTIONS))
            self.assert_pupil_served(server)
        # Those of the first round lost their connections part way through their first answers.
        for reader in rounds[0]:
            reader.settimeout(self.LIVENESS_SECONDS)
            self.assertLess(read_to_end(reader), self.BIG_BYTES)

    def assert_pupil_served(self, server):
        start = time.monotonic()
        response, body = get(server.port, "/")
        self.assertEqual((response.status, body), (200, self.files["index.html"]))
        self.assertLess(time.monotonic() - start, self.LIVENESS_SECONDS)

    def test_a_reader_that_stalls_is_cut_off_after_the_timeout(self):
        server = self.serve("--timeout", "0.5")
        [reader] = self.stall(server.port, 1)
        time.sleep(2)  # the deadline, passed several times over
        reader.settimeout(self.LIVENESS_SECONDS)
        self.assertLess(read_to_end(reader), self.BIG_BYTES)


def lan_address():
    listed = subprocess.run(["hostname", "-I"], capture_output=True, text=True).stdout.split()
    return next((address for address in listed if "." in address and not address.startswith("127.")), None)


class LanTest(unittest.TestCase):
    def reaches(self, address, port):
        try:
            with socket.create_connection((address, port), timeout=10) as connection:
                connection.sendall(b"GET / HTTP/1.0\r\n\r\n")
                return connection.recv(100).startswith(b"HTTP/1.1 200 ")
        except ConnectionRefusedError:
            return False

    def test_only_lan_reaches_the_other_addresses(self):
        address = lan_address()
        if address is None:
            self.skipTest("this computer has no IPv4 address but the loopback one")
        with tempfile.TemporaryDirectory() as top:
            site, _ = make_site(top)
            local = Served(site)
            try:
                self.assertFalse(self.reaches(address, local.port))
            finally:
                self.assertEqual(local.stop(), "")
            lan = Served(site, "--lan")
            try:
                wanted = f"http://{address}:{lan.port}/"
                self.assertIn(wanted, lan.read_until(wanted).split())
                self.assertTrue(self.reaches(address, lan.port))
                self.assertTrue(self.reaches("127.0.0.1", lan.port))
            finally:
                self.assertEqual(lan.stop(), "")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        SERVE_PY = sys.argv.pop(1)
    unittest.main(verbosity=2)
