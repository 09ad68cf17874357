"""A screen reader's user at work: the controls found by role and name, bases selected by the
items' own action, answers written through the editable-text interface and the check button
pressed by its action, and one digit pasted with a line break after it. After every step the
base on show is the selected base, and the grading empties exactly the wrong boxes."""
import os
import subprocess

import pyatspi

from systest import check, digits, finish, right_answer, wait_until
from window import ANSWER, BASES, BUTTON, LOWER, UPPER, application, do_action, find, has_state, text

app = application()
items = [find(app, pyatspi.ROLE_RADIO_BUTTON, name) for name in BASES]
upper = [find(app, pyatspi.ROLE_TEXT, name) for name in UPPER]
lower = [find(app, pyatspi.ROLE_TEXT, name) for name in LOWER]
answer = [find(app, pyatspi.ROLE_TEXT, name) for name in ANSWER]
button = find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON)


def problem():
    return [text(box) for box in upper + lower]


def selected():
    return [i for i, item in enumerate(items) if has_state(item, pyatspi.STATE_CHECKED)]


def shows_base(base, ordered=True):
    """Every digit on show lies below the base; a problem drawn on a change of base also has an
    upper leading digit not smaller than the lower one."""
    texts = problem()
    ok = all(t == "" or (len(t) == 1 and t.isdigit() and int(t) < base) for t in texts)
    return ok and (not ordered or digits(texts)[0] >= digits(texts)[4])


def write(box, value):
    box.queryEditableText().setTextContents(value)
    wait_until(lambda: text(box) == value, 2)


def press_check():
    before = [text(box) for box in answer] + problem()
    do_action(button, "Press")
    return wait_until(lambda: [text(box) for box in answer] + problem() != before, 3)


# The window is the active one, as the learner's is.
subprocess.run(["xdotool", "windowfocus", "--sync", os.environ["WINDOW"]], check=True)

check(selected() == [3], f"at start the checked items are {selected()}, not päťková alone")
check(shows_base(5), f"at start the problem {problem()} is not one of base 5")

# Each base through the item's own toggle action: a new problem of that base at once, the answer
# boxes untouched, and the item the one checked.
write(answer[0], "1")
for index in (0, 8, 6, 1, 3):
    base = index + 2
    before = problem()
    do_action(items[index], "Toggle")
    check(wait_until(lambda: selected() == [index], 3), f"{BASES[index]} is not the one checked item: {selected()}")
    check(wait_until(lambda: shows_base(base), 3), f"after {BASES[index]} the problem {problem()} is not of base {base}")
    check(text(answer[0]) == "1", f"selecting {BASES[index]} changed an answer box to {text(answer[0])!r}")
    if base == 2:  # a base-2 problem may repeat by chance; a changed problem proves the event
        continue
    # A new problem is drawn: of eight digits, all the same again by chance at most 1 in 10^4.
    check(problem() != before, f"selecting {BASES[index]} drew no new problem ({before})")

# The toggle action on the selected item changes nothing.
before = problem()
do_action(items[3], "Toggle")
wait_until(lambda: False, 0.5)
check(problem() == before, "toggling the selected item drew a new problem")

# The newly selected item is the group's tab stop: from the first problem box Shift+Tab goes
# back to it.
do_action(items[7], "Toggle")
wait_until(lambda: selected() == [7], 3)
do_action(upper[0], "SetFocus")
check(wait_until(lambda: has_state(upper[0], pyatspi.STATE_FOCUSED), 3), "the first problem box took no focus")
subprocess.run(["xdotool", "key", "shift+Tab"], check=True)
check(wait_until(lambda: has_state(items[7], pyatspi.STATE_FOCUSED), 3),
      "Shift+Tab from the first problem box does not land on the selected item deviatková")

# Grading in the selected base (9): one wrong digit is emptied and nothing else changes.
base = 9
check(shows_base(base), f"the problem {problem()} is not of base {base}")
right = right_answer(problem()[:4], problem()[4:], base)
wrong = list(right)
wrong[2] = str((int(right[2]) + 1) % base)
for box, value in zip(answer, wrong):
    write(box, value)
# The units digit pasted from the clipboard with a line break and more after it: only what comes
# before the break stays in the box.
write(answer[3], "")
subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=f"{right[3]}\n7\n".encode(), check=True)
do_action(answer[3], "SetFocus")
wait_until(lambda: has_state(answer[3], pyatspi.STATE_FOCUSED), 3)
subprocess.run(["xdotool", "key", "ctrl+v"], check=True)
check(wait_until(lambda: text(answer[3]) == right[3], 3), f"the pasted units digit shows as {text(answer[3])!r}")
shown = problem()
check(press_check(), "the check button's press action changed nothing")
expected = list(right)
expected[2] = ""
check([text(box) for box in answer] == expected,
      f"after a check with the third digit wrong the answer boxes show {[text(b) for b in answer]}, not {expected}")
check(problem() == shown, "a wrong answer changed the problem")

# Mending it: every answer box empties and a new problem of the same base comes.
write(answer[2], right[2])
check(press_check(), "the check button's press action changed nothing")
check(wait_until(lambda: [text(box) for box in answer] == [""] * 5, 3),
      f"after a right answer the answer boxes show {[text(b) for b in answer]}")
check(shows_base(base, ordered=False), f"the next problem {problem()} is not of base {base}")

# Read-only problem boxes refuse text from the bus as they refuse typing.
shown = problem()
try:
    upper[3].queryEditableText().setTextContents("7")
except NotImplementedError:
    pass
wait_until(lambda: False, 0.3)
check(problem() == shown, "a problem box took text written over the accessibility bus")

finish("accessibility bus drive")
