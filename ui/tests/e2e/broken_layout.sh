#!/usr/bin/env bash
# The program built with a broken layout (BrokenLayout.dfm), on a real X server: the fault goes
# to standard error in one line, a message box titled with the program's name waits on the
# screen, and the program ends with status 1 once the box is dismissed.
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/xsession.sh"
scratch=$(mktemp -d)
trap 'stop_x_session; rm -rf "$scratch"' EXIT

require_tools Xvfb xdotool python3
expected=$(PYTHONPATH="$here/.." python3 -c 'import systest; print(systest.BROKEN_LAYOUT_FAULT)')

start_x_server || exit 1
export XDG_RUNTIME_DIR="$scratch/runtime"  # so that the toolkit has nothing to say of its own
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program" 2>"$scratch/errors" &
PROGRAM_PID=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n1)
[ -n "$box" ] || fail "no message box appeared"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended before the box was dismissed"
[ "$(xdotool getwindowname "$box")" = "$(basename "$program")" ] || fail "box title '$(xdotool getwindowname "$box")'"

# Return dismisses the box, as its one button has the focus.
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_program_end
[ "$PROGRAM_STATUS" -eq 1 ] || fail "exit status $PROGRAM_STATUS"
[ "$(cat "$scratch/errors")" = "$expected" ] || fail "standard error: $(cat "$scratch/errors")"
echo "broken layout: a message box, '$expected' on standard error, exit status 1"
