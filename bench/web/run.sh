#!/usr/bin/env bash
# The page's size and start time in headless Chromium: the gzip-compressed size of the files a
# page fetches and the median time from navigation to the painted page over N runs (default 20).
# The hand-written comparison page is always measured; once the drill page exists the two run
# side by side, with their ratio. Usage: bench/web/run.sh [N]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-20}"
bash scripts/install-deps.sh --with-web
export NODE_PATH=/usr/share/nodejs
[ -f build-web/CMakeCache.txt ] || emcmake cmake -S . -B build-web >/dev/null
cmake --build build-web --parallel 2 --target site >/dev/null
[ -d web/tests/node_modules ] || npm ci --prefix web/tests --no-audit --no-fund >/dev/null

pages=(baseline/)
[ -f build-web/site/index.html ] && pages+=(index.html)

address_file="$(mktemp)"
python3 web/serve.py build-web/site 0 >"$address_file" &
server=$!
trap 'kill "$server"; rm -f "$address_file"' EXIT
for _ in $(seq 50); do
  [ -s "$address_file" ] && break
  sleep 0.1
done
[ -s "$address_file" ] || { echo "run.sh: the server did not start" >&2; exit 1; }

echo "Chromium $(/usr/bin/chromium --version 2>/dev/null | awk '{print $2}'), $runs runs per page, served from build-web/site"
node bench/web/page-load.js build-web/site "$(head -1 "$address_file")" "$runs" "${pages[@]}"
