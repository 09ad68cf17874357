#!/usr/bin/env bash
# Builds the web build (build-web/) with warnings as errors and runs its tests: the engine's,
# stored-layout and component layer's tests compiled to WebAssembly, under Node.js, and the
# drill page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-web
export NODE_PATH=/usr/share/nodejs  # Emscripten's tools load Debian's acorn from there
emcmake cmake -S . -B build-web -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-web --parallel 2
npm ci --prefix web/tests --no-audit --no-fund >/dev/null  # the browser client, as pinned
ctest --test-dir build-web --output-on-failure --parallel 2
