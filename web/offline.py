#!/usr/bin/env python3
"""Writes the files that let the drill page work without a server or a network:
  offline.py manifest TEMPLATE COLOUR_FILE OUT    the app manifest, in the window's colour
  offline.py worker TEMPLATE SITE OUT FILE...     the service worker that keeps the FILEs of SITE
  offline.py single SITE OUT                      SITE's index.html as one file, all it loads inside
Stops with a message on anything it does not expect, rather than write a page that fails later."""
import base64
import hashlib
import json
import re
import sys
from pathlib import Path


def fail(message):
    sys.exit(f"offline.py: {message}")


def read_bytes(path):
    try:
        return Path(path).read_bytes()
    except OSError as error:
        fail(f"{path}: {error.strerror}")


def read_text(path):
    try:
        return read_bytes(path).decode("utf-8")
    except UnicodeDecodeError as error:
        fail(f"{path}: not UTF-8 ({error.reason})")


def write_manifest(template, colour_file, out):
    colour = read_text(colour_file).strip()
    if not re.fullmatch(r"#[0-9a-f]{6}", colour):
        fail(f"{colour_file}: not a colour: {colour!r}")
    Path(out).write_text(read_text(template).replace("@FORM_COLOUR@", colour), encoding="utf-8")


def write_worker(template, site, out, files):
    """The worker's version is a hash of the files it keeps (names and contents) and of itself,
    so that any change to the page makes a new worker, which the browser then installs."""
    text = read_text(template)
    digest = hashlib.sha256(text.encode())
    for name in files:
        digest.update(name.encode() + b"\0" + read_bytes(Path(site) / name))
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./", *files]))
    Path(out).write_text(text, encoding="utf-8")


def data_url(path, kind):
    return f"data:{kind};base64,{base64.b64encode(read_bytes(path)).decode()}"


def inline_script(text, name):
    # An inline script ends at the first "</script"; the program must not contain one.
    if re.search(r"</script", text, re.I):
        fail(f"{name} contains </script and cannot be put inline")
    return f"<script>\n{text}\n</script>"


def write_single(site, out):
    """index.html with its style sheet, fonts, icon and program inside: no manifest and no
    preloads (a file has nothing to fetch), and the program's scripts at the end of the body,
    where they run once the page's elements are there, as the loaded ones do."""
    site = Path(site)
    page = read_text(site / "index.html")
    scripts = []

    def link(match):
        tag = match.group(0)
        rel = re.search(r'rel="([^"]+)"', tag)
        href = re.search(r'href="([^"]+)"', tag)
        if not rel or not href:
            fail(f"index.html: a link without rel or href: {tag}")
        if rel.group(1) in ("preload", "manifest"):
            return ""
        if rel.group(1) == "icon":
            return f'<link rel="icon" href="{data_url(site / href.group(1), "image/svg+xml")}">'
        if rel.group(1) == "stylesheet":
            return f"<style>\n{with_fonts_inside(read_text(site / href.group(1)), href.group(1))}</style>"
        fail(f"index.html: a link to keep out of one file: {tag}")

    def with_fonts_inside(css, name):
        css = re.sub(r'url\("([^"]+\.woff2)"\)', lambda font: f'url("{data_url(site / font.group(1), "font/woff2")}")', css)
        if re.search(r'url\((?!"data:)', css):
            fail(f"{name}: a url() that is not a font")
        return css

    def style(match):
        return match.group(1) + with_fonts_inside(match.group(2), "index.html's style") + match.group(3)

    def script(match):
        name = match.group(1)
        program = read_text(site / name)
        wasm = site / (Path(name).stem + ".wasm")
        if wasm.is_file():
            # The loader takes the program's code from Module.wasmBinary instead of fetching it.
            scripts.append("<script>\nModule.wasmBinary = Uint8Array.from(atob('"
                           + base64.b64encode(read_bytes(wasm)).decode()
                           + "'), (c) => c.charCodeAt(0));\n</script>")
        scripts.append(inline_script(program, name))
        return ""

    page, links = re.subn(r"<link [^>]*>\n?", link, page)
    # The page may carry its style sheet in itself already (the served page does).
    page = re.sub(r"(<style[^>]*>)(.*?)(</style>)", style, page, flags=re.S)
    page, loaded = re.subn(r'<script src="([^"]+)"[^>]*></script>\n?', script, page)
    if not loaded:
        fail("index.html: no program script to put inline")
    if re.search(r'\b(src|href)="(?!data:)', page):
        fail("index.html: a file it loads is left out")
    if page.count("</body>") != 1:
        fail("index.html: no end of the body")
    page = page.replace("</body>", "\n".join(scripts) + "\n</body>")
    Path(out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    command, args = (sys.argv[1], sys.argv[2:]) if len(sys.argv) > 1 else ("", [])
    if command == "manifest" and len(args) == 3:
        write_manifest(*args)
    elif command == "worker" and len(args) >= 4:
        write_worker(args[0], args[1], args[2], args[3:])
    elif command == "single" and len(args) == 2:
        write_single(*args)
    else:
        sys.exit(__doc__)
