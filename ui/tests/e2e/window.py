"""The running program as a screen reader and a camera see it: its controls found on the
accessibility bus by role and name, their actions and texts, and the pixels of the X screen."""
import ctypes
import ctypes.util
import sys

import pyatspi

import layout
from systest import wait_until

PROGRAM = "Project1"
_stored = layout.components()
_names = _stored["accessibleNames"]
CAPTION = _stored["Form1"]["Caption"]
BASES = _stored["RadioGroup1"]["Items.Strings"]
UPPER = [_names[f"Edit{i}"] for i in (1, 2, 3, 4)]
LOWER = [_names[f"Edit{i}"] for i in (5, 6, 7, 8)]
# The answer boxes in the order of the sum's digits, the carry out last.
ANSWER = [_names[f"Edit{i}"] for i in (9, 10, 11, 12, 16)]
BUTTON = _names["Button1"]


def application(timeout=20.0):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == PROGRAM:
                return app
        return None
    app = wait_until(find, timeout)
    if app is None:
        sys.exit(f"{PROGRAM} did not appear on the accessibility bus")
    return app


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    sys.exit(f"no {pyatspi.Role(role)} named {name!r} on the accessibility bus")


def extents(node):
    """Place and size on the screen: x, y, width, height."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def text(node):
    return node.queryText().getText(0, -1)


def has_state(node, state):
    return node.getState().contains(state)


def do_action(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        sys.exit(f"{node.name!r} offers the actions {names}, not {action!r}")
    actions.doAction(names.index(action))


class Screen:
    """The X screen's pixels, read with XGetImage."""

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                    ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                    ("bits_per_pixel", ctypes.c_int)]

    def __init__(self):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(Screen.XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("cannot open the X display")

    def grab(self, x, y, width, height):
        """The rectangle's pixels as rows of 0xRRGGBB values."""
        image = self.x11.XGetImage(self.display, self.x11.XDefaultRootWindow(self.display),
                                   x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            sys.exit(f"XGetImage failed for {width}x{height} at {x},{y}")
        info = image.contents
        if info.bits_per_pixel != 32:
            sys.exit(f"a screen of {info.bits_per_pixel} bits per pixel")
        data = ctypes.string_at(info.data, info.bytes_per_line * height)
        rows = []
        for row in range(height):
            line = data[row * info.bytes_per_line:]
            rows.append([int.from_bytes(line[4 * col:4 * col + 3], "little") for col in range(width)])
        self.x11.XFree(info.data)
        self.x11.XFree(image)
        return rows

    def pixel(self, x, y):
        return self.grab(x, y, 1, 1)[0][0]
