"""The Windows program under Wine where the desktop's tests look at it outside its daily use: a
layout it cannot build, a density no screen has, no screen at all, and an edit box's context
menu in Slovak. Each check is one ctest test:

    screens.py CHECK --program EXE --probe EXE --layout-json EXE --prefix DIR

in the prefix and the way of the window's test (window.py), whose helpers it uses. What is
expected comes from where the desktop's tests take it, or from its one source in the code.
"""
import argparse
import pathlib
import socket
import subprocess
import sys
import tempfile
import time

from systest import BROKEN_LAYOUT_FAULT, SLOVAK_EDIT_MENU, check, density_note, finish, wait_until
from window import ANSWER, Probe, Window, close_program, run_layout_json, set_density, wine_session

class Started:
    """A program under Wine, its standard error kept in a file."""

    def __init__(self, program, env):
        self.errors = tempfile.TemporaryFile("w+", encoding="utf-8")
        self.process = subprocess.Popen(["wine", program], env=env, stdout=subprocess.DEVNULL, stderr=self.errors)

    def wait(self, timeout=20):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return "still running"

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()


def broken_layout(args, env):
    """The program built with BrokenLayout.dfm shows the fault in a message box titled with its
    name, the layer's Slovak line above the desktop test's line, and ends with status 1 once the
    box is dismissed with Enter; the same line goes to standard error."""
    message = BROKEN_LAYOUT_FAULT
    heading = run_layout_json(args.layout_json, env)["messages"]["cannotCreateWindow"]
    probe = Probe(args.probe, env)
    program = Started(args.program, env)
    box = probe("box")
    check(box["title"] == pathlib.Path(args.program).stem, f"the box's title is {box['title']!r}")
    check(box["texts"] == [f"{heading}\n\n{message}"], f"the box says {box['texts']}")
    check(len(box["buttons"]) == 1, f"the box's buttons are {box['buttons']}")
    check(program.process.poll() is None, "the program ended before the box was dismissed")
    probe("activate")
    probe("keys enter")
    status = program.wait()
    check(status == 1, f"dismissed, the box left the program ending with {status}")
    check(program.stderr() == message + "\n", f"standard error: {program.stderr()!r}")
    probe.stop()


def window_at(args, env, layout, density):
    """The window at a registry density: its client area, its controls' classes and places in
    creation order, and what the program wrote on standard error."""
    set_density(density, env)
    probe = Probe(args.probe, env)  # it takes the density at its start too
    program = Started(args.program, env)
    probe("attach " + layout["Form1"]["Caption"])
    shown = probe("window")
    controls = [(c["class"], c["rect"]) for c in probe("dump")["controls"] if c["visible"]]
    close_program(probe, program.process, f"{density} dpi")
    probe.stop()
    return shown, controls, program.stderr()


def absurd_density(args, env):
    """A registry density beyond those screens have: the program takes the densest the layer
    allows, says so in the desktop's words, and shows the window as at that density."""
    layout = run_layout_json(args.layout_json, env)
    densest = layout["densityLimits"]["highest"]
    absurd = 1000  # where Wine still draws a frame smaller than its screen
    at_densest, controls_densest, errors_densest = window_at(args, env, layout, densest)
    at_absurd, controls_absurd, errors_absurd = window_at(args, env, layout, absurd)
    note = density_note(absurd, densest)
    check(errors_densest == "", f"at {densest} dpi, standard error: {errors_densest!r}")
    check(errors_absurd == note + "\n", f"at {absurd} dpi, standard error: {errors_absurd!r}")
    check(at_absurd["dpi"] == absurd, f"the screen's density is {at_absurd['dpi']}, not {absurd}")
    check(at_absurd["client"] == at_densest["client"],
          f"the client area at {absurd} dpi is {at_absurd['client']}, at {densest} {at_densest['client']}")
    check(controls_absurd == controls_densest,
          f"the controls at {absurd} dpi are {controls_absurd}, at {densest} {controls_densest}")


def no_window(args, env):
    """Without a display, or with one that does not answer, Wine's X11 driver cannot start: the
    program says so in one line and ends with status 1, at once."""
    display = free_display()
    for setting, line in ((None, "Cannot open a window: no display is set (DISPLAY)"),
                          (display, f'Cannot open a window: the X display "{display}" does not answer')):
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)  # no desktop left from before
        started = time.monotonic()
        program = Started(args.program, dict(env, DISPLAY=setting) if setting else env)
        status = program.wait(timeout=30)
        what = f"DISPLAY={setting}" if setting else "no DISPLAY"
        check(status == 1, f"{what}: exit status {status}, standard error {program.stderr()!r}")
        check(program.stderr() == line + "\n", f"{what}: standard error {program.stderr()!r}")
        print(f"{what}: {program.stderr().strip()!r}, status {status}, {time.monotonic() - started:.1f} s")


def free_display():
    """An X display over TCP that nobody answers."""
    for number in range(4000, 4100):
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", 6000 + number)) != 0:
                return f"127.0.0.1:{number}"
    sys.exit("no free X display from 127.0.0.1:4000 to :4099")


# Items of the desktop's Slovak menu that Wine 8's Slovak edit menu lacks, and what it shows in
# their place: its translation leaves Copy and Delete in English and names Select All otherwise.
WINE_IN_PLACE_OF = {"Kopírovať": "Copy", "Odstrániť": "Delete", "Vybrať všetko": "Označiť všetko"}


def context_menu(args, env):
    """A right click in the first answer box opens the system's own menu of the edit box in the
    Slovak the desktop's test expects, as far as Wine has it."""
    layout = run_layout_json(args.layout_json, env)
    probe = Probe(args.probe, env)
    program = Started(args.program, env)
    probe("attach " + layout["Form1"]["Caption"])
    box = ANSWER[0]
    x, y, w, h = Window(probe, layout, layout["accessibleNames"]).controls([box])[box]["rect"]
    probe(f"click {x + w // 2} {y + h // 2} right")
    items = wait_until(lambda: [item.replace("&", "") for item in probe("menu")["items"]])
    print(f"the menu: {items}")
    for item in SLOVAK_EDIT_MENU:
        check(item in items or WINE_IN_PLACE_OF.get(item) in items, f"no menu item {item!r} in {items}")
    probe("keys escape")
    check(wait_until(lambda: probe("menu")["items"] == []), "Escape left the menu open")
    close_program(probe, program.process, "after the menu")
    probe.stop()


CHECKS = {"broken_layout": broken_layout, "absurd_density": absurd_density, "no_window": no_window,
          "context_menu": context_menu}
# A window at 480 dpi is some 2700 by 2300 pixels.
SCREENS = {"absurd_density": "3200x2800x24", "no_window": None}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=CHECKS)
    for option in ("--program", "--probe", "--layout-json", "--prefix"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    with wine_session(args.prefix, SCREENS.get(args.check, "1280x1024x24")) as env:
        CHECKS[args.check](args, env)
    finish(f"{args.check} under Wine")


if __name__ == "__main__":
    main()
