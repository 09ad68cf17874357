#!/usr/bin/env bash
# Builds the Windows build (build-win/) with warnings as errors, cross-compiled with mingw-w64,
# and runs all its tests under Wine: in a fresh test prefix without a screen (scripts/wine-prefix.sh) whose
# server stays up while the tests run and is stopped, and the prefix removed, at the end.
# HOST_FORMCONV=PATH takes that build machine's formconv (test.sh passes the one it just built)
# instead of building one in build-win/host-tools/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-windows
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DBUILD_TESTING=ON \
  -DWARNINGS_AS_ERRORS=ON -DHOST_FORMCONV="${HOST_FORMCONV:-}" >/dev/null
cmake --build build-win --parallel 2

# The prefix the build's tests run in (cmake/wine-run.sh), made anew for every run.
prefix="$PWD/build-win/wine-prefix"
stop_wine() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
  rm -rf "$prefix" "$prefix.lock"
}
stop_wine
trap stop_wine EXIT
bash scripts/wine-prefix.sh "$prefix" --no-graphics
ctest --test-dir build-win --output-on-failure --parallel 2
