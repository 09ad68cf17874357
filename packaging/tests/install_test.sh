#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that exactly the program, formconv,
# the desktop entry, icons, metadata, manual pages and package documents land there, and that
# they name each other correctly.
# Usage: install_test.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail
cmake_command=$1 build_dir=$2 app_id=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake_command" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

icon_dir=share/icons/hicolor
expected=(
    bin/scitanie-cisel
    bin/formconv
    share/man/man1/scitanie-cisel.1.gz
    share/man/man1/formconv.1.gz
    share/doc/scitanie-cisel/copyright
    share/doc/scitanie-cisel/changelog.Debian.gz
    share/lintian/overrides/scitanie-cisel
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "$icon_dir/scalable/apps/$app_id.svg"
)
for size in 48 64 128 256; do
    expected+=("$icon_dir/${size}x${size}/apps/$app_id.png")
done

# Exactly these files: a missing one breaks the menu entry, a stray one (a test program, a
# library) would end up in the package.
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$installed" != "$wanted" ]; then
    fail "installed files differ from the expected ones (< expected, > installed):"
    diff <(echo "$wanted") <(echo "$installed") || true
fi

for program in scitanie-cisel formconv; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
"$prefix/bin/formconv" --version | grep -qx 'formconv [0-9.]*' || fail "installed formconv --version"

# Compressed as gzip -9n does it: no name or time stamp in the header, so builds match.
for file in share/man/man1/scitanie-cisel.1.gz share/man/man1/formconv.1.gz \
            share/doc/scitanie-cisel/changelog.Debian.gz; do
    [ -f "$prefix/$file" ] || continue
    gzip -t "$prefix/$file" || fail "$file is not gzip data"
    read -r _ _ _ flags m1 m2 m3 m4 < <(od -An -tu1 -N8 "$prefix/$file")
    [ "$flags" -eq 0 ] && [ $((m1 + m2 + m3 + m4)) -eq 0 ] || fail "$file keeps a name or time stamp"
done

# Each PNG's header gives the size its folder promises.
for size in 48 64 128 256; do
    png="$prefix/$icon_dir/${size}x${size}/apps/$app_id.png"
    [ -f "$png" ] || continue
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))
    height=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
    [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] ||
        fail "${size}x${size} icon is ${width}x${height}"
done

# The desktop entry starts the installed program and shows the installed icon.
desktop="$prefix/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
    exec_key=$(sed -n 's/^Exec=//p' "$desktop")
    icon_key=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$prefix/bin/${exec_key%% *}" ] || fail "Exec=$exec_key is not an installed program"
    [ "$icon_key" = "$app_id" ] || fail "Icon=$icon_key is not the installed icon $app_id"
fi

# The metadata's launchable and binary match what is installed.
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
    grep -q "<binary>scitanie-cisel</binary>" "$metainfo" || fail "metainfo does not provide scitanie-cisel"
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed ${#expected[@]} files into a temporary prefix"
