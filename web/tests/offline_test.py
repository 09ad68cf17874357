#!/usr/bin/env python3
"""offline.py on a small site: the single file it writes holds everything the page loads, and
whatever it cannot carry into one file, or cannot read, stops it with a message naming it."""
import base64
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

OFFLINE = Path(__file__).resolve().parent.parent / "offline.py"

INDEX = """<!DOCTYPE html>
<html>
<head>
<link rel="icon" href="icon.svg" type="image/svg+xml">
<link rel="manifest" href="manifest.webmanifest">
<link rel="preload" href="Project1.wasm" as="fetch" crossorigin>
<link rel="stylesheet" href="fonts.css">
<script>var Module = {};</script>
<script src="Project1.js" async onerror="failed()"></script>
</head>
<body>
<p id="status">…</p>
</body>
</html>
"""
FILES = {
    "index.html": INDEX.encode(),
    "fonts.css": b'@font-face { font-family: "A"; src: url("fonts/A.woff2") format("woff2"); }\n',
    "fonts/A.woff2": b"wOF2 font",
    "icon.svg": b"<svg/>",
    "Project1.js": b"run(Module.wasmBinary);",
    "Project1.wasm": b"\0asm\1\0\0\0",
}


def run(*args):
    return subprocess.run([sys.executable, str(OFFLINE), *map(str, args)], capture_output=True, text=True)


class SingleFile(unittest.TestCase):
    def site(self, changes={}):
        """The small site with `changes` (name: bytes, or None to leave the file out)."""
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, data in {**FILES, **changes}.items():
            if data is not None:
                (folder / name).parent.mkdir(parents=True, exist_ok=True)
                (folder / name).write_bytes(data)
        return folder

    def test_holds_everything_the_page_loads(self):
        site = self.site()
        result = run("single", site, site / "one.html")
        self.assertEqual(result.returncode, 0, result.stderr)
        page = (site / "one.html").read_text()
        self.assertIsNone(re.search(r'\b(src|href)="(?!data:)', page))
        self.assertNotIn("manifest", page)
        self.assertNotIn("preload", page)
        self.assertIn(base64.b64encode(FILES["fonts/A.woff2"]).decode(), page)
        self.assertIn(base64.b64encode(FILES["icon.svg"]).decode(), page)
        # The program's code comes before the program, both after the page's elements.
        code = page.index(base64.b64encode(FILES["Project1.wasm"]).decode())
        program = page.index("run(Module.wasmBinary);")
        self.assertLess(page.index('<p id="status">'), code)
        self.assertLess(code, program)
        self.assertLess(program, page.index("</body>"))

    def test_takes_the_fonts_into_a_style_sheet_the_page_carries_itself(self):
        inline = '<style>\n' + FILES["fonts.css"].decode() + '</style>'
        site = self.site({"index.html": INDEX.replace('<link rel="stylesheet" href="fonts.css">', inline).encode()})
        result = run("single", site, site / "one.html")
        self.assertEqual(result.returncode, 0, result.stderr)
        page = (site / "one.html").read_text()
        self.assertNotIn('url("fonts/', page)
        self.assertIn(base64.b64encode(FILES["fonts/A.woff2"]).decode(), page)

    def test_stops_at_what_it_cannot_carry_or_read(self):
        cases = [
            ("a link of another kind", {"index.html": INDEX.replace('rel="manifest"', 'rel="next"').encode()},
             "a link to keep out of one file"),
            ("a style sheet that loads a picture", {"fonts.css": b'body { background: url("b.png"); }'},
             "a url() that is not a font"),
            ("a program that ends a script", {"Project1.js": b"x = '</script>';"}, "contains </script"),
            ("no program", {"index.html": re.sub(r"<script src.*</script>\n", "", INDEX).encode()},
             "no program script"),
            ("a missing font", {"fonts/A.woff2": None}, "A.woff2: No such file"),
            ("a page that is not UTF-8", {"index.html": b"\xff" + INDEX.encode()}, "not UTF-8"),
        ]
        for name, changes, message in cases:
            with self.subTest(name):
                site = self.site(changes)
                result = run("single", site, site / "one.html")
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertNotIn("Traceback", result.stderr)
                self.assertFalse((site / "one.html").exists())


class Worker(unittest.TestCase):
    def test_version_follows_the_files_contents(self):
        with tempfile.TemporaryDirectory() as folder:
            site = Path(folder)
            (site / "a.txt").write_text("one")
            template = site / "sw.js"
            template.write_text("const version = '@VERSION@'; const files = @FILES@;")
            versions = []
            for text in ["one", "one", "two"]:
                (site / "a.txt").write_text(text)
                result = run("worker", template, site, site / "out.js", "a.txt")
                self.assertEqual(result.returncode, 0, result.stderr)
                written = (site / "out.js").read_text()
                self.assertIn('const files = ["./", "a.txt"];', written)
                versions.append(re.search(r"version = '([0-9a-f]{16})'", written).group(1))
            self.assertEqual(versions[0], versions[1])
            self.assertNotEqual(versions[1], versions[2])
            result = run("worker", template, site, site / "out.js", "a.txt", "gone.txt")
            self.assertEqual(result.returncode, 1)
            self.assertIn("gone.txt: No such file", result.stderr)


if __name__ == "__main__":
    unittest.main()
