"""What the system tests of the window share, on the desktop (e2e/) and under Wine (win32/):
expectations that record a failure and go on, polling, the oracle of the right answer and the
layer's rounding when it scales to another density."""
import sys
import time

failures = []


def check(condition, message):
    """Records a failed expectation and goes on, so that one run shows every fault."""
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr, flush=True)
    return condition


def finish(name):
    """Ends the test: with status 1 and the count of failed expectations, if any."""
    if failures:
        sys.exit(f"{name}: {len(failures)} expectation(s) failed")
    print(f"{name}: passed")


def wait_until(condition, timeout=5.0):
    """Polls until condition() is true, and gives its last value; the program answers in its own
    time."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def digits(texts):
    """The digits of box texts, an empty box (or any other text, which a check has reported) as 0."""
    return [int(t) if t and len(t) == 1 and t.isdigit() else 0 for t in texts]


def right_answer(upper, lower, base):
    """The column sum of the two numbers' box texts in base, in the order of the answer boxes:
    the sum's four digits, then the carry out of the first column."""
    top, bottom = digits(upper), digits(lower)
    carry, sums = 0, [0] * 4
    for column in (3, 2, 1, 0):
        carry, sums[column] = divmod(top[column] + bottom[column] + carry, base)
    return [str(d) for d in sums] + [str(carry)]


def scaled(value, numerator, denominator):
    """value * numerator / denominator, halves away from zero, as the layer's MulDiv."""
    product = value * numerator
    quotient, remainder = divmod(abs(product), denominator)
    return (quotient + (2 * remainder >= denominator)) * (1 if product >= 0 else -1)


# Expectations the desktop's tests and those under Wine share, of what no table of the program holds.

# The line the program built with e2e/BrokenLayout.dfm, which lacks the controls, gives as its fault.
BROKEN_LAYOUT_FAULT = "Form1.RadioGroup1: no such component in the layout"

# The items of an edit box's context menu under a Slovak locale, as the toolkit translates them.
SLOVAK_EDIT_MENU = ("Späť", "Vystrihnúť", "Kopírovať", "Vložiť", "Odstrániť", "Vybrať všetko")


def density_note(reported, densest):
    """The note on standard error when the screen reports a density beyond those screens have."""
    return (f"The screen's density of {reported} pixels per inch is beyond what screens have; "
            f"the window is laid out for {densest}.")
