#!/usr/bin/env bash
# Installs a built package with apt-get, starts the installed /usr/bin/scitanie-cisel on a
# private X server, waits for its window (class Project1), checks the manual pages and formconv,
# opens an edit box's context menu in Slovak (ui/tests/e2e/context_menu.py over the
# accessibility bus), and removes the package again. Run as root on a Debian 12 system: this
# machine, or a fresh debootstrap tree entered with chroot. With a second argument, the screen
# with the window is saved there as window.xwd.
# It leaves the system as it found it, whichever step fails: what it installed (the package,
# what the package pulled in, the tools of the check) is purged on every exit. It refuses to run
# where scitanie-cisel is already installed, which it would replace and then remove.
# Usage: packaging/try-deb.sh PACKAGE.deb [SCREEN_DIR]
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: packaging/try-deb.sh PACKAGE.deb [SCREEN_DIR]" >&2; exit 2; }
deb=$(realpath "$1")
screen_dir=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
export DEBIAN_FRONTEND=noninteractive

# Every package with files on the system: installed, or half-installed by a step that failed.
installed_packages() {
    dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk 'substr($1, 2, 1) !~ /[nc]/ {print $2}' | sort
}
if dpkg-query -W -f='${db:Status-Abbrev}' scitanie-cisel 2>/dev/null | grep -q '^.[^nc]'; then
    echo "try-deb.sh: scitanie-cisel $(dpkg-query -W -f='${Version}' scitanie-cisel) is installed;" \
         "this check would replace it and then remove it. Remove it first (apt-get remove scitanie-cisel)." >&2
    exit 1
fi

work=$(mktemp -d)
installed_packages >"$work/before"
xvfb_pid=""
program_pid=""
cleanup() {
    local status=$?
    set +e  # every step of the clean-up is tried, whatever fails before it
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    local added
    added=$(installed_packages | comm -13 "$work/before" -)
    if [ -n "$added" ]; then
        echo "removing what this check installed: $(echo $added)"
        # shellcheck disable=SC2086  # one package a word
        apt-get purge -y $added >"$work/purge.log" 2>&1 ||
            { cat "$work/purge.log"; echo "FAIL: could not remove $(echo $added)" >&2; status=1; }
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The package alone first, without recommended packages, so that its Depends are shown to be
# enough; the X server, xdotool and the accessibility bus's tools only after it.
apt-get install -y --no-install-recommends "$deb"
apt-get install -y --no-install-recommends xvfb xdotool xclip x11-xserver-utils x11-utils \
    dbus dbus-x11 at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0 python3-gi

display_file=$work/display
xvfb_args=(-displayfd 3 -screen 0 1024x768x24 -nolisten tcp)
[ -n "$screen_dir" ] && xvfb_args+=(-fbdir "$screen_dir")
Xvfb "${xvfb_args[@]}" 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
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
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

# The toolkit's own texts in Slovak, from the translations the package depends on.
LANG=sk_SK.UTF-8 bash "$here/../ui/tests/e2e/on_bus.sh" /usr/bin/scitanie-cisel context_menu.py ||
    { echo "FAIL: the installed program's context menu is not in Slovak" >&2; exit 1; }

apt-get remove -y scitanie-cisel
for program in scitanie-cisel formconv; do
    [ ! -e "/usr/bin/$program" ] || { echo "FAIL: /usr/bin/$program is still there" >&2; exit 1; }
done
echo "installed, started and removed $(basename "$deb")"
