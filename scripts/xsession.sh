# Shared by the end-to-end tests, the screenshot script and the start-up benchmark: a private X
# server and the program on it. Source it, then call start_x_server and start_program PROGRAM.

# Starts Xvfb on a free display number and exports DISPLAY. Arguments go to Xvfb. The server
# keeps its state (resources set with xrdb) when its last client leaves.
start_x_server() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 3>"$display_file" 2>/dev/null &
    X_SERVER_PID=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
}

# Starts the program and waits for its window; sets PROGRAM_PID and WINDOW.
start_program() {
    "$1" &
    PROGRAM_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n1)
    [ -n "$WINDOW" ] || { echo "the window did not appear" >&2; return 1; }
}

stop_x_session() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
    [ -n "${X_SERVER_PID:-}" ] && kill "$X_SERVER_PID" 2>/dev/null
    wait 2>/dev/null
    return 0
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Fails unless every tool named is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --with-tests installs it)"
    done
}

# Waits up to 10 s for the program to end; sets PROGRAM_STATUS and forgets PROGRAM_PID.
wait_for_program_end() {
    local _
    for _ in $(seq 100); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program did not end"
    PROGRAM_STATUS=0
    wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
    PROGRAM_PID=
}

# Closes the program's window as a window manager's close button does; the program must then
# end with status 0.
close_program_window() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$WINDOW"
    wait_for_program_end
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "the program ended with status $PROGRAM_STATUS"
}
