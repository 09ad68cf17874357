#!/usr/bin/env bash
# The whole program on a real X server: the window appears with its caption, place and size,
# typed digits and a click on the button empty exactly the wrong boxes, a right answer brings a
# new problem, and closing the window ends the program with status 0.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/xsession.sh"
trap stop_x_session EXIT

require_tools Xvfb xdotool xclip python3

start_x_server
start_program "$program"

caption=$(xdotool getwindowname "$WINDOW")
[ "$caption" = "Sčítanie čísel v zvolenej pozičnej číselnej sústave" ] || fail "caption '$caption'"
geometry=$(xdotool getwindowgeometry "$WINDOW" | tr -d ' ' | tr '\n' ' ')
# No window manager runs here, so the frame that the outer size 572x480 includes is not drawn:
# the window is the client area, 8 narrower and 27 lower.
[[ "$geometry" == *"Position:192,114"*"Geometry:564x453"* ]] || fail "geometry $geometry"

# Box centres within the client area, by name.
declare -A x=([Edit1]=352 [Edit2]=392 [Edit3]=432 [Edit4]=472 [Edit5]=352 [Edit6]=392 [Edit7]=432 [Edit8]=472
              [Edit9]=352 [Edit10]=392 [Edit11]=432 [Edit12]=472 [Edit16]=312 [Button1]=412)
declare -A y=([Edit1]=134 [Edit2]=134 [Edit3]=134 [Edit4]=134 [Edit5]=174 [Edit6]=174 [Edit7]=174 [Edit8]=174
              [Edit9]=230 [Edit10]=230 [Edit11]=230 [Edit12]=230 [Edit16]=230 [Button1]=304)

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

base=5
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
