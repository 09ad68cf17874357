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
same() {  # same EXPECTED ACTUAL WHAT
  if cmp "$1" "$2"; then echo "$3: same bytes"; else echo "$3: bytes differ" >&2; faults=$((faults + 1)); fi
}
"$@" formconv.exe text2bin layout.dfm file.bin
same expected.bin file.bin "text2bin to a file"
"$@" formconv.exe text2bin layout.dfm - >stdout.bin
same expected.bin stdout.bin "text2bin to standard output"
"$@" formconv.exe bin2text expected.bin file.dfm
same expected.dfm file.dfm "bin2text from a file"
"$@" formconv.exe bin2text - - <expected.bin >stdin.dfm
same expected.dfm stdin.dfm "bin2text from standard input"
[ "$faults" -eq 0 ]
