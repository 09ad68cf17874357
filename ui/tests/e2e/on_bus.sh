#!/usr/bin/env bash
# Runs one of the Python tests beside this script against the real program on a private X server
# with the accessibility bus on, as a screen reader turns it on:
#
#   bash on_bus.sh PROGRAM TEST.py [Xft.dpi]
#
# With INSTALL_FROM=BUILD_DIR in the environment, the program is first installed from that build
# into a private prefix, whose data folder the desktop then searches for icons, and the installed
# program runs as installed, under its own file name, scitanie-cisel.
#
# The test runs on a private session bus (dbus-run-session), which ends with it and takes the
# accessibility bus with it; both buses live in a private runtime folder. With a density, the X server's resources set Xft.dpi to it, as a
# desktop does for a high-density screen. The program is closed at the end as a window manager
# closes it, and must end with status 0.
set -euo pipefail
program=$1
test=$2
dpi=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ON_BUS_WORK:-}" ]; then
    # The runtime folder is set before the session bus starts, so that the services it starts,
    # the accessibility bus among them, put their sockets there and not in the shared home.
    work=$(mktemp -d)
    mkdir -m 700 "$work/runtime"
    status=0
    ON_BUS_WORK=$work XDG_RUNTIME_DIR=$work/runtime dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$work"
    exit "$status"
fi
work=$ON_BUS_WORK
source "$here/../../../scripts/xsession.sh"
trap stop_x_session EXIT

require_tools Xvfb xdotool xclip xprop xrdb dbus-send
# Debian's Python, which the accessibility bindings are installed for.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

if [ -n "${INSTALL_FROM:-}" ]; then
    cmake --install "$INSTALL_FROM" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install failed"
    program=$work/prefix/bin/scitanie-cisel
    export XDG_DATA_DIRS=$work/prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
fi
export QT_QPA_PLATFORM=xcb
start_x_server
if [ -n "$dpi" ]; then
    printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -merge
fi
# What a screen reader does when it starts: the desktop's accessibility switch goes on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

start_program "$program"
export WINDOW PROGRAM_PID
# The helpers the system tests share (systest.py) are in the folder above.
PYTHONPATH=$here/.. "$python" "$here/$test" $dpi || fail "$test"

close_program_window
