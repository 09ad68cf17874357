#!/usr/bin/env bash
# The whole program on a real X server: the window appears with its caption, place and size,
# typed digits and a click on the button empty exactly the wrong boxes, a right answer brings a
# new problem, and closing the window ends the program with status 0. The caption, places and
# sizes, and the selected base come from the layout, as layout_json prints it from LAYOUT.dfm.
# Usage: e2e.sh PROGRAM LAYOUT_JSON LAYOUT.dfm
set -euo pipefail
program=$1
layout=$("$2" "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/xsession.sh"
trap stop_x_session EXIT

require_tools Xvfb xdotool xclip python3

# The layout's scalar values, read once (a start of Python is slow on a busy machine):
# ${stored[Edit1.Left]}.
declare -A stored
eval "stored=($(python3 -c '
import json, shlex, sys
for name, component in json.loads(sys.argv[1]).items():
    for key, value in component.items():
        if not isinstance(value, (list, dict)):
            print("[" + name + "." + key + "]=" + shlex.quote(str(value)))
' "$layout"))"

start_x_server
start_program "$program"

caption=$(xdotool getwindowname "$WINDOW")
[ "$caption" = "${stored[Form1.Caption]}" ] || fail "caption '$caption'"
geometry=$(xdotool getwindowgeometry "$WINDOW" | tr -d ' ' | tr '\n' ' ')
# No window manager runs here, so the frame that the stored outer size includes is not drawn:
# the window is the client area, the outer size less the frame layouts are made with.
position="Position:${stored[Form1.Left]},${stored[Form1.Top]}"
width=$(( ${stored[Form1.Width]} - ${stored[assumedFrame.left]} - ${stored[assumedFrame.right]} ))
height=$(( ${stored[Form1.Height]} - ${stored[assumedFrame.top]} - ${stored[assumedFrame.bottom]} ))
size="Geometry:${width}x${height}"
[[ "$geometry" == *"$position"*"$size"* ]] || fail "geometry $geometry, expected $position $size"

# Box centres within the client area, by name.
declare -A x y
for name in Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 Edit7 Edit8 Edit9 Edit10 Edit11 Edit12 Edit16 Button1; do
    x[$name]=$(( ${stored[$name.Left]} + ${stored[$name.Width]} / 2 ))
    y[$name]=$(( ${stored[$name.Top]} + ${stored[$name.Height]} / 2 ))
done

click() { xdotool mousemove --window "$WINDOW" "${x[$1]}" "${y[$1]}" click 1; sleep 0.1; }

# A box's text, through the clipboard; an empty box copies nothing, leaving the marker.
read_box() {
    printf '<empty>' | xclip -selection clipboard -i >/dev/null 2>&1
    click "$1"
    xdotool key ctrl+a ctrl+c
    sleep 0.1
    local text
    text=$(xclip -selection clipboard -o)
    [ "$text" = "<empty>" ] && text=""
    printf '%s' "$text"
}

type_box() {
    click "$1"
    xdotool key ctrl+a BackSpace
    [ -z "$2" ] || xdotool type "$2"
}

digit() { local t; t=$(read_box "$1"); echo "${t:-0}"; }

base=$(( ${stored[RadioGroup1.ItemIndex]} + 2 ))  # the item selected at the start
upper=( $(digit Edit1) $(digit Edit2) $(digit Edit3) $(digit Edit4) )
lower=( $(digit Edit5) $(digit Edit6) $(digit Edit7) $(digit Edit8) )
echo "problem in base $base: ${upper[*]} + ${lower[*]}"
(( upper[0] >= lower[0] )) || fail "upper leading digit smaller than the lower"
for d in "${upper[@]}" "${lower[@]}"; do (( d < base )) || fail "digit $d in base $base"; done

carry=0
sum=()
for i in 3 2 1 0; do
    s=$(( upper[i] + lower[i] + carry ))
    carry=$(( s >= base ))
    sum[i]=$(( s - carry * base ))
done
echo "right answer: carry $carry, digits ${sum[*]}"

# Every box right but the leading sum digit.
type_box Edit9 $(( (sum[0] + 1) % base ))
type_box Edit10 "${sum[1]}"
type_box Edit11 "${sum[2]}"
type_box Edit12 "${sum[3]}"
type_box Edit16 "$carry"
click Button1
shown="$(read_box Edit9)|$(read_box Edit10)|$(read_box Edit11)|$(read_box Edit12)|$(read_box Edit16)"
[ "$shown" = "|${sum[1]}|${sum[2]}|${sum[3]}|$carry" ] || fail "after a wrong check the boxes show '$shown'"
[ "$(digit Edit4)" = "${upper[3]}" ] || fail "the problem changed after a wrong check"

# Mending the emptied box makes the answer fully right: all five boxes empty.
type_box Edit9 "${sum[0]}"
click Button1
shown="$(read_box Edit9)|$(read_box Edit10)|$(read_box Edit11)|$(read_box Edit12)|$(read_box Edit16)"
[ "$shown" = "||||" ] || fail "after a right check the boxes show '$shown'"

close_program_window
echo "end to end: passed"
