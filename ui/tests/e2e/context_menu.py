"""An edit box's context menu speaks the user's language: under LANG=sk_SK.UTF-8 its items are
the toolkit's own Slovak texts, as a screen reader reads them when the menu shows."""
import subprocess

import pyatspi
from gi.repository import GLib

from systest import SLOVAK_EDIT_MENU, check, finish
from window import ANSWER, application, descendants, extents

app = application()
x, y, w, h = extents(next(n for n in descendants(app) if n.name == ANSWER[0]))
menus = []  # each popup menu shown


def shown(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
        menus.append(event.source)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)
    return False  # once


# A popup menu is not part of the window's tree: a screen reader learns of it from the event
# that it is shown, which the test listens for while it opens the menu.
pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
GLib.timeout_add(200, xdotool, "mousemove", str(x + w // 2), str(y + h // 2), "click", "3")
GLib.timeout_add(2000, lambda: pyatspi.Registry.stop() or False)
pyatspi.Registry.start()

items = [item.name for item in menus[-1]] if menus else []
for wanted in SLOVAK_EDIT_MENU:
    check(any(item.startswith(wanted) for item in items), f"no menu item {wanted!r} in {items}")
xdotool("key", "Escape")

finish("context menu in Slovak")
