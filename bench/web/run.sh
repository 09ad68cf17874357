#!/usr/bin/env bash
# The page's size and start time in headless Chromium: the gzip-compressed size of the files a
# page fetches and the median time from navigation to the painted page over N runs (default 20).
# The hand-written comparison page and the drill page run side by side, with their ratio. Then
# Lighthouse's accessibility, best-practices and performance scores of both.
# Usage: bench/web/run.sh [N]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-20}"
bash scripts/install-deps.sh --with-web
export NODE_PATH=/usr/share/nodejs
[ -f build-web/CMakeCache.txt ] || emcmake cmake -S . -B build-web >/dev/null
cmake --build build-web --parallel 2 --target site baseline_page >/dev/null
[ -d web/tests/node_modules ] || npm ci --prefix web/tests --no-audit --no-fund >/dev/null
[ -d bench/web/node_modules ] || npm ci --prefix bench/web --no-audit --no-fund >/dev/null  # Lighthouse, as pinned

# The comparison page is no part of the published site (build-web/site/): it is staged beside it,
# and both are served from the build folder.
pages=(baseline/ site/index.html)

source web/serve-background.sh
serve_in_background build-web

echo "Chromium $(/usr/bin/chromium --version 2>/dev/null | awk '{print $2}'), $runs runs per page, served from build-web"
node bench/web/page-load.js build-web "$SITE_URL" "$runs" "${pages[@]}"
CHROME_PATH=/usr/bin/chromium node bench/web/lighthouse.mjs "${pages[@]/#/$SITE_URL}"
