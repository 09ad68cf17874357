#!/usr/bin/env bash
# The program on a screen whose Xft.dpi no screen has (100000): it takes the densest screens
# have (480), says so in one line on standard error, and shows the window exactly as on a
# screen of Xft.dpi 480, frames and scroll bars of the toolkit included, never one of
# thousands of pixels a side.
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/xsession.sh"
scratch=$(mktemp -d)
trap 'stop_x_session; rm -rf "$scratch"' EXIT

require_tools Xvfb xdotool xrdb python3
export XDG_RUNTIME_DIR="$scratch/runtime"  # so that the toolkit has nothing to say of its own
mkdir -m 700 "$XDG_RUNTIME_DIR"

# window_at <dpi>: the window's size on a screen of that Xft.dpi; its standard error in
# $scratch/errors-<dpi>.
window_at() {
  local dpi=$1 errors="$scratch/errors-$1"
  start_x_server || fail "Xvfb did not start"
  printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -merge
  "$program" 2>"$errors" &
  PROGRAM_PID=$!
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n1)
  [ -n "$WINDOW" ] || fail "at Xft.dpi $dpi the window did not appear: $(cat "$errors")"
  xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '
  stop_x_session
  PROGRAM_PID= X_SERVER_PID=
}

densest=$(window_at 480)
absurd=$(window_at 100000)
[ ! -s "$scratch/errors-480" ] || fail "at Xft.dpi 480, standard error: $(cat "$scratch/errors-480")"
note=$(PYTHONPATH="$here/.." python3 -c 'import systest; print(systest.density_note(100000, 480))')
[ "$(cat "$scratch/errors-100000")" = "$note" ] || fail "standard error: $(cat "$scratch/errors-100000")"
[ "$absurd" = "$densest" ] || fail "at Xft.dpi 100000 the window is $absurd, at 480 $densest"
echo "Xft.dpi 100000: the note, and the window as at 480 ($densest)"
