#!/usr/bin/env python3
"""Writes the window's banner as a PNG: the bitmap of Image1 in a text form (.dfm), for the
hand-written comparison page. Usage: banner.py FORM.dfm OUT.png"""
import re
import struct
import sys
import zlib


def picture_data(form_text):
    """The bytes of Image1's Picture.Data: the hex lines between the braces."""
    match = re.search(r"object Image1: TImage.*?Picture\.Data = \{(.*?)\}", form_text, re.S)
    if not match:
        sys.exit("banner.py: no Picture.Data in Image1")
    return bytes.fromhex("".join(match.group(1).split()))


def bitmap_rows(data):
    """Rows of (r, g, b) from the top: the picture is a class name, a size, then a BMP file."""
    name_length = data[0]
    if data[1:1 + name_length] != b"TBitmap":
        sys.exit("banner.py: the picture is not a TBitmap")
    bmp = data[1 + name_length + 4:]
    pixels_at, = struct.unpack_from("<I", bmp, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", bmp, 18)
    if bits != 24:
        sys.exit(f"banner.py: {bits} bits per pixel, expected 24")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for row in range(abs(height)):
        start = pixels_at + row * stride
        rows.append([(bmp[start + 3 * x + 2], bmp[start + 3 * x + 1], bmp[start + 3 * x]) for x in range(width)])
    return rows if height < 0 else rows[::-1]


def png(rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    width, height = len(rows[0]), len(rows)
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="latin-1") as form:
        rows = bitmap_rows(picture_data(form.read()))
    with open(sys.argv[2], "wb") as out:
        out.write(png(rows))
