#!/usr/bin/env python3
"""scripts/web-serve against a folder made for the test: it serves the page's
listed files and nothing else (no link followed, no unlisted or outside name),
packed copies to clients that accept them, 304 for what a client has, files of
any size in pieces, and keeps answering while many connections sit idle, on a
fixed number of threads.

    serve_test.py [PATH_TO_web-serve]
"""
import gzip
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../scripts/web-serve")
THREADS = 4
BIG = 24 * 1024 * 1024


def status_of(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


class WebServe(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        top = cls.tmp.name
        cls.folder = os.path.join(top, "page")
        os.mkdir(cls.folder)
        os.mkdir(os.path.join(cls.folder, "sub"))
        secret = os.path.join(top, "secret.js")
        with open(secret, "w") as f:
            f.write("outside the folder")
        cls.files = {
            "index.html": b"<!doctype html><title>t</title>" * 40,
            "morvane.js": b"console.log('game');" * 500,
            "morvane.wasm": os.urandom(BIG),
            "morvane.0123456789abcdef.data": b"named by content",
            "stray.js": b"not the page's",
            "sub/inner.js": b"below the folder",
        }
        for name, body in cls.files.items():
            with open(os.path.join(cls.folder, name), "wb") as f:
                f.write(body)
        with open(os.path.join(cls.folder, "morvane.js.gz"), "wb") as f:
            f.write(gzip.compress(cls.files["morvane.js"], mtime=0))
        os.symlink(secret, os.path.join(cls.folder, "linked.js"))
        os.symlink("/etc/passwd", os.path.join(cls.folder, "morvane.data"))
        with open(os.path.join(cls.folder, ".page-files"), "w") as f:
            f.write("\n".join(["index.html", "morvane.js", "morvane.js.gz", "morvane.wasm", "morvane.data",
                               "morvane.0123456789abcdef.data",
                               "linked.js", "missing.js", "../secret.js", ".page-files"]))
        cls.server = subprocess.Popen([sys.executable, SERVE, "--port", "0", "--threads", str(THREADS),
                                       "--timeout", "2", cls.folder], stdout=subprocess.PIPE, text=True)
        address = cls.server.stdout.readline().strip()
        cls.port = int(address.rsplit(":", 1)[1].strip("/"))

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.tmp.cleanup()

    def get(self, path, headers=None, method="GET"):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        c.request(method, path, headers=headers or {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_only_the_listed_plain_files_directly_inside(self):
        cases = [
            ("/", 200, self.files["index.html"]),
            ("/index.html?seed=3#x", 200, self.files["index.html"]),
            ("/morvane.js", 200, self.files["morvane.js"]),
            ("/stray.js", 404, None),            # in the folder, not the page's
            ("/sub/inner.js", 404, None),        # below the folder
            ("/linked.js", 404, None),           # a link, though listed
            ("/morvane.data", 404, None),        # a link to a system file, listed
            ("/missing.js", 404, None),
            ("/../secret.js", 404, None),
            ("/%2e%2e/secret.js", 404, None),
            ("/.page-files", 404, None),
            ("/morvane.js.gz", 404, None),       # packed copies only by negotiation
            ("//etc/passwd", 404, None),
        ]
        for path, code, body in cases:
            with self.subTest(path=path):
                r, got = self.get(path)
                self.assertEqual(r.status, code)
                if body is not None:
                    self.assertEqual(got, body)

    def test_packed_copy_to_clients_that_take_it(self):
        cases = [("gzip, deflate, br", "gzip"), ("br", None), ("gzip;q=0", None), ("", None), ("GZIP;q=0.5", "gzip")]
        for accept, coding in cases:
            with self.subTest(accept=accept):
                r, body = self.get("/morvane.js", {"Accept-Encoding": accept})
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(gzip.decompress(body) if coding else body, self.files["morvane.js"])
                self.assertEqual(int(r.getheader("Content-Length")), len(body))

    def test_a_client_that_has_the_file_gets_304(self):
        for accept in ["gzip", ""]:
            with self.subTest(accept=accept):
                r, _ = self.get("/morvane.js", {"Accept-Encoding": accept})
                tag = r.getheader("ETag")
                self.assertEqual(r.getheader("Cache-Control"), "no-cache")
                r, body = self.get("/morvane.js", {"Accept-Encoding": accept, "If-None-Match": tag})
                self.assertEqual((r.status, body), (304, b""))
                r, body = self.get("/morvane.js", {"Accept-Encoding": accept, "If-None-Match": '"other"'})
                self.assertEqual(r.status, 200)
        # A file rebuilt gets a new tag, and a packed copy older than it is not sent.
        r, _ = self.get("/morvane.js")
        old = r.getheader("ETag")
        path = os.path.join(self.folder, "morvane.js")
        os.utime(path, ns=(time.time_ns() + 10**9, time.time_ns() + 10**9))
        try:
            r, body = self.get("/morvane.js", {"Accept-Encoding": "gzip", "If-None-Match": old})
            self.assertEqual((r.status, r.getheader("Content-Encoding"), body), (200, None, self.files["morvane.js"]))
        finally:
            packed = os.path.join(self.folder, "morvane.js.gz")
            os.utime(packed, ns=(time.time_ns() + 2 * 10**9, time.time_ns() + 2 * 10**9))

    def test_files_named_by_content_are_kept(self):
        for path, cache in [("/morvane.0123456789abcdef.data", "public, max-age=31536000, immutable"),
                            ("/index.html", "no-cache"), ("/morvane.wasm", "no-cache")]:
            with self.subTest(path=path):
                r, _ = self.get(path)
                self.assertEqual((r.status, r.getheader("Cache-Control")), (200, cache))

    def test_head_has_no_body(self):
        r, body = self.get("/morvane.wasm", method="HEAD")
        self.assertEqual((r.status, body, int(r.getheader("Content-Length"))), (200, b"", BIG))

    def test_idle_and_slow_connections_neither_stop_it_nor_grow_it(self):
        # Many connections that send nothing, and slow readers of the big file.
        idle = [socket.create_connection(("127.0.0.1", self.port)) for _ in range(300)]
        slow = []
        for _ in range(THREADS - 1):
            s = socket.create_connection(("127.0.0.1", self.port))
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            s.sendall(b"GET /morvane.wasm HTTP/1.0\r\n\r\n")
            s.recv(1024)
            slow.append(s)
        try:
            time.sleep(0.5)
            pid = self.server.pid
            self.assertLessEqual(status_of(pid, "Threads"), THREADS + 2)
            # Streamed: slow downloads of a 24 MiB file hold pieces, not the file.
            self.assertLess(status_of(pid, "VmRSS"), 60 * 1024)
            # The silent ones hold no thread: the page is served beside them.
            r, body = self.get("/index.html")
            self.assertEqual((r.status, body), (200, self.files["index.html"]))
            self.assertEqual(self.server.poll(), None)
            # After the timeout the server has closed them.
            time.sleep(3)
            idle[0].settimeout(5)
            self.assertEqual(idle[0].recv(16), b"")
        finally:
            for s in idle + slow:
                s.close()


if __name__ == "__main__":
    unittest.main()
