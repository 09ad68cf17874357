#!/usr/bin/env bash
# scripts/release.sh as a school's distributor runs it. Bad settings are refused before anything
# is built and lose nothing. An unsigned release holds every file a school is handed and nothing
# else, SHA256SUMS verifies them, the archives are made to be rebuilt the same (sorted, root's,
# the commit's time) and nothing is signed. A release signed with a throwaway certificate carries
# valid signatures on Project1.exe (in the zip and the MSI), the setup program and the MSI, and
# its other files are the unsigned release's bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/tests/test-certificate.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset SIGN_CERT SIGN_KEY SIGN_PASSWORD_FILE
failures=0
fault() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
release() { bash "$root/scripts/release.sh" "$@"; }
make_test_certificate "$scratch/certificate"
cert=$SIGN_CERT key=$SIGN_KEY password=$SIGN_PASSWORD_FILE
unset SIGN_CERT SIGN_KEY SIGN_PASSWORD_FILE

# Refused settings: each run stops with its reason, and the folder given keeps its file.
mkdir -p "$scratch/foreign"
echo "a teacher's notes" >"$scratch/foreign/notes.txt"
while IFS='|' read -r settings expected; do
  if log=$(env $settings bash "$root/scripts/release.sh" "$scratch/foreign" 2>&1); then
    fault "release.sh with '$settings' succeeded"
  elif ! grep -qF "$expected" <<<"$log"; then
    fault "release.sh with '$settings' did not say '$expected': $log"
  fi
done <<EOF
SIGN_CERT=$cert|signing needs both SIGN_CERT and SIGN_KEY
SIGN_KEY=$key|signing needs both SIGN_CERT and SIGN_KEY
SIGN_CERT=$scratch/missing.pem SIGN_KEY=$key|missing.pem: no such readable file
SIGN_PASSWORD_FILE=$password|SIGN_PASSWORD_FILE is set without SIGN_CERT and SIGN_KEY
|is not empty and holds no release
EOF
[ "$(ls "$scratch/foreign")" = notes.txt ] && [ "$(cat "$scratch/foreign/notes.txt")" = "a teacher's notes" ] \
  || fault "the refused folder was changed"

version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
epoch=$(git -C "$root" log -1 --format=%ct)
name=scitanie-cisel-$version
windows=$name-windows-x64
expected=("$windows.msi" "$windows-setup.exe" "$windows.zip" "scitanie-cisel.html" "$name-web.tar.gz"
          "scitanie-cisel_$version-1_$(dpkg --print-architecture).deb" "$name-source.tar.gz")

# Whether a Windows file carries an Authenticode signature that verifies with the certificate.
signed() { osslsigncode verify -CAfile "$2" -in "$1" >"$scratch/verify.log" 2>&1; }
has_signature() { osslsigncode extract-signature -in "$1" -out "$scratch/signature" >/dev/null 2>&1; }
# unpack_windows_files RELEASE: in windows_files, the release's Windows files, and Project1.exe
# as the zip and the MSI hold it.
unpack_windows_files() {
  local unpacked=$scratch/unpacked-$(basename "$1")
  mkdir -p "$unpacked/zip" "$unpacked/msi"
  python3 -m zipfile -e "$1/$windows.zip" "$unpacked/zip"
  (cd "$unpacked/msi" && msiextract "$1/$windows.msi" >/dev/null)
  windows_files=("$1/$windows.msi" "$1/$windows-setup.exe")
  local package program
  for package in zip msi; do
    program=$(find "$unpacked/$package" -name Project1.exe)
    [ -n "$program" ] && windows_files+=("$program") || fault "the $package holds no Project1.exe"
  done
}

