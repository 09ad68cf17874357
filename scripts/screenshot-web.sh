#!/usr/bin/env bash
# Takes the README's picture of the drill page in headless Chromium into docs/page.png. Build the
# page first (scripts/web.sh or scripts/test-web.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d web/tests/node_modules ] || npm ci --prefix web/tests --no-audit --no-fund >/dev/null
address_file="$(mktemp)"
python3 web/serve.py build-web/site 0 >"$address_file" &
server=$!
trap 'kill "$server"; rm -f "$address_file"' EXIT
for _ in $(seq 50); do
  [ -s "$address_file" ] && break
  sleep 0.1
done
node web/tests/screenshot.js "$(head -1 "$address_file")" docs/page.png
echo "wrote docs/page.png"
