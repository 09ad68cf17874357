#!/usr/bin/env bash
# The Windows formconv, run under Wine, writes and reads a layout's bytes exactly as the build
# machine's formconv does: no 0x0A gains a 0x0D and no 0x1A ends the input, in files and through
# standard input and output.
#   formconv_bytes.sh HOST_FORMCONV WINDOWS_FORMCONV LAYOUT.dfm WORK_DIR EMULATOR...
set -euo pipefail
[ $# -ge 5 ] || { echo "usage: formconv_bytes.sh HOST_FORMCONV WINDOWS_FORMCONV LAYOUT.dfm WORK_DIR EMULATOR..." >&2; exit 2; }
host=$1 windows=$2 layout=$3 work=$4
shift 4
rm -rf "$work"
mkdir -p "$work"
cp "$layout" "$work/layout.dfm"
cp "$windows" "$work/formconv.exe"
cd "$work"  # relative names: the Windows program sees the same files
"$host" text2bin layout.dfm expected.bin
"$host" bin2text expected.bin expected.dfm
for byte in 0a 1a; do
  od -An -tx1 -v expected.bin | grep -qw "$byte" || { echo "the layout's stream holds no byte $byte" >&2; exit 1; }
done

faults=0
# check WHAT EXPECTED ACTUAL COMMAND...: the command runs and writes ACTUAL equal to EXPECTED.
check() {
  local what=$1 expected=$2 actual=$3
  shift 3
  if ! "$@"; then
    echo "$what: formconv failed" >&2
    faults=$((faults + 1))
  elif cmp "$expected" "$actual"; then
    echo "$what: same bytes"
  else
    echo "$what: bytes differ" >&2
    faults=$((faults + 1))
  fi
}
check "text2bin to a file" expected.bin file.bin "$@" formconv.exe text2bin layout.dfm file.bin
check "text2bin to standard output" expected.bin stdout.bin sh -c '"$@" >stdout.bin' - "$@" formconv.exe text2bin layout.dfm -
check "bin2text from a file" expected.dfm file.dfm "$@" formconv.exe bin2text expected.bin file.dfm
check "bin2text from standard input" expected.dfm stdin.dfm sh -c '"$@" <expected.bin >stdin.dfm' - "$@" formconv.exe bin2text - -
[ "$faults" -eq 0 ]
