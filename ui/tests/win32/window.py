"""The Windows program under Wine on a private X server, as a user and a screen reader meet it.

No window manager runs: Wine then keeps the window where the program puts it and draws nothing
around it that could move it, and SendInput reaches the active window without a manager's focus
rules. win_probe.exe, one process inside Wine for each start of the program, reads the window
with the Win32 API and MSAA and types, clicks and resizes. The program starts three times: at 96, 120 and 144
pixels per inch (the registry's HKCU\\Control Panel\\Desktop LogPixels, which Wine 8 reads at
each process's start).

What the window should be comes from its one source, as layout_json prints it: the layout it
reads from Unit1.dfm, and the window's accessible names and the layer's assumed window frame from
their own tables.
"""
import argparse
import contextlib
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from systest import check, digits, finish, right_answer, scaled, wait_until

SOURCE = pathlib.Path(__file__).resolve().parents[3]


def windows_path(path):
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


class XServer:
    """Xvfb on a free display number."""

    def __init__(self, screen="1280x1024x24"):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen,
                                         "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        if not number:
            sys.exit("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Probe:
    """win_probe.exe: one command a line, one JSON answer a line."""

    def __init__(self, path, env):
        self.process = subprocess.Popen(["wine", path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env,
                                        text=True, encoding="utf-8")

    def __call__(self, command):
        if os.environ.get("WINDOW_TEST_TRACE"):
            print(f"{time.monotonic():.2f} probe: {command}", file=sys.stderr, flush=True)
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            sys.exit(f"win_probe ended at {command!r}")
        answer = json.loads(line)
        if isinstance(answer, dict) and "error" in answer:
            sys.exit(f"win_probe: {command!r}: {answer['error']}")
        return answer

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=20)


class Window:
    """The program's window as the probe shows it, its controls by component name."""

    def __init__(self, probe, layout, names):
        self.probe, self.layout, self.names = probe, layout, names
        self.identify()

    def identify(self):
        """Finds each component's control: by accessible name, a radio item by its text, a label
        by its caption. Names go through COM, slowly, so once a start: the handles stay."""
        items = self.layout["RadioGroup1"]["Items.Strings"]
        labels = {self.layout[n]["Caption"]: n for n in self.layout if n.startswith("Label")}
        component_of = {name: component for component, name in self.names.items()}
        self.components = {}
        self.accessible = {}
        for control in self.probe("dump names")["controls"]:
            if not control["visible"]:
                continue
            component = component_of.get(control["name"])
            if control["class"].lower() == "button" and control.get("kind") == 9 and control["text"] in items:
                component = f"RadioGroup1.Items[{items.index(control['text'])}]"
            elif component is None and control["class"].lower() == "static":
                component = labels.get(control["text"])
            if component and component not in self.accessible:
                self.components[control["hwnd"]] = component
                self.accessible[component] = control["name"]

    def controls(self, names=None):
        """{component name: control}, the radio items as "RadioGroup1.Items[i]": all or those named."""
        if names is None:
            shown = self.probe("dump")["controls"]
        else:
            handles = {component: hwnd for hwnd, component in self.components.items()}
            shown = self.probe("describe " + " ".join(str(handles[n]) for n in names if n in handles))["controls"]
        return {self.components[c["hwnd"]]: c for c in shown if c["hwnd"] in self.components}

    def focused(self):
        return self.components.get(self.probe("focus")["focus"])

    def texts(self, names):
        controls = self.controls(names)
        return [controls[n]["text"] if n in controls else None for n in names]

    def selected(self):
        items = [f"RadioGroup1.Items[{i}]" for i in range(9)]
        controls = self.controls(items)
        return [i for i, item in enumerate(items) if controls.get(item, {}).get("checked")]

    def click(self, name):
        controls = self.controls([name])
        x, y, w, h = controls[name]["rect"]
        self.probe(f"click {x + w // 2} {y + h // 2}")


UPPER = [f"Edit{i}" for i in (1, 2, 3, 4)]
LOWER = [f"Edit{i}" for i in (5, 6, 7, 8)]
ANSWER = [f"Edit{i}" for i in (9, 10, 11, 12, 16)]  # the sum's digits, the carry out last


def shows_base(window, base):
    texts = window.texts(UPPER + LOWER)
    return all(t == "" or (t and len(t) == 1 and t.isdigit() and int(t) < base) for t in texts)


def write(window, name, value):
    """Empties a box with the keyboard and types value into it."""
    window.click(name)
    window.probe("keys end " + " ".join(["backspace"] * len(window.texts([name])[0])))
    if value:
        window.probe("type " + value)
    check(wait_until(lambda: window.texts([name]) == [value]), f"{name} shows {window.texts([name])}, not {value!r}")


def start_program(args, env, probe, layout):
    program = subprocess.Popen(["wine", args.program], env=env, stdout=subprocess.DEVNULL, stderr=None)
    probe("attach " + layout["Form1"]["Caption"])
    return program


def close_program(probe, program, what):
    probe("close")
    try:
        status = program.wait(timeout=20)
    except subprocess.TimeoutExpired:
        program.kill()
        status = "still running"
    check(status == 0, f"{what}: closing the window ended the program with {status}")


def geometry_checks(window, layout, density, text_height):
    """Place and size of the window and of every control, scaled by the layer's rule."""
    form = layout["Form1"]
    designed = form["TextHeight"]

    def scale(value):
        return scaled(value, text_height, designed)

    shown = window.probe("window")
    check(shown["caption"] == form["Caption"], f"the window's caption is {shown['caption']!r}")
    # An ordinary resizable window: caption, system menu, sizing frame, minimise and maximise.
    frame_style = 0x00C00000 | 0x00080000 | 0x00040000 | 0x00020000 | 0x00010000
    check(shown["style"] & frame_style == frame_style, f"the window's style {shown['style']:#x} lacks {frame_style:#x}")
    check(shown["dpi"] == density, f"the screen's density is {shown['dpi']}, not {density}")
    check(tuple(shown["rect"][:2]) == (form["Left"], form["Top"]),
          f"at {density} dpi the window is at {shown['rect'][:2]}, not {form['Left']},{form['Top']}")
    frame = layout["assumedFrame"]
    want = [scale(form["Width"] - frame["left"] - frame["right"]),
            scale(form["Height"] - frame["top"] - frame["bottom"])]
    check(shown["client"][2:] == want, f"at {density} dpi the client area is {shown['client'][2:]}, not {want}")
    check(not shown["hscroll"] and not shown["vscroll"], f"at {density} dpi the window shows scroll bars at start")
    check(not shown["iconic"] and not shown["zoomed"], "the window is not shown in its normal state")

    controls = window.controls()
    for name, stored in layout.items():
        if name == "Form1" or "Left" not in stored:
            continue
        want = [scale(stored[key]) for key in ("Left", "Top", "Width", "Height")]
        if check(name in controls, f"no visible control for {name} (by accessible name or caption)"):
            check(controls[name]["rect"] == want, f"at {density} dpi {name} is at {controls[name]['rect']}, not {want}")
    group = controls.get("RadioGroup1")
    items = [controls.get(f"RadioGroup1.Items[{i}]") for i in range(9)]
    if check(group and all(items), f"the radio group's nine items are not all there at {density} dpi"):
        gx, gy, gw, gh = group["rect"]
        for i, item in enumerate(items):
            x, y, w, h = item["rect"]
            check(gx <= x and x + w <= gx + gw and gy <= y and y + h <= gy + gh,
                  f"item {i} at {item['rect']} lies outside its group at {group['rect']}")
            if i:
                px, py, pw, ph = items[i - 1]["rect"]
                check(x == px and (w, h) == (pw, ph) and y == py + ph,
                      f"item {i} at {item['rect']} does not stand right under item {i - 1} at {items[i - 1]['rect']}")

    if "Image1" in controls:  # else reported above
        ox, oy = shown["origin"]
        x, y, _, _ = controls["Image1"]["rect"]
        command = f"banner {windows_path(SOURCE / 'ui/Unit1.dfm')} {ox + x} {oy + y}"
        wait_until(lambda: window.probe(command)["differing"] == 0)  # the first paint
        result = window.probe(command)
        check(result["differing"] == 0,
              f"at {density} dpi {result['differing']} of the banner's {result['compared']} pixels differ from the "
              f"stored bitmap, first (x, y, shown, stored) {result['first']}")


def behaviour_checks(window, layout, names):
    """Start state, focus, tab walk, arrows, typing, checks, Enter, Space, Escape and scroll bars."""
    controls = window.controls()
    start_index = layout["RadioGroup1"]["ItemIndex"]
    base = start_index + 2

    # Start: the stored item selected, a problem of its base with the leading digits in order,
    # the answer boxes empty, the focus on the selected item, the read-only boxes read-only.
    check(window.selected() == [start_index], f"at start the checked items are {window.selected()}")
    check(shows_base(window, base), f"the first problem {window.texts(UPPER + LOWER)} is not of base {base}")
    first = digits(window.texts(UPPER + LOWER))
    check(first[0] >= first[4], f"the first problem's upper leading digit is smaller: {first}")
    check(window.texts(ANSWER) == [""] * 5, f"at start the answer boxes show {window.texts(ANSWER)}")
    selected_item = f"RadioGroup1.Items[{start_index}]"
    check(wait_until(lambda: window.focused() == selected_item),
          f"the first focus is on {window.focused()}, not the selected item")
    for name in UPPER + LOWER + ANSWER:
        readonly = controls.get(name, {}).get("readonly")
        check(readonly == layout[name].get("ReadOnly", False), f"{name} is {'' if readonly else 'not '}read-only")

    # Accessible names through MSAA: each control the unit names carries its name (labels were
    # found by their captions, the rest by these names), and each radio item is named by its text.
    for name in names:
        check(window.accessible.get(name) == names[name],
              f"{name}'s accessible name through MSAA is {window.accessible.get(name)!r}, not {names[name]!r}")
    for i, text in enumerate(layout["RadioGroup1"]["Items.Strings"]):
        name = window.accessible.get(f"RadioGroup1.Items[{i}]")
        check(name == text, f"radio item {i}'s accessible name is {name!r}, not {text!r}")

    # Slovak text typed as Unicode arrives whole in an answer box (it is graded as 0 later).
    slovak = "ľščťžýáíéúäôňĽŠČŤŽ"
    write(window, "Edit16", slovak)

    # The tab walk both ways, from the selected item through the tab order and round again; a box
    # entered with the keyboard has its whole text selected.
    chain = [selected_item] + sorted((n for n, c in layout.items() if "TabOrder" in c and n != "RadioGroup1"),
                                     key=lambda n: layout[n]["TabOrder"])
    window.click(selected_item)
    check(wait_until(lambda: window.focused() == selected_item), "a click on the selected item does not focus it")
    walk = []
    for _ in chain:
        previous = walk[-1] if walk else selected_item
        window.probe("keys tab")
        wait_until(lambda: window.focused() != previous, 2)
        walk.append(window.focused())
        box = window.controls([walk[-1]] if walk[-1] else []).get(walk[-1], {})
        if "selection" in box:
            check(box["selection"] == [0, len(box["text"])],
                  f"Tab into {walk[-1]} selects {box['selection']} of {box['text']!r}, not all")
    check(walk == chain[1:] + chain[:1], f"Tab walks {walk}, not {chain[1:] + chain[:1]}")
    back = []
    for _ in chain:
        previous = back[-1] if back else selected_item
        window.probe("keys shift+tab")
        wait_until(lambda: window.focused() != previous, 2)
        back.append(window.focused())
    check(back == list(reversed(chain)), f"Shift+Tab walks {back}, not {list(reversed(chain))}")

    # Read-only boxes refuse typing, ASCII and Slovak, and deleting.
    for name in ("Edit1", "Edit4", "Edit8"):
        before = window.texts([name])
        window.click(name)
        window.probe("keys backspace 7")
        window.probe("type š")
        time.sleep(0.2)
        check(window.texts([name]) == before, f"{name} took typing: {before} became {window.texts([name])}")

    # The arrows in the group: next and previous item with wrap; each draws a problem of its base.
    window.click(selected_item)
    index = start_index
    for key, step in [("down", 1), ("right", 1), ("up", -1), ("left", -1)] + [("down", 1)] * 5 + [("down", 1),
                                                                                                     ("up", -1),
                                                                                                     ("right", 1),
                                                                                                     ("left", -1)]:
        index = (index + step) % 9
        window.probe("keys " + key)
        check(wait_until(lambda: window.selected() == [index]), f"{key} selects {window.selected()}, not item {index}")
        check(wait_until(lambda: shows_base(window, index + 2)),
              f"after {key} to item {index} the problem {window.texts(UPPER + LOWER)} is not of base {index + 2}")
        ordered = digits(window.texts(UPPER + LOWER))
        check(ordered[0] >= ordered[4], f"after {key} the upper leading digit is smaller: {ordered}")
        check(window.focused() == f"RadioGroup1.Items[{index}]", f"after {key} the focus is on {window.focused()}")
    # A click on an item selects it at once; a click on the selected item draws nothing new.
    for index in (0, 0, 8):
        item = f"RadioGroup1.Items[{index}]"
        before = window.texts(UPPER + LOWER)
        was_selected = window.selected() == [index]
        window.click(item)
        check(wait_until(lambda: window.selected() == [index]), f"a click on {item} selects {window.selected()}")
        check(wait_until(lambda: shows_base(window, index + 2)),
              f"after a click on {item} the problem {window.texts(UPPER + LOWER)} is not of base {index + 2}")
        if was_selected:
            time.sleep(0.3)
            check(window.texts(UPPER + LOWER) == before, f"a click on the selected {item} drew a new problem")
    check(window.texts(["Edit16"]) == [slovak], f"changing the base changed an answer box: {window.texts(['Edit16'])}")
    base = index + 2

    # A wrong check empties exactly the wrong box; the problem stays. Enter and Escape in a box
    # start no check; Enter and Space on the button do; Escape there does not.
    right = right_answer(window.texts(UPPER), window.texts(LOWER), base)
    wrong = list(right)
    wrong[0] = str((int(right[0]) + 1) % base)
    for name, value in zip(ANSWER, wrong):
        write(window, name, value)
    # The units digit pasted with a line break and more after it: only what comes before stays.
    write(window, "Edit12", "")
    window.probe(f"clipboard {wrong[3]}\\n7\\n")
    window.probe("keys ctrl+v")
    check(wait_until(lambda: window.texts(["Edit12"]) == [wrong[3]]),
          f"the pasted units digit shows as {window.texts(['Edit12'])}, not {wrong[3]!r}")
    problem = window.texts(UPPER + LOWER)
    for name in ("Edit9", "Edit12"):
        window.click(name)
        window.probe("keys enter escape")
        time.sleep(0.3)
        check(window.texts(ANSWER) == wrong, f"Enter or Escape in {name} started a check: {window.texts(ANSWER)}")
    for key in ("escape", "enter", "space", "click"):
        if key == "click":
            window.click("Button1")
        else:
            window.click("Edit12")
            window.probe("keys tab")  # from the units box to the button, as the tab order goes
            check(wait_until(lambda: window.focused() == "Button1"), f"Tab from Edit12 lands on {window.focused()}")
            window.probe("keys " + key)
        expected = [""] + wrong[1:] if key != "escape" else wrong
        check(wait_until(lambda: window.texts(ANSWER) == expected, 2 if key != "escape" else 0.5),
              f"{key} on the button: the answer boxes show {window.texts(ANSWER)}, not {expected}")
        check(window.texts(UPPER + LOWER) == problem, f"{key} on the button changed the problem")
        write(window, "Edit9", wrong[0])

    # Mending the wrong box: every answer box empties, a new problem of the same base comes.
    write(window, "Edit9", right[0])
    window.click("Button1")
    check(wait_until(lambda: window.texts(ANSWER) == [""] * 5),
          f"after a right check the answer boxes show {window.texts(ANSWER)}")
    check(shows_base(window, base), f"the next problem {window.texts(UPPER + LOWER)} is not of base {base}")

    # Scroll bars exactly when the area inside the frame is narrower or lower than the controls.
    stored = [c for n, c in layout.items() if n != "Form1" and "Left" in c]
    width = max(c["Left"] + c["Width"] for c in stored)
    height = max(c["Top"] + c["Height"] for c in stored)
    for w, h, want in ((width, height, (False, False)), (width - 1, height + 150, (True, False)),
                       (width + 150, height - 1, (False, True)), (width + 150, height + 150, (False, False))):
        window.probe(f"resize {w} {h}")

        def bars():
            shown = window.probe("window")
            return shown["hscroll"], shown["vscroll"]
        check(wait_until(lambda: bars() == want), f"inside the frame {w}x{h}: scroll bars (h, v) {bars()}, not {want}")


# Wine's output goes to files, never pipes: a Wine program may leave the services it starts
# holding its output, and a pipe would then never end.
def wine_quietly(command, env, check=False):
    subprocess.run(["wine"] + command, env=env, check=check, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run_layout_json(layout_json, env):
    with tempfile.TemporaryFile("w+", encoding="utf-8") as output:
        subprocess.run(["wine", layout_json, windows_path(SOURCE / "ui/Unit1.dfm")], env=env, check=True, stdout=output)
        output.seek(0)
        return json.load(output)


DESKTOP = r"HKCU\Control Panel\Desktop"


@contextlib.contextmanager
def wine_session(prefix, screen="1280x1024x24"):
    """The environment of Wine in the screen tests' prefix (with a screen: the other tests' has
    none), made once and kept, on a private X server of this size, or on none for screen=None.
    The prefix's server is stopped first, so that one started here serves this display; the
    density is the default again at the end."""
    prefix = pathlib.Path(prefix)
    subprocess.run(["bash", str(SOURCE / "scripts/wine-prefix.sh"), str(prefix)], check=True,
                   stdout=subprocess.DEVNULL)
    x_server = XServer(screen) if screen else None
    env = dict(os.environ, WINEPREFIX=str(prefix), WINEDEBUG="-all", LANG="sk_SK.UTF-8")  # code page 1250
    env.pop("LC_ALL", None)
    env.pop("DISPLAY", None)
    if x_server:
        env["DISPLAY"] = x_server.display
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    try:
        yield env
    finally:
        if x_server:
            wine_quietly(["reg", "delete", DESKTOP, "/v", "LogPixels", "/f"], env)
        subprocess.run(["wineserver", "-k"], env=env)
        if x_server:
            x_server.stop()


def set_density(density, env):
    """The registry's density, which Wine 8 reads at each process's start; None: the default."""
    if density is None:
        wine_quietly(["reg", "delete", DESKTOP, "/v", "LogPixels", "/f"], env)
    else:
        wine_quietly(["reg", "add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(density), "/f"], env,
                     check=True)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--program", "--probe", "--layout-json", "--prefix"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    probe = None
    with wine_session(args.prefix) as env:
        try:
            layout = run_layout_json(args.layout_json, env)
            names = layout["accessibleNames"]
            for density in (96, 120, 144):
                set_density(None if density == 96 else density, env)
                # The probe too starts anew: a process keeps the density it started with.
                probe = Probe(args.probe, env)
                program = start_program(args, env, probe, layout)
                window = Window(probe, layout, names)
                form = layout["Form1"]
                text_height = form["TextHeight"]
                if density != form["PixelsPerInch"]:
                    font_height = scaled(form["Font.Height"], density, form["PixelsPerInch"])
                    text_height = probe(f"textheight {form['Font.Name']} {font_height}")["height"]
                geometry_checks(window, layout, density, text_height)
                entry = pathlib.Path(args.program).stem
                check(wait_until(lambda: window.probe("window")["entryShown"]),
                      f"the task bar entry is not shown: {window.probe('window')}")
                check(window.probe("window")["entry"] == entry, f"the task bar entry is not named {entry!r}")
                if density == 96:
                    behaviour_checks(window, layout, names)
                close_program(probe, program, f"{density} dpi")
                probe.stop()
                probe = None
        finally:
            if probe:
                probe.stop()
    finish("the window under Wine")


if __name__ == "__main__":
    main()
