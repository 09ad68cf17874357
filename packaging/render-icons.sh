#!/usr/bin/env bash
# Renders the program's SVG icon to the PNG sizes that are committed beside it; run it after
# editing the SVG (needs rsvg-convert: apt-get install librsvg2-bin). The desktop takes 48 to 256;
# the page's app manifest takes 192 and 512, the sizes browsers ask for an installed app.
set -euo pipefail
cd "$(dirname "$0")/icons"
icon=io.github.scitanie_cisel.scitanie_cisel
for size in 48 64 128 192 256 512; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" "$icon.svg" --output "${size}x${size}/$icon.png"
done
echo "rendered $(ls -d ./*x*/ | wc -l) sizes of $icon"
