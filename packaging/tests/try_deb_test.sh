#!/usr/bin/env bash
# packaging/try-deb.sh leaves the system's packages as it found them, with apt-get, dpkg-query
# and the X tools stood in for by stubs that keep a list of "installed" packages in a file: no
# package on this machine is touched. Where scitanie-cisel is installed already it refuses and
# installs nothing; where a step after installing fails, everything it installed is purged.
# Usage: try_deb_test.sh TRY_DEB
set -euo pipefail
try_deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/bin"
# The stubs: STATE lists "package version" a line; apt-get logs each call to CALLS.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/bash
format=${2#-f=}
if [ $# -eq 2 ]; then
    while read -r name _; do printf 'ii  %s\n' "$name"; done <"$STATE"
    exit 0
fi
line=$(grep "^$3 " "$STATE") || { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
case "$format" in
    *Version*) printf '%s' "${line#* }" ;;
    *) printf 'ii ' ;;
esac
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/bash
echo "$*" >>"$CALLS"
command=$1; shift
for word in "$@"; do
    case "$word" in
        -*) ;;
        *.deb) grep -q '^scitanie-cisel ' "$STATE" || echo "scitanie-cisel 1.0-1" >>"$STATE"
               grep -q '^qt6-translations-l10n ' "$STATE" || echo "qt6-translations-l10n 6.4.2-1" >>"$STATE" ;;
        *) if [ "$command" = install ]; then
               grep -q "^$word " "$STATE" || echo "$word 1" >>"$STATE"
           else
               sed -i "/^$word /d" "$STATE"
           fi ;;
    esac
done
STUB
# An X server that starts at once; no window ever appears, so the check fails after installing.
printf '#!/bin/bash\necho 99 >&3\nexec sleep 60\n' >"$work/bin/Xvfb"
printf '#!/bin/bash\nexit 1\n' >"$work/bin/xdotool"
chmod +x "$work/bin/"*
touch "$work/scitanie-cisel_1.0-1_amd64.deb"

run() {
    STATE=$work/state CALLS=$work/calls PATH=$work/bin:$PATH \
        bash "$try_deb" "$work/scitanie-cisel_1.0-1_amd64.deb" >"$work/out" 2>&1
}

# An older version installed: refused, named, and nothing installed or removed.
printf 'libc6 2.36\nscitanie-cisel 0.9-1\n' >"$work/state"
cp "$work/state" "$work/state.before"
: >"$work/calls"
status=0; run || status=$?
[ "$status" -eq 1 ] || fail "over an installed package: status $status"
grep -q 'scitanie-cisel 0.9-1 is installed' "$work/out" || fail "the refusal does not name the installed version: $(cat "$work/out")"
[ ! -s "$work/calls" ] || fail "apt-get was called over an installed package: $(cat "$work/calls")"
cmp -s "$work/state" "$work/state.before" || fail "the packages changed: $(cat "$work/state")"

# Not installed; the window check fails after installing: all it installed goes, the rest stays.
printf 'libc6 2.36\nxvfb 2:21\n' >"$work/state"
cp "$work/state" "$work/state.before"
: >"$work/calls"
status=0; run || status=$?
[ "$status" -eq 1 ] || fail "a failing step: status $status"
grep -q 'FAIL: no window' "$work/out" || fail "not the window check failed: $(cat "$work/out")"
grep -q '^install .*scitanie-cisel_1.0-1_amd64.deb' "$work/calls" || fail "the package was not installed: $(cat "$work/calls")"
grep -q '^purge .*scitanie-cisel' "$work/calls" || fail "the package was not purged: $(cat "$work/calls")"
grep -q '^purge .*xvfb' "$work/calls" && fail "a package installed before was purged: $(cat "$work/calls")"
sort "$work/state" | cmp -s - <(sort "$work/state.before") ||
    fail "left installed: $(sort "$work/state" | comm -23 - <(sort "$work/state.before") | tr '\n' ' ')"

[ "$failures" -eq 0 ] || { cat "$work/out"; exit 1; }
echo "try-deb.sh refuses over an installed package and leaves none of its own behind"
