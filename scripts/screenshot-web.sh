#!/usr/bin/env bash
# Takes the README's picture of the drill page in headless Chromium into docs/page.png. Build the
# page first (scripts/web.sh or scripts/test-web.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d web/tests/node_modules ] || npm ci --prefix web/tests --no-audit --no-fund >/dev/null
source web/serve-background.sh
serve_in_background build-web/site
node web/tests/screenshot.js "$SITE_URL" docs/page.png
echo "wrote docs/page.png"
