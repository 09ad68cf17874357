#!/usr/bin/env bash
# Checks Windows programs the way a USB stick will run them: each needs no DLL but the system's
# own (the C and C++ runtimes and winpthread linked in), and is hardened: address space layout
# randomization with high entropy, and no execution from data pages.
#   cmake/check-windows-executable.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: check-windows-executable.sh OBJDUMP PROGRAM.exe..." >&2; exit 2; }
objdump=$1
shift

# The DLLs every Windows installation has, which the program may use.
system_dll='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|oleacc|uxtheme|shcore|dwmapi|imm32|version|msvcrt|ucrtbase|bcrypt|api-ms-win-[a-z0-9-]+)\.dll$'

faults=0
for program in "$@"; do
  if ! headers=$("$objdump" -p "$program" 2>&1); then
    echo "$program: not readable as a Windows program: $headers" >&2
    faults=$((faults + 1))
    continue
  fi
  before=$faults
  for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    if ! grep -qx "[[:space:]]*$flag" <<<"$headers"; then
      echo "$program: DLL characteristic $flag is not set" >&2
      faults=$((faults + 1))
    fi
  done
  while read -r dll; do
    if ! grep -qiE "$system_dll" <<<"$dll"; then
      echo "$program: needs $dll, which Windows does not have" >&2
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  [ "$faults" -eq "$before" ] && echo "$program: hardened; needs $(grep -c 'DLL Name:' <<<"$headers") DLLs, all the system's"
done
[ "$faults" -eq 0 ]
