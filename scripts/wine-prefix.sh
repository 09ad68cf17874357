#!/usr/bin/env bash
# Makes a Wine prefix for the Windows build's tests:
#   bash scripts/wine-prefix.sh PREFIX [--no-graphics]
# - the fonts that Debian's Wine ships (fonts-wine) copied into the prefix's font folder, which
#   Debian's Wine leaves empty;
# - Slovak locale with the ANSI code page 1250: Wine takes both from the Unix locale of each
#   program it starts (the registry does not pin them), so the prefix is made, and every program
#   is run, with LANG=sk_SK.UTF-8 (cmake/wine-run.sh does that for ctest);
# - with --no-graphics, HKCU\Software\Wine\Drivers Graphics=null: no screen needed.
# A second call on a ready prefix only checks it and starts its server. The Wine server is left
# running (wineserver -p), so later programs start warm: stop it with
#   WINEPREFIX=PREFIX wineserver -k
set -euo pipefail

usage() { echo "usage: wine-prefix.sh PREFIX [--no-graphics]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
prefix=$1
graphics=default
if [ $# -eq 2 ]; then
  [ "$2" = --no-graphics ] || usage
  graphics=null
fi
case "$prefix" in
  /*) ;;
  *) prefix="$PWD/$prefix" ;;  # Wine wants an absolute path
esac

fonts=/usr/share/wine/fonts
if ! ls "$fonts"/*.ttf >/dev/null 2>&1; then
  echo "wine-prefix.sh: no fonts in $fonts: install fonts-wine (bash scripts/install-deps.sh --with-windows)" >&2
  exit 1
fi
if ! locale -a 2>/dev/null | grep -qix 'sk_SK.utf-\?8'; then
  echo "wine-prefix.sh: the locale sk_SK.UTF-8 is missing: bash scripts/install-deps.sh --with-windows makes it" >&2
  exit 1
fi

export WINEPREFIX=$prefix WINEDEBUG=-all LANG=sk_SK.UTF-8
unset LC_ALL
# The persistent server must not hold the caller's pipes or locks open (ctest waits on them).
start_server() {
  wineserver -p </dev/null >/dev/null 2>&1 || true  # already running is fine
}

# The stamp names what the prefix was made with; a different option remakes only the setting.
stamp="$prefix/.test-prefix"
wanted="graphics=$graphics"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  start_server
  exit 0
fi

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  # No Mono or Gecko: their installers would ask on a screen, and the tests need neither.
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
fi
mkdir -p "$prefix/drive_c/windows/Fonts"
cp -u "$fonts"/* "$prefix/drive_c/windows/Fonts/"

settings=$(mktemp --suffix=.reg)
trap 'rm -f "$settings"' EXIT
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n'
  if [ "$graphics" = null ]; then printf '"Graphics"="null"\r\n'; else printf '"Graphics"=-\r\n'; fi
} >"$settings"
wine regedit /S "$(winepath -w "$settings" 2>/dev/null)" >/dev/null 2>&1
# The server writes the registry to the prefix when it stops; then it starts again, persistent.
wineserver -k 2>/dev/null || true
wineserver -w
start_server
echo "$wanted" >"$stamp"
