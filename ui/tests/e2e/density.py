"""The window on a screen of higher density (Xft.dpi 120 or 144, given as the first argument):
the window font grows by the ratio of the densities; as the height of "0" in it is no longer the
layout's TextHeight, every control's place, size and font grow by the ratio of that height to
TextHeight, each value rounded on its own; the window stays at its place and its client area
grows by the same ratio; the banner's pixels are the stored bitmap's, unscaled."""
import os
import subprocess
import sys

import pyatspi

import layout
from systest import check, finish, scaled, wait_until
from window import CAPTION, Screen, application, descendants, extents, find

dpi = int(sys.argv[1])
# The window font, -11 at 96 dpi, becomes -14 at 120 and -17 at 144; the height of "0" in the
# sans face that stands in for it is then 16 and 20 pixels.
TEXT_HEIGHT = {120: 16, 144: 20}[dpi]
stored = layout.components()
form = stored["Form1"]


def scale(value):
    return scaled(value, TEXT_HEIGHT, form["TextHeight"])


ROLES = {"TEdit": pyatspi.ROLE_TEXT, "TButton": pyatspi.ROLE_PUSH_BUTTON, "TRadioGroup": pyatspi.ROLE_PANEL,
         "TImage": pyatspi.ROLE_IMAGE}
controls = [(ROLES[values["class"]], layout.accessible_name(name), layout.bounds(name))
            for name, values in stored.items() if values.get("class") in ROLES]
# Labels keep the place and size their layout gives, and scale like every control.
labels = [(layout.accessible_name(name), layout.bounds(name))
          for name, values in stored.items() if values.get("class") == "TLabel"]

app = application()
window = find(app, pyatspi.ROLE_FILLER, CAPTION)
geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", os.environ["WINDOW"]],
                          check=True, capture_output=True, text=True).stdout
place = dict(line.split("=") for line in geometry.split())
left, top = int(place["X"]), int(place["Y"])
check((left, top) == (form["Left"], form["Top"]), f"the window is at {left},{top}, not at {form['Left']},{form['Top']}")
frame = stored["assumedFrame"]
client = (scale(form["Width"] - frame["left"] - frame["right"]), scale(form["Height"] - frame["top"] - frame["bottom"]))
size = (int(place["WIDTH"]), int(place["HEIGHT"]))
check(size == client, f"the client area is {size}, not {client}")

for role, name, (x, y, width, height) in controls:
    want = (left + scale(x), top + scale(y), scale(width), scale(height))
    got = extents(find(app, role, name))
    check(got == want, f"{name}: at {got}, not {want}")

for name, (x, y, width, height) in labels:
    node = next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_LABEL and n.name == name), None)
    if not check(node is not None, f"no label {name!r}"):
        continue
    want = (left + scale(x), top + scale(y), scale(width), scale(height))
    check(extents(node) == want, f"label {name!r}: at {extents(node)}, not {want}")


def digest(rows):
    """The 32-bit FNV-1a hash of each pixel's red, green and blue bytes, rows from the top, as
    layout_json gives it of the stored picture."""
    value = 2166136261
    for row in rows:
        for pixel in row:
            for shift in (16, 8, 0):
                value = ((value ^ ((pixel >> shift) & 0xFF)) * 16777619) & 0xFFFFFFFF
    return value


banner = stored["Image1"]
x, y, _, _ = extents(find(app, pyatspi.ROLE_IMAGE, layout.accessible_name("Image1")))
screen = Screen()


def shown_digest():
    return digest(screen.grab(x, y, banner["Picture.Width"], banner["Picture.Height"]))


check(wait_until(lambda: shown_digest() == banner["Picture.Digest"], 3),
      f"the banner's {banner['Picture.Width']}x{banner['Picture.Height']} pixels on the screen are not the stored "
      f"bitmap's (digest {shown_digest()}, stored {banner['Picture.Digest']})")

finish(f"density {dpi}")
