#!/usr/bin/env bash
# Builds, from the checked-out commit, every file a school is handed, into one folder with their
# SHA256SUMS: for Windows the MSI, the setup program and the portable zip; the page as one HTML
# file and as a site to serve (tar.gz); the Debian package; and the sources (tar.gz).
# Installs what is missing first (scripts/install-deps.sh --with-release) and builds in
# build-release/{linux,windows,web}, apart from the test builds; no Wine and no display needed.
#
# The same commit gives the same bytes wherever and whenever it is built: every time stamp is the
# commit's (SOURCE_DATE_EPOCH), no build path gets into a program, and the archives list their
# files sorted, owned by root. scripts/tests/reproducible.sh checks that.
#
# Signing: with SIGN_CERT (the code-signing certificate chain, PEM) and SIGN_KEY (its private key,
# PEM) set, Project1.exe is signed before it is packed, and so are the setup program and the MSI;
# SIGN_PASSWORD_FILE names a file holding the key's password (never give it on a command line).
# Without them nothing is signed.
#
#   bash scripts/release.sh [OUT_DIR]        (default: release/)
#   SIGN_CERT=cert.pem SIGN_KEY=key.pem [SIGN_PASSWORD_FILE=password.txt] bash scripts/release.sh
set -euo pipefail
step_done() { echo "release.sh: $1 done after $((SECONDS / 60)) min $((SECONDS % 60)) s in all"; }
fail() { echo "release.sh: $*" >&2; exit 1; }
[ $# -le 1 ] || { echo "usage: scripts/release.sh [OUT_DIR]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/release}")
cd "$root"
# The compilers' options below carry the path, and a space would split them.
[[ $root != *[[:space:]]* ]] || fail "the checkout's path ($root) has a space: clone it to a path without one"

# Signing files, checked before anything is built; paths made absolute for the build.
signing=false
if [ -n "${SIGN_CERT:-}" ] || [ -n "${SIGN_KEY:-}" ]; then
  [ -n "${SIGN_CERT:-}" ] && [ -n "${SIGN_KEY:-}" ] || fail "signing needs both SIGN_CERT and SIGN_KEY"
  for file in "$SIGN_CERT" "$SIGN_KEY" ${SIGN_PASSWORD_FILE:+"$SIGN_PASSWORD_FILE"}; do
    [ -f "$file" ] && [ -r "$file" ] || fail "$file: no such readable file"
  done
  signing=true
elif [ -n "${SIGN_PASSWORD_FILE:-}" ]; then
  fail "SIGN_PASSWORD_FILE is set without SIGN_CERT and SIGN_KEY"
fi
absolute() { [ -z "$1" ] || realpath "$1"; }
sign_settings=(-DWINDOWS_SIGN_CERT="$(absolute "${SIGN_CERT:-}")" -DWINDOWS_SIGN_KEY="$(absolute "${SIGN_KEY:-}")"
               -DWINDOWS_SIGN_PASSWORD_FILE="$(absolute "${SIGN_PASSWORD_FILE:-}")")

# The release is of a commit: what the working tree changes would be in no archive of it.
git diff --quiet HEAD -- || fail "the working tree has uncommitted changes: commit or stash them first"

# The release folder holds one release alone: an earlier one there (the files its SHA256SUMS
# lists) is replaced; a folder with anything else in it is left as it is.
if [ -d "$out" ] && [ -n "$(ls -A "$out")" ]; then
  [ -f "$out/SHA256SUMS" ] || fail "$out is not empty and holds no release: choose an empty folder"
  earlier=$(sed 's/^[0-9a-f]\{64\}  //' "$out/SHA256SUMS")
  others=$(cd "$out" && ls -A | grep -vxF -f <(echo SHA256SUMS; echo "$earlier") || true)
  [ -z "$others" ] || fail "$out holds files of no release ($(echo $others)): choose an empty folder"
  (cd "$out" && rm -f -- $earlier SHA256SUMS)
fi
mkdir -p "$out"

bash scripts/install-deps.sh --with-release

export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export TZ=UTC LC_ALL=C.UTF-8
umask 022
# The compilers write the source folder's path as "." wherever a path would go into a program.
export CXXFLAGS="-ffile-prefix-map=$root=."
builds=$root/build-release

# Linux: the program and formconv, optimized and without tests, packed by cpack.
cmake -S . -B "$builds/linux" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_FUZZERS=OFF >/dev/null
cmake --build "$builds/linux" --parallel 2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$builds/linux/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $builds/linux/CMakeCache.txt"
(cd "$builds/linux" && cpack -G DEB >/dev/null)
step_done "the Linux build and its package"
formconv=$builds/linux/bin/formconv

# Windows: the zip, the setup program and the MSI; the PE files carry no link time.
cmake --no-warn-unused-cli -S . -B "$builds/windows" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DBUILD_TESTING=OFF -DHOST_FORMCONV="$formconv" "${sign_settings[@]}" >/dev/null
cmake --build "$builds/windows" --parallel 2 --target windows_zip windows_installer windows_msi
step_done "the Windows build and its packages"

# The web: the site folder and the page as one file. The site is made anew, so that no file an
# older build left there is handed out.
rm -rf "$builds/web/site"
export NODE_PATH=/usr/share/nodejs  # Emscripten's tools load Debian's acorn from there
emcmake cmake -S . -B "$builds/web" -DBUILD_TESTING=OFF -DHOST_FORMCONV="$formconv" >/dev/null
cmake --build "$builds/web" --parallel 2 --target site single_file
step_done "the web build"

# What is handed out, by its name in the release folder and the file it is made from ("" for the
# archives made below).
name=scitanie-cisel-$version
windows=$name-windows-x64
declare -A files=(
  [$windows.msi]=$builds/windows/dist/$windows.msi
  [$windows-setup.exe]=$builds/windows/dist/$windows-setup.exe
  [$windows.zip]=$builds/windows/dist/$windows.zip
  [scitanie-cisel.html]=$builds/web/dist/scitanie-cisel.html  # by the name the site's page gives it
  [$name-web.tar.gz]=""
  [scitanie-cisel_$version-1_$(dpkg --print-architecture).deb]=$builds/linux/scitanie-cisel_$version-1_$(dpkg --print-architecture).deb
  [$name-source.tar.gz]=""
)

for file in "${!files[@]}"; do
  [ -z "${files[$file]}" ] && continue
  [ -f "${files[$file]}" ] || fail "${files[$file]} was not built"
  cp "${files[$file]}" "$out/$file"
done
# The site: names sorted, the commit's time, owned by root, modes fixed, no extended headers.
tar --create --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  --mode=u=rwX,go=rX --directory "$builds/web" --transform "s,^site,$name-web," site |
  gzip -9n >"$out/$name-web.tar.gz"
git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$out/$name-source.tar.gz"

# Signed when asked for, and only then: a packaging step that skipped signing shows here.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 -m zipfile -e "$out/$windows.zip" "$scratch/zip"
program=$(find "$scratch/zip" -name Project1.exe)
[ -n "$program" ] || fail "$windows.zip holds no Project1.exe"
for file in "$program" "$out/$windows.msi" "$out/$windows-setup.exe"; do
  if osslsigncode extract-signature -in "$file" -out "$scratch/signature" >/dev/null 2>&1; then
    $signing || fail "$(basename "$file") is signed, though no certificate was given"
  else
    $signing && fail "$(basename "$file") is not signed"
  fi
  rm -f "$scratch/signature"
done

(cd "$out" && LC_ALL=C sha256sum -- $(printf '%s\n' "${!files[@]}" | LC_ALL=C sort) >SHA256SUMS)
echo "The release of $name, in $out:"
cat "$out/SHA256SUMS"
