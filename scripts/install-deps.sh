#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# --with-tests: also what the tests need, the web and Windows builds' included; --with-web: what
# the web build, its page and the browser that drives it need; --with-windows: what the Windows
# build, its packages and its tests under Wine need; --with-windows-build: what the Windows build
# and its packages alone need (no Wine); --with-release: what scripts/release.sh
# needs to build every package, signed or not, and to compare two release builds.
set -euo pipefail

with_tests=false
with_web=false
with_windows=false
with_windows_build=false
with_release=false
for option in "$@"; do
  case "$option" in
    --with-tests) with_tests=true; with_web=true; with_windows=true; with_release=true ;;
    --with-web) with_web=true ;;
    --with-windows) with_windows=true ;;
    --with-windows-build) with_windows_build=true ;;
    --with-release) with_release=true ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

# The build, and what the program needs at run time that no library names: its fonts and the
# toolkit's Slovak translations (the edit boxes' context menu).
packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libxkbcommon-dev libxcb1-dev
  fonts-liberation fonts-dejavu-core qt6-translations-l10n
)
# The tests, benchmarks and bannergen, the fuzzers, the X server that drives the window and its
# resources (Xft.dpi), a private session bus with the accessibility bus and its Python bindings,
# a headless Wayland compositor with the toolkit's Wayland plugin, a window manager that frames
# the window (openbox), and the tools that check the package.
$with_tests && packages+=(libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev
  clang libclang-rt-dev xvfb xdotool xclip python3 desktop-file-utils appstream dpkg-dev lintian
  x11-xserver-utils x11-utils dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
  weston qt6-wayland openbox)
# The web build: Emscripten (with the JavaScript parser its tools load), the font tools that cut
# the page's fonts down, and Node.js, which runs a build step.
web_build=(emscripten node-acorn python3-fonttools python3-brotli)
command -v node >/dev/null || web_build+=(nodejs)
# Its tests: GoogleTest's sources to compile for it, npm for the browser client, and the
# browsers (the page as one file is tested in Firefox too).
$with_web && packages+=("${web_build[@]}" googletest chromium firefox-esr)
$with_web && ! command -v npm >/dev/null && packages+=(nodejs npm)
# The Windows build: mingw-w64 with posix threads; ImageMagick, which makes the program's icon;
# the zip, the NSIS installer and the MSI package (wixl and msitools, with faketime for its fixed
# time stamp) of its packages.
windows_build=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 imagemagick nsis zip wixl msitools faketime)
# Its tests: GoogleTest's sources, Wine with the fonts it ships (Debian leaves them out of a
# prefix), the locales the Slovak test locale is made from, Python and an X server for the
# packages' test and figures.
$with_windows && packages+=("${windows_build[@]}" googletest wine wine64 fonts-wine locales python3 xvfb)
$with_windows_build && packages+=("${windows_build[@]}")
# The release: the web and Windows builds without their tests, the Debian package's tools, the
# signing tool and the certificate tool of its test, git for the sources' archive, and
# diffoscope, which shows where two release builds differ.
$with_release && packages+=("${web_build[@]}" "${windows_build[@]}" dpkg-dev osslsigncode git openssl
  diffoscope-minimal)

# Wine takes the code page from the Unix locale: the tests under Wine run in sk_SK.UTF-8 (1250).
make_slovak_locale() {
  locale -a 2>/dev/null | grep -qix 'sk_SK.utf-\?8' && return 0
  echo "Making the locale sk_SK.UTF-8"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo localedef -i sk_SK -f UTF-8 sk_SK.UTF-8
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  $with_windows && make_slovak_locale
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
$with_windows && make_slovak_locale
exit 0
