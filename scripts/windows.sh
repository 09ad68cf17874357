#!/usr/bin/env bash
# Builds the Windows program on Debian, cross-compiled with mingw-w64 into build-win/, and leaves
# what is handed out in build-win/dist/: the portable zip (Project1.exe in its folder), the
# installer and the MSI package. It needs no Wine and no display (the tests do).
# Installs what is missing first (scripts/install-deps.sh --with-windows-build).
#
#   bash scripts/windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-windows-build

configure=(-S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake)
command -v ccache >/dev/null && configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# A first build makes the packages alone; a folder the tests have configured keeps its tests.
[ -f build-win/CMakeCache.txt ] || configure+=(-DBUILD_TESTING=OFF)
cmake "${configure[@]}"
cmake --build build-win --parallel "$(nproc)" --target windows_zip windows_installer windows_msi

echo "The Windows packages, in build-win/dist/:"
ls -l build-win/dist/
