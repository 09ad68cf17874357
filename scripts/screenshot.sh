#!/usr/bin/env bash
# Takes the README's picture of the window: the program on a private X server, captured with
# ImageMagick's import into docs/window.png. Build the program first (scripts/start.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
source scripts/xsession.sh
trap stop_x_session EXIT
start_x_server
start_program build/bin/Project1
sleep 0.5
import -window "$WINDOW" docs/window.png
echo "wrote docs/window.png"
