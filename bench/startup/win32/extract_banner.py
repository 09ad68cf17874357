"""Writes the banner bitmap that the layout holds (Image1's Picture.Data) as a BMP file.

    extract_banner.py LAYOUT.dfm OUT.bmp
"""
import re
import sys

layout, out = sys.argv[1:]
text = open(layout, encoding="ascii").read()
match = re.search(r"object Image1: TImage.*?Picture\.Data = \{([0-9A-Fa-f\s]*)\}", text, re.S)
if not match:
    sys.exit(f"{layout}: no Picture.Data in Image1")
data = bytes.fromhex("".join(match.group(1).split()))
# The stored picture is its class name (a length-prefixed string) and the bitmap's size, then
# the BMP file itself.
name_length = data[0]
if data[1:1 + name_length] != b"TBitmap":
    sys.exit(f"{layout}: Image1 holds no TBitmap")
size = int.from_bytes(data[1 + name_length:5 + name_length], "little")
bmp = data[5 + name_length:]
if len(bmp) != size or bmp[:2] != b"BM":
    sys.exit(f"{layout}: Image1's bitmap is {len(bmp)} bytes, not the {size} it announces")
open(out, "wb").write(bmp)
