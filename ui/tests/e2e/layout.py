"""Values of the window's stored layout, ui/Unit1.dfm, read from its text form: the one source of
the places and sizes the tests expect."""
import pathlib
import re

LAYOUT = pathlib.Path(__file__).resolve().parent.parent.parent / "Unit1.dfm"


def integers():
    """{component name: {property: integer}} for the form and each control it holds."""
    values = {}
    path = []
    for line in LAYOUT.read_text(encoding="latin-1").splitlines():
        line = line.strip()
        if match := re.fullmatch(r"object (\w+): \w+", line):
            path.append(match[1])
            values[match[1]] = {}
        elif line == "end":
            path.pop()
        elif path and (match := re.fullmatch(r"([\w.]+) = (-?\d+)", line)):
            values[path[-1]][match[1]] = int(match[2])
    return values


def bounds(name):
    """Left, top, width and height of a component, as stored."""
    stored = integers()[name]
    return tuple(stored[key] for key in ("Left", "Top", "Width", "Height"))
