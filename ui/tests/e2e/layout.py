"""Values of the window's stored layout, ui/Unit1.dfm, as the stored-layout parser reads it, and
what the layer and the window's unit make of it (layout_json, named by LAYOUT_JSON): the one
source of the places, sizes and names the tests expect."""
import functools
import json
import os
import subprocess


@functools.cache
def components():
    """{component name: {property: value}} for the form and each control it holds, and the
    layer's facts beside them (accessibleNames, assumedFrame, ...)."""
    output = subprocess.run([os.environ["LAYOUT_JSON"], os.environ["UNIT1_DFM"]], check=True,
                            capture_output=True, text=True).stdout
    return json.loads(output)


def bounds(name):
    """Left, top, width and height of a component, as stored."""
    stored = components()[name]
    return tuple(stored[key] for key in ("Left", "Top", "Width", "Height"))


def accessible_name(name):
    """The name a screen reader hears for a component: the window's own, else a label's caption."""
    return components()["accessibleNames"].get(name) or components()[name]["Caption"]
