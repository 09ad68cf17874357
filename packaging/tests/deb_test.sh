#!/usr/bin/env bash
# Builds the Debian package into a temporary folder, checks its control fields and contents,
# and runs lintian on it: any error or warning fails. LINTIAN is "plain" for that, "hardened" to
# fail also on lintian's notes of missing hardening or stripping (a build with every hardening
# flag), or "none" to skip lintian (a sanitized build, not one to ship).
# Usage: deb_test.sh CPACK BUILD_DIR APP_ID LINTIAN
set -euo pipefail
cpack_command=$1 build_dir=$2 app_id=$3 lintian_check=$4
[ "$lintian_check" = none ] || command -v lintian >/dev/null ||
    { echo "FAIL: lintian is not installed (scripts/install-deps.sh --with-tests)"; exit 1; }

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
# A reserved example domain is no address anyone answers at.
[[ ! "$(field Maintainer)" =~ @(.+\.)?example\.(org|com|net)\> ]] || fail "Maintainer: $(field Maintainer)"
[[ "$(field Homepage)" =~ ^https:// ]] || fail "Homepage: $(field Homepage)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long part"

# Depends: the Qt libraries found by dpkg-shlibdeps, the fonts the window looks up by name, and
# the toolkit's translations for its Slovak context menu.
depends=$(field Depends)
echo "Depends: $depends"
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
               fonts-dejavu-core fonts-liberation qt6-translations-l10n; do
    grep -Fxq "$package" <<<"$depends_names" || fail "Depends lacks $package"
done

# Everything goes under /usr, with the program where the desktop entry expects it.
contents=$(dpkg-deb --contents "$deb")
outside=$(awk '{print $6}' <<<"$contents" | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for program in scitanie-cisel formconv; do
    grep -Eq "^-rwxr-xr-x .* \./usr/bin/$program\$" <<<"$contents" || fail "no executable /usr/bin/$program"
done
for file in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man1/scitanie-cisel.1.gz \
            share/man/man1/formconv.1.gz share/doc/scitanie-cisel/copyright \
            share/doc/scitanie-cisel/changelog.Debian.gz; do
    grep -q " \./usr/$file\$" <<<"$contents" || fail "no /usr/$file"
done

# lintian as a Debian maintainer runs it (into a file, so with no limit on tags shown). It warns on stderr that it runs as
# root (CI does); that line is not a tag.
if [ "$lintian_check" != none ]; then
    lintian_status=0
    lintian --pedantic -I "$deb" >"$out/lintian.log" 2>&1 || lintian_status=$?
    cat "$out/lintian.log"
    # Status 2 means error tags, caught below; any other failure is lintian's own.
    [ "$lintian_status" -eq 0 ] || [ "$lintian_status" -eq 2 ] ||
        fail "lintian itself failed with status $lintian_status"
    ! grep -q '^[EW]: ' "$out/lintian.log" || fail "lintian reports errors or warnings"
    # "hardening-no-fortify-functions" is also lintian's note on a program whose every call was
    # proven safe at compile time, so it counts only for the program, which has checked calls.
    if [ "$lintian_check" = hardened ]; then
        ! grep -Eq '^I: .*(hardening-no-(relro|bindnow|pie)|unstripped|binary-has-unneeded-section)' \
            "$out/lintian.log" || fail "lintian finds a program not hardened or not stripped"
        ! grep -q '^I: .*hardening-no-fortify-functions \[usr/bin/scitanie-cisel\]' "$out/lintian.log" ||
            fail "lintian finds no checked calls in the program"
    fi
fi

[ "$failures" -eq 0 ] || exit 1
