#!/usr/bin/env bash
# ctest's emulator in the Windows build: runs a test program under Wine in the build's own test
# prefix and passes its exit status through.
#   cmake/wine-run.sh PREFIX PROGRAM [ARGS...]
# A missing prefix is made first (scripts/wine-prefix.sh), once, however many tests start at once;
# its programs draw on no screen (Graphics=null): the tests that need one make their own prefix.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: wine-run.sh PREFIX PROGRAM [ARGS...]" >&2; exit 2; }
prefix=$1
shift
if [ ! -f "$prefix/.test-prefix" ]; then
  (
    flock 9
    [ -f "$prefix/.test-prefix" ] || bash "$(dirname "$0")/../scripts/wine-prefix.sh" "$prefix" --no-graphics 9>&-
  ) 9>"$prefix.lock"
fi
export WINEPREFIX=$prefix WINEDEBUG=-all LANG=sk_SK.UTF-8  # LANG gives code page 1250
unset LC_ALL
exec wine "$@"