echo "release_test: an unsigned release"
unsigned=$scratch/unsigned
release "$unsigned" >"$scratch/unsigned.log" 2>&1 || { tail -40 "$scratch/unsigned.log"; exit 1; }
listed=$(sed 's/^[0-9a-f]\{64\}  //' "$unsigned/SHA256SUMS" | sort)
[ "$listed" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fault "SHA256SUMS lists: $listed"
[ "$(ls "$unsigned" | sort)" = "$(printf '%s\n' SHA256SUMS "${expected[@]}" | sort)" ] \
  || fault "the release folder holds: $(ls "$unsigned")"
(cd "$unsigned" && sha256sum --check --quiet SHA256SUMS) || fault "SHA256SUMS does not verify"

# The archives: names sorted, owned by root with no names, the commit's time, no extended headers.
python3 - "$unsigned/$name-web.tar.gz" "$name-web/" "$unsigned/$name-source.tar.gz" "$name/" "$epoch" <<'EOF' || fault "the archives"
import sys, tarfile
epoch = int(sys.argv[5])
for path, top in ((sys.argv[1], sys.argv[2]), (sys.argv[3], sys.argv[4])):
    with tarfile.open(path) as archive:
        members = archive.getmembers()
        names = [m.name.rstrip("/") + ("/" if m.isdir() else "") for m in members]
        in_tar_order = sorted(names, key=lambda name: name.rstrip("/").split("/"))
        problems = [f"not under {top}: {n}" for n in names if not n.startswith(top) and n != top.rstrip("/")]
        problems += [f"{m.name}: owner {m.uid}:{m.gid} {m.uname}:{m.gname}" for m in members
                     if (m.uid, m.gid) != (0, 0) or (m.uname, m.gname) not in (("", ""), ("root", "root"))]
        problems += [f"{m.name}: time {m.mtime}" for m in members if m.mtime != epoch]
        if path == sys.argv[1]:
            if names != in_tar_order:
                problems.append("names not sorted")
            if archive.pax_headers or any(m.pax_headers for m in members):
                problems.append("extended headers")
            for page in ("index.html", "Project1.js", "Project1.wasm", "sw.js"):
                if top + page not in names:
                    problems.append(f"no {page}")
            problems += [f"{n}: not the page's" for n in names if n.startswith(top + "baseline/")]
        elif top + "CMakeLists.txt" not in names:
            problems.append("no CMakeLists.txt")
        for problem in problems:
            print(f"{path}: {problem}", file=sys.stderr)
        if problems:
            sys.exit(1)
EOF
[ "$(head -c 15 "$unsigned/scitanie-cisel.html")" = "<!DOCTYPE html>" ] || fault "scitanie-cisel.html is no HTML page"
package_files=$(dpkg-deb --contents "$unsigned/${expected[5]}")
grep -q ' \./usr/bin/scitanie-cisel$' <<<"$package_files" || fault "the Debian package has no /usr/bin/scitanie-cisel"
unpack_windows_files "$unsigned"
for file in "${windows_files[@]}"; do
  has_signature "$file" && fault "$file is signed in an unsigned release"
done
# Project1.exe's header time is the commit's (strip writes SOURCE_DATE_EPOCH) or none.
program=${windows_files[2]}
header=$(od -An -tu4 -j 60 -N4 "$program" | tr -d ' ')
stamp=$(od -An -tu4 -j $((header + 8)) -N4 "$program" | tr -d ' ')
[ "$stamp" = "$epoch" ] || [ "$stamp" = 0 ] || fault "Project1.exe's header time is $stamp, not $epoch"

echo "release_test: a signed release"
signed_release=$scratch/signed
SIGN_CERT=$cert SIGN_KEY=$key SIGN_PASSWORD_FILE=$password release "$signed_release" >"$scratch/signed.log" 2>&1 || { tail -40 "$scratch/signed.log"; exit 1; }
(cd "$signed_release" && sha256sum --check --quiet SHA256SUMS) || fault "the signed SHA256SUMS does not verify"
unpack_windows_files "$signed_release"
for file in "${windows_files[@]}"; do
  signed "$file" "$cert" || { fault "$file does not carry a valid signature"; cat "$scratch/verify.log" >&2; }
done
for file in "${expected[@]}"; do
  case "$file" in
    "$windows"*) cmp -s "$unsigned/$file" "$signed_release/$file" && fault "$file is the same signed and unsigned" ;;
    *) cmp -s "$unsigned/$file" "$signed_release/$file" || fault "$file differs when the Windows files are signed" ;;
  esac
done

[ "$failures" -eq 0 ] || { echo "release_test: $failures failures" >&2; exit 1; }
echo "release_test: passed"
