"""The labels and the scroll bars of the window at 96 dpi, as the screen shows them. Each label
sits at the place and has the size its stored layout gives; its text's ink lies inside that box,
and the rule line's ink reaches the end of its box (at least 212 of its 216 pixels). The scroll
bars appear exactly when the client area is narrower than the controls' right edge (the banner's)
or lower than their bottom edge (the credit line's)."""
import os
import subprocess

import pyatspi

import layout
from systest import check, finish, wait_until
from window import Screen, application, descendants, extents

window_id = os.environ["WINDOW"]
MARGIN = 3  # pixels around a label's box that only the window's ground may show
RULE_REACH = 212  # of the rule line's 216 pixels, from its left end


def client_geometry():
    """Place and size of the client area on the screen (no window manager runs here)."""
    shown = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window_id],
                           check=True, capture_output=True, text=True).stdout
    place = dict(line.split("=") for line in shown.split())
    return int(place["X"]), int(place["Y"]), int(place["WIDTH"]), int(place["HEIGHT"])


app = application()
left, top, _, _ = client_geometry()
stored = layout.components()
screen = Screen()
ground = screen.pixel(left + 2, top + 2)  # the form's color, left of the banner

for component in ("Label1", "Label2", "Label3"):
    accessible = layout.accessible_name(component)
    x, y, width, height = layout.bounds(component)
    node = next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_LABEL and n.name == accessible), None)
    if not check(node is not None, f"no label {accessible!r}"):
        continue
    want = (left + x, top + y, width, height)
    check(extents(node) == want, f"{component}: at {extents(node)}, not {want} as stored")

    # The box with a margin around it, as the screen shows it: ink is what is not the ground.
    pixels = screen.grab(left + x - MARGIN, top + y - MARGIN, width + 2 * MARGIN, height + 2 * MARGIN)
    ink = [(col - MARGIN, row - MARGIN) for row, line in enumerate(pixels) for col, pixel in enumerate(line)
           if pixel != ground]
    outside = [(cx, cy) for cx, cy in ink if not (0 <= cx < width and 0 <= cy < height)]
    check(ink, f"{component}: no ink in its box")
    check(not outside, f"{component}: ink outside its {width}x{height} box at {outside[:5]}")
    if component == "Label2" and ink:
        right = max(cx for cx, _ in ink if 0 <= cx < width)
        check(right + 1 >= RULE_REACH, f"the rule line's ink ends {right + 1} pixels from its left, short of {RULE_REACH}")

# The scroll bars at the boundary: the controls' extent, from the layout.
controls = [values for name, values in stored.items() if name != "Form1" and "Left" in values]
extent_width = max(c["Left"] + c["Width"] for c in controls)
extent_height = max(c["Top"] + c["Height"] for c in controls)


def scroll_bars():
    """The orientations of the scroll bars the window shows: 'horizontal', 'vertical'."""
    shown = set()
    for node in descendants(app):
        if node.getRole() == pyatspi.ROLE_SCROLL_BAR and node.getState().contains(pyatspi.STATE_SHOWING):
            _, _, width, height = extents(node)
            if width > 0 and height > 0:
                shown.add("horizontal" if width > height else "vertical")
    return shown


roomy_width, roomy_height = extent_width + 150, extent_height + 150
for width, height, want in ((extent_width, extent_height, set()),
                            (extent_width - 1, roomy_height, {"horizontal"}),
                            (roomy_width, extent_height - 1, {"vertical"}),
                            (roomy_width, roomy_height, set())):
    subprocess.run(["xdotool", "windowsize", window_id, str(width), str(height)], check=True)
    check(wait_until(lambda: client_geometry()[2:] == (width, height), 3), f"the window did not take {width}x{height}")
    check(wait_until(lambda: scroll_bars() == want, 3),
          f"client area {width}x{height}: scroll bars {sorted(scroll_bars())}, not {sorted(want)}")

finish("labels and scroll bars")
