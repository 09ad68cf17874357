"""What reaches the screen beyond places and sizes: the boxes' classic sunken border and the base
selector's etched frame, the focus cue from the first key on, and what the desktop learns about
the window (its class, its desktop entry and its icon)."""
import os
import subprocess

import pyatspi

import layout
from systest import check, finish, wait_until
from window import BASES, UPPER, ANSWER, Screen, application, extents, find, has_state, text

SHADOW, DARK_SHADOW, LIGHT, HIGHLIGHT, WHITE = 0xA0A0A0, 0x696969, 0xE3E3E3, 0xFFFFFF, 0xFFFFFF

app = application()
screen = Screen()
window = os.environ["WINDOW"]


def edge_faults(name, with_text):
    """The box's two-pixel sunken edge: shadow and dark shadow above and to the left, highlight
    and light below and to the right; white inside, and the text at the left."""
    x, y, w, h = extents(find(app, pyatspi.ROLE_TEXT, name))
    rows = screen.grab(x, y, w, h)
    faults = []
    expect = [((2, 0, w - 2, 1), SHADOW), ((0, 2, 1, h - 2), SHADOW),
              ((2, 1, w - 3, 2), DARK_SHADOW), ((1, 2, 2, h - 3), DARK_SHADOW),
              ((0, h - 1, w, h), HIGHLIGHT), ((w - 1, 0, w, h), HIGHLIGHT),
              ((2, h - 2, w - 1, h - 1), LIGHT), ((w - 2, 2, w - 1, h - 2), LIGHT),
              ((20, 2, w - 2, h - 2), WHITE)]  # right of the one digit, no ink
    for (left, top, right, bottom), color in expect:
        for row in range(top, bottom):
            for col in range(left, right):
                if rows[row][col] != color:
                    faults.append(f"{col},{row} is {rows[row][col]:06X}, not {color:06X}")
    ink = [rows[row][col] for row in range(2, h - 2) for col in range(2, 20) if rows[row][col] != WHITE]
    if with_text and not ink:
        faults.append("no text at the left")
    return faults


wait_until(lambda: not edge_faults(UPPER[3], True), 3)  # the first frame
for name, with_text in ((UPPER[3], True), (ANSWER[3], False)):  # the units digit always shows
    faults = edge_faults(name, with_text)
    check(not faults, f"{name}: {len(faults)} border pixels wrong, first {faults[:3]}")

# The group's etched frame: a shadow line with a highlight line inside and to the right of it,
# the top one through the middle of the caption's line.
x, y, w, h = extents(find(app, pyatspi.ROLE_PANEL, layout.accessible_name("RadioGroup1")))
frame = {"left": [(x, y + 100, SHADOW), (x + 1, y + 100, HIGHLIGHT)],
         "right": [(x + w - 2, y + 100, SHADOW), (x + w - 1, y + 100, HIGHLIGHT)],
         "bottom": [(x + 60, y + h - 2, SHADOW), (x + 60, y + h - 1, HIGHLIGHT)],
         "top": [(x + 110, y + 6, SHADOW), (x + 110, y + 7, HIGHLIGHT)]}
for side, pixels in frame.items():
    got = [screen.pixel(px, py) for px, py, _ in pixels]
    check(got == [c for _, _, c in pixels], f"the group frame's {side} edge shows {[f'{c:06X}' for c in got]}")

# The focus starts on the selected item without a cue; the first key pressed, even one that
# does nothing, shows it.
subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
item = find(app, pyatspi.ROLE_RADIO_BUTTON, BASES[3])
check(wait_until(lambda: has_state(item, pyatspi.STATE_FOCUSED), 3), "päťková does not have the focus at start")
before = screen.grab(*extents(item))
problem = [text(find(app, pyatspi.ROLE_TEXT, name)) for name in UPPER]
subprocess.run(["xdotool", "key", "shift"], check=True)
check(wait_until(lambda: screen.grab(*extents(item)) != before, 3), "no focus cue on päťková after a key")
check(has_state(item, pyatspi.STATE_CHECKED) and [text(find(app, pyatspi.ROLE_TEXT, n)) for n in UPPER] == problem,
      "the key changed the selection or the problem")


def window_property(name):
    return subprocess.run(["xprop", "-id", window, name], check=True, capture_output=True, text=True).stdout


check(window_property("WM_CLASS").strip() == 'WM_CLASS(STRING) = "Project1", "Project1"',
      f"the window class is {window_property('WM_CLASS').strip()}")
icon = window_property("_NET_WM_ICON")
check("Icon (48 x 48)" in icon, f"the window has no 48x48 icon: {icon[:80]!r}")

finish("look and desktop integration")
