#!/usr/bin/env bash
# The program keeps "Project1" as its window class (WM_CLASS, both the instance and the class
# name, which desktops match against StartupWMClass) when its file has another name, as the
# installed scitanie-cisel has, and whatever name it was started by.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/xsession.sh"
work=$(mktemp -d)
trap 'stop_x_session; rm -rf "$work"' EXIT

require_tools Xvfb xdotool

cp "$program" "$work/scitanie-cisel"
printf '#!/bin/bash\nexec -a other-name "%s"\n' "$work/scitanie-cisel" >"$work/start"
chmod +x "$work/start"

start_x_server
start_program "$work/start"
instances=$(xdotool search --classname '^Project1$' || true)
classes=$(xdotool search --class '^Project1$' || true)
grep -qx "$WINDOW" <<<"$instances" || fail "the window's instance name is not Project1"
grep -qx "$WINDOW" <<<"$classes" || fail "the window's class is not Project1"
echo "window class: Project1 (file scitanie-cisel, started as other-name)"
