#!/usr/bin/env bash
# Installs what is missing, builds the web build (build-web/) and serves its pages on
# http://127.0.0.1:8000 until stopped; the page as one file is build-web/dist/scitanie-cisel.html.
# With --lan, for a classroom: it serves them to the local network too and prints the addresses
# the pupils open.
# Usage: scripts/web.sh [--lan]
set -euo pipefail
cd "$(dirname "$0")/.."
serve_options=()
for option in "$@"; do
  case "$option" in
    --lan) serve_options+=(--lan) ;;
    *) echo "usage: scripts/web.sh [--lan]" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh --with-web
export NODE_PATH=/usr/share/nodejs  # Emscripten's tools load Debian's acorn from there
emcmake cmake -S . -B build-web >/dev/null
cmake --build build-web --parallel 2 --target site single_file
echo "Serving build-web/site."
exec python3 web/serve.py "${serve_options[@]}" build-web/site 8000
