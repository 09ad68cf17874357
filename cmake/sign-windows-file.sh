#!/usr/bin/env bash
# Signs a Windows program, installer or MSI in place (Authenticode, SHA-256), for the Windows
# build's packaging steps (cmake/WindowsSigning.cmake). The key's password, if any, is read from
# its file. No time-stamp server is asked: the signing time is SOURCE_DATE_EPOCH when set, so the
# same sources and key give the same bytes.
#   sign-windows-file.sh OSSLSIGNCODE CERT KEY PASSWORD_FILE|"" FILE
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: sign-windows-file.sh OSSLSIGNCODE CERT KEY PASSWORD_FILE|\"\" FILE" >&2; exit 2; }
osslsigncode=$1 cert=$2 key=$3 password_file=$4 file=$5

options=(-certs "$cert" -key "$key" -h sha256 -n "Sčítanie čísel")
[ -z "$password_file" ] || options+=(-readpass "$password_file")
[ -z "${SOURCE_DATE_EPOCH:-}" ] || options+=(-time "$SOURCE_DATE_EPOCH")
signed="$file.signed"
rm -f "$signed"
if ! log=$("$osslsigncode" sign "${options[@]}" -in "$file" -out "$signed" 2>&1); then
  rm -f "$signed"
  echo "sign-windows-file.sh: could not sign $file:" >&2
  echo "$log" >&2
  exit 1
fi
mv -f "$signed" "$file"
