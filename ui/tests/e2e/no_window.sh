#!/usr/bin/env bash
# The program where it cannot open a window: with no display set, with displays that nobody
# answers, and with QT_QPA_PLATFORM naming a platform the toolkit does not have. Each time it
# says so in one line on standard error and ends with status 1, where the toolkit alone aborts
# (status 134, a core dump) after a message of several lines.
set -uo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ulimit -c 0  # an abort leaves no core behind
mkdir -m 700 "$scratch/home" "$scratch/runtime"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# An X display number whose TCP port nobody listens on.
free_display() {
  local number
  for number in $(seq 4000 4100); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + number))") 2>/dev/null; then
      echo "$number"
      return
    fi
  done
  fail "no free X display port from 10000 to 10100"
}
display="127.0.0.1:$(free_display)"

# check <expected line> <variable=value>...: the program in a private environment with only
# the given display settings.
check() {
  local expected=$1
  shift
  env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" LANG=C.UTF-8 \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    "$@" "$program" >"$scratch/out" 2>"$scratch/errors"
  local status=$?
  [ "$status" -eq 1 ] || fail "$*: exit status $status, standard error: $(cat "$scratch/errors")"
  [ "$(cat "$scratch/errors")" = "$expected" ] || fail "$*: standard error: $(cat "$scratch/errors")"
  [ ! -s "$scratch/out" ] || fail "$*: standard output: $(cat "$scratch/out")"
  echo "${*:-no display}: '$expected', exit status 1"
}

check "Cannot open a window: no display is set (DISPLAY, WAYLAND_DISPLAY)"
check "Cannot open a window: the X display \"$display\" does not answer" DISPLAY="$display"
check "Cannot open a window: the Wayland display \"absent\" does not answer" WAYLAND_DISPLAY=absent
check "Cannot open a window: neither the Wayland display \"absent\" nor the X display \"$display\" answers" \
  WAYLAND_DISPLAY=absent DISPLAY="$display"
check "Cannot open a window: the platform \"nosuchplatform\" (QT_QPA_PLATFORM) does not start" \
  QT_QPA_PLATFORM=nosuchplatform
check "Cannot open a window: the platform \"xcb\" (QT_QPA_PLATFORM) does not start on the X display \"$display\"" \
  QT_QPA_PLATFORM=xcb DISPLAY="$display"
