#!/usr/bin/env bash
# The program as a native Wayland client of a headless weston: it starts without any X server,
# names itself to the compositor by its caption and its desktop entry, maps its window on the
# compositor's output, and stays up.
#
# The headless compositor has no input devices and no way to close a client's window, so the
# run ends when the compositor goes; closing the window is covered on X11.
set -euo pipefail
program=$1
work=$(mktemp -d)
cleanup() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
    [ -n "${WESTON_PID:-}" ] && kill "$WESTON_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/client.log" ] && tail -n 20 "$work/client.log" >&2; exit 1; }
command -v weston >/dev/null || fail "weston is not installed (scripts/install-deps.sh --with-tests installs it)"

unset DISPLAY  # no X server to fall back to
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The kiosk shell and no input method: weston then starts no helper programs of its own.
printf '[core]\nshell=kiosk-shell.so\n[input-method]\npath=\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
    --width=1024 --height=768 >"$work/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-test" ] || fail "weston did not start: $(tail -n 5 "$work/weston.log")"

# The client's side of the protocol, as the toolkit logs it with WAYLAND_DEBUG.
WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$work/client.log" 2>&1 &
PROGRAM_PID=$!
mapped() { grep -Eq 'wl_surface@[0-9]+\.enter\(wl_output@' "$work/client.log"; }
for _ in $(seq 100); do
    mapped && break
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended at start"
    sleep 0.1
done
mapped || fail "the window was not mapped on the compositor's output"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Sčítanie čísel v zvolenej pozičnej číselnej sústave")' "$work/client.log" \
    || fail "the window's title was not set to the caption"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("io.github.scitanie_cisel.scitanie_cisel")' "$work/client.log" \
    || fail "the app id is not the desktop entry's: $(grep -o 'set_app_id([^)]*)' "$work/client.log")"
grep -Eq 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$work/client.log" || fail "no picture of the window reached the compositor"

sleep 2
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended by itself"
grep -qi 'xcb\|could not connect to display' "$work/client.log" && fail "the program reached for X11"
echo "wayland: passed"
