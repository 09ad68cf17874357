"""The window on a screen of higher density (Xft.dpi 120 or 144, given as the first argument):
the window font grows by the ratio of the densities; as the height of "0" in it is no longer 13,
every control's place, size and font grow by the ratio of that height to 13, each value rounded
on its own; the window stays at its place and its client area grows by the same ratio; the
banner's pixels are the stored bitmap's, unscaled."""
import os
import pathlib
import subprocess
import sys

import pyatspi

import layout
from window import (ANSWER, CAPTION, LOWER, UPPER, Screen, application, check, descendants, extents,
                    find,
                    finish, wait_until)

dpi = int(sys.argv[1])
# The window font, -11 at 96 dpi, becomes -14 at 120 and -17 at 144; the height of "0" in the
# sans face that stands in for it is then 16 and 20 pixels.
TEXT_HEIGHT = {120: 16, 144: 20}[dpi]


def scaled(value):
    """value * TEXT_HEIGHT / 13, halves rounded away from zero."""
    product = value * TEXT_HEIGHT
    quotient, remainder = divmod(abs(product), 13)
    return (quotient + (2 * remainder >= 13)) * (1 if product >= 0 else -1)


# Place and size at 96 dpi, by accessible name.
edits = {name: (336 + 40 * i, top, 33, 28)
         for top, names in ((120, UPPER), (160, LOWER), (216, ANSWER[:4])) for i, name in enumerate(names)}
edits[ANSWER[4]] = (296, 216, 33, 28)
controls = [(pyatspi.ROLE_TEXT, name, box) for name, box in edits.items()]
controls += [(pyatspi.ROLE_PUSH_BUTTON, "Skontroluj", (336, 288, 153, 33)),
             (pyatspi.ROLE_PANEL, "Číselná sústava", (32, 72, 121, 321)),
             (pyatspi.ROLE_IMAGE, "Určte súčet čísel zapísaných v zvolenej pozičnej číselnej sústave.",
              (16, 8, 529, 49))]
# Labels keep the place and size their layout gives, and scale like every control.
labels = [("plus", layout.bounds("Label1")), ("čiara pod sčítancami", layout.bounds("Label2")),
          ("Autori:", layout.bounds("Label3"))]

app = application()
window = find(app, pyatspi.ROLE_FILLER, CAPTION)
geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", os.environ["WINDOW"]],
                          check=True, capture_output=True, text=True).stdout
place = dict(line.split("=") for line in geometry.split())
left, top = int(place["X"]), int(place["Y"])
check((left, top) == (192, 114), f"the window is at {left},{top}, not at 192,114")
size = (int(place["WIDTH"]), int(place["HEIGHT"]))
check(size == (scaled(564), scaled(453)), f"the client area is {size}, not {(scaled(564), scaled(453))}")

for role, name, (x, y, width, height) in controls:
    want = (left + scaled(x), top + scaled(y), scaled(width), scaled(height))
    got = extents(find(app, role, name))
    check(got == want, f"{name}: at {got}, not {want}")

for name, (x, y, width, height) in labels:
    node = next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith(name)),
                None)
    if not check(node is not None, f"no label {name!r}"):
        continue
    want = (left + scaled(x), top + scaled(y), scaled(width), scaled(height))
    check(extents(node) == want, f"label {name!r}: at {extents(node)}, not {want}")


def stored_banner():
    """The banner bitmap inside the window's stored layout: rows of 0xRRGGBB."""
    layout = (pathlib.Path(__file__).parent / "../../Unit1.dfm").read_text(encoding="latin-1")
    start = layout.index("Picture.Data = {") + len("Picture.Data = {")
    data = bytes.fromhex("".join(layout[start:layout.index("}", start)].split()))
    bmp = data[len(b"\x07TBitmap") + 4:]
    offset = int.from_bytes(bmp[10:14], "little")
    width = int.from_bytes(bmp[18:22], "little", signed=True)
    height = int.from_bytes(bmp[22:26], "little", signed=True)
    assert int.from_bytes(bmp[28:30], "little") == 24, "the banner is stored with 24 bits per pixel"
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for row in range(abs(height)):
        line = bmp[offset + (abs(height) - 1 - row if height > 0 else row) * stride:]
        rows.append([int.from_bytes(line[3 * x:3 * x + 3], "little") for x in range(width)])
    return rows


banner = stored_banner()
x, y, _, _ = extents(find(app, pyatspi.ROLE_IMAGE, controls[-1][1]))
screen = Screen()


def differing():
    shown = screen.grab(x, y, 529, 49)
    return sum(a != b for want_row, got_row in zip(banner[:49], shown) for a, b in zip(want_row, got_row))


check(wait_until(lambda: differing() == 0, 3), f"{differing()} of the banner's 529x49 pixels on the screen differ from the stored bitmap")

finish(f"density {dpi}")
