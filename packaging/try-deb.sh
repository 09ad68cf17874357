#!/usr/bin/env bash
# Installs a built package with apt-get, starts the installed /usr/bin/scitanie-cisel on a
# private X server, waits for its window (class Project1), checks the manual pages and formconv,
# and removes the package again. Run as root on a Debian 12 system: this machine, or a fresh
# debootstrap tree entered with chroot. With a second argument, the screen with the window is
# saved there as window.xwd.
# Usage: packaging/try-deb.sh PACKAGE.deb [SCREEN_DIR]
set -euo pipefail
deb=$(realpath "$1")
screen_dir=${2:-}
export DEBIAN_FRONTEND=noninteractive

# The package alone first, without recommended packages, so that its Depends are shown to be
# enough; the X server and xdotool only after it.
apt-get install -y --no-install-recommends "$deb"
apt-get install -y --no-install-recommends xvfb xdotool

display_file=$(mktemp)
xvfb_args=(-displayfd 3 -screen 0 1024x768x24 -nolisten tcp)
[ -n "$screen_dir" ] && xvfb_args+=(-fbdir "$screen_dir")
Xvfb "${xvfb_args[@]}" 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"

/usr/bin/scitanie-cisel &
program_pid=$!
window=$(timeout 20 xdotool search --sync --name 'Sčítanie' | head -n1) || true
[ -n "$window" ] || { echo "FAIL: no window named Sčítanie appeared" >&2; exit 1; }
echo "window: $(xdotool getwindowname "$window")"
xdotool search --class '^Project1$' | grep -qx "$window" || { echo "FAIL: the window's class is not Project1" >&2; exit 1; }
for page in scitanie-cisel formconv; do
    [ -f "/usr/share/man/man1/$page.1.gz" ] || { echo "FAIL: no manual page $page(1)" >&2; exit 1; }
done
formconv --version
sleep 1
[ -n "$screen_dir" ] && cp "$screen_dir/Xvfb_screen0" "$screen_dir/window.xwd"
kill -0 "$program_pid" || { echo "FAIL: the program ended on its own" >&2; exit 1; }
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""

apt-get remove -y scitanie-cisel
for program in scitanie-cisel formconv; do
    [ ! -e "/usr/bin/$program" ] || { echo "FAIL: /usr/bin/$program is still there" >&2; exit 1; }
done
echo "installed, started and removed $(basename "$deb")"
