#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks its control fields and contents.
# Usage: deb_test.sh CPACK BUILD_DIR APP_ID
set -euo pipefail
cpack_command=$1 build_dir=$2 app_id=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build_dir" && "$cpack_command" -G DEB -B "$out") >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls "$out"; echo "FAIL: not one .deb"; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = scitanie-cisel ] || fail "Package: $(field Package)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture: $(field Architecture)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long part"

# Depends: the Qt libraries found by dpkg-shlibdeps, and the fonts the window looks up by name.
depends=$(field Depends)
echo "Depends: $depends"
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
               fonts-dejavu-core fonts-liberation; do
    grep -Fxq "$package" <<<"$depends_names" || fail "Depends lacks $package"
done

# Everything goes under /usr, with the program where the desktop entry expects it.
contents=$(dpkg-deb --contents "$deb")
outside=$(awk '{print $6}' <<<"$contents" | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/Project1$' <<<"$contents" || fail "no executable /usr/bin/Project1"
for file in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$app_id.svg"; do
    grep -q " \./usr/$file\$" <<<"$contents" || fail "no /usr/$file"
done

[ "$failures" -eq 0 ] || exit 1
