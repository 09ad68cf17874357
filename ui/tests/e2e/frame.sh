#!/usr/bin/env bash
# Runs the window's frame test (ui_frame_tests) on a private X server with a real window manager,
# openbox, which frames the window and tells the frame on it (_NET_FRAME_EXTENTS).
#
#   bash frame.sh UI_FRAME_TESTS
set -euo pipefail
tests=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/xsession.sh"
work=$(mktemp -d)
stop() {
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    stop_x_session
    rm -rf "$work"
}
trap stop EXIT

require_tools Xvfb openbox xprop
start_x_server
# A private home, so that no user's openbox settings apply.
HOME=$work XDG_CONFIG_HOME=$work/config openbox --sm-disable >"$work/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.log")"

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$tests"
