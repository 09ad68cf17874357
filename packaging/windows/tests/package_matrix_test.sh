#!/usr/bin/env bash
# Install, upgrade from an older version and uninstall, each with the program closed and with it
# running, for one kind of package under Wine; each cell checks the exit code and what is left on
# disk, in the registry and in the Start menu, and that nothing is left in the temporary folder.
# A refused run must have changed nothing; a run that exits 0 must leave the new version alone,
# or nothing at all. Then the kind's own refusals: another program's Project1.exe in the chosen
# folder, a quoted or relative /D=, an install of the other mode or the other package.
#
#   package_matrix_test.sh KIND WINE PACKAGE_PROBE VERSION PACKAGE OLDER_PACKAGE OTHER_PACKAGE
# KIND is nsis (per user, then for all users) or msi (per machine); OLDER_PACKAGE is the same kind
# built as version 0.9; OTHER_PACKAGE is a package of the other kind, for the refusal of a double
# install. Prints the matrix as a table.
set -euo pipefail
kind=$1 wine=$2 probe_exe=$3 version=$4 package=$5 older=$6 other=$7
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine-session.sh"
product="Sčítanie čísel"
nsis_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\ScitanieCisel'
# The exit codes the packages document.
RUNNING_NSIS=32 RUNNING_MSI=1602 FOREIGN_NSIS=80 BAD_FOLDER=87 FAILED_MSI=1603 ELSEWHERE_NSIS=1638

start_wine_session
export WINEDLLOVERRIDES="winemenubuilder.exe=d"  # no host menu entries for the shortcuts

probe() { "$wine" "$probe_exe" "$@"; }
unix_path() { winepath -u "$1"; }
windows_path() { winepath -w "$1"; }
# Runs a Windows command line as Windows splits it; prints its whole exit code.
run() { probe run "$1"; }

temp_dir=$(unix_path "$(probe folder Temp)")
mkdir -p "$temp_dir"
temp_before=$(ls -A "$temp_dir")

# The package's command lines and where its install lives, for one mode.
set_mode() {
    mode=$1
    case "$mode" in
        "NSIS per user")
            root_key=HKCU entry_key=$nsis_key
            folder="$(probe folder LocalAppData)\\Programs\\Scitanie cisel" menus="$(probe folder Programs)"
            running_code=$RUNNING_NSIS ;;
        "NSIS all users")
            root_key=HKLM entry_key=$nsis_key
            folder="$(probe folder ProgramFiles)\\Scitanie cisel" menus="$(probe folder CommonPrograms)"
            running_code=$RUNNING_NSIS ;;
        "MSI per machine")
            root_key=HKLM folder="$(probe folder ProgramFiles)\\Scitanie cisel"
            # Wine's Windows Installer puts a per-machine shortcut in the user's Start menu,
            # Windows in all users': the shortcut must be in one of them, once.
            menus="$(probe folder CommonPrograms);$(probe folder Programs)"
            running_code=$RUNNING_MSI ;;
    esac
    set_folder "$folder"
    # Linux paths, asked once: each winepath is a Wine process.
    unix_menus=()
    local menu
    IFS=';' read -ra menu_list <<<"$menus"
    for menu in "${menu_list[@]}"; do
        unix_menus+=("$(unix_path "$menu")/$product.lnk")
    done
}
set_folder() {
    folder=$1
    program="$folder\\Project1.exe"
    unix_dir=$(unix_path "$folder")
}

product_code() { msiinfo export "$1" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r'; }
install_line() {  # install_line PACKAGE
    case "$mode" in
        "NSIS per user") echo "\"$(windows_path "$1")\" /S /CurrentUser" ;;
        "NSIS all users") echo "\"$(windows_path "$1")\" /S /AllUsers" ;;
        *) echo "msiexec /i \"$(windows_path "$1")\" /qn" ;;
    esac
}
uninstall_line() {
    if [ "$mode" = "MSI per machine" ]; then
        echo "msiexec /x \"$(windows_path "$package")\" /qn"
    else
        # As the installed programs' list runs it.
        probe uninstall-entry "$root_key" "$entry_key" | sed -n 's/^QuietUninstallString=//p'
    fi
}

# What an install of this mode left, in one line: the version its entry names, its files, its
# shortcuts, or "nothing". Fails on a half install.
state() {
    local dir=$unix_dir entry="" shortcuts=0 shortcut files
    if [ "$mode" = "MSI per machine" ]; then
        local code
        for code in "$(product_code "$package")" "$(product_code "$older")"; do
            entry=$entry$(probe uninstall-entry HKLM "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code" 2>/dev/null || true)
        done
    else
        entry=$(probe uninstall-entry "$root_key" "$entry_key" || true)
    fi
    for shortcut in "${unix_menus[@]}"; do
        [ -f "$shortcut" ] && shortcuts=$((shortcuts + 1))
    done
    files=$(cd "$dir" 2>/dev/null && ls -A | tr '\n' ' ' || true)
    if [ -z "$entry" ] && [ "$shortcuts" -eq 0 ] && [ ! -e "$dir" ]; then
        echo "nothing"
        return
    fi
    local shown
    shown=$(sed -n 's/^DisplayVersion=//p' <<<"$entry" | tr '\n' ' ')
    [ "$(wc -w <<<"$shown")" -eq 1 ] || fail "$mode: not one entry in the installed programs but '$shown' ($files, $shortcuts shortcuts)"
    [ "$shortcuts" -eq 1 ] || fail "$mode: $shortcuts Start-menu shortcuts for entry $shown"
    [ -f "$dir/Project1.exe" ] || fail "$mode: entry $shown without $folder\\Project1.exe"
    grep -qxF "DisplayName=$product" <<<"$entry" || fail "$mode: the entry is not named $product"
    echo "${shown% } installed: ${files% }, shortcut, entry"
}

program_pid=""
start_program() {
    "$wine" "$program" >/dev/null 2>&1 &
    program_pid=$!
    local _
    for _ in $(seq 100); do
        probe in-use "$program" 2>/dev/null && return 0
        sleep 0.2
    done
    fail "$mode: the installed program did not start"
}
stop_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    local _
    for _ in $(seq 100); do
        probe in-use "$program" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "$mode: the program did not end"
}

# The uninstaller takes its own file and the folder away a moment after it has exited: until
# then the folder holds Uninstall.exe alone.
settled_state() {
    local _ now
    for _ in $(seq 40); do
        now=$(state 2>/dev/null) || now="half removed"
        [ "$now" = nothing ] && break
        sleep 0.25
    done
    echo "$now"
}

TABLE=()
# cell ACTION PROGRAM COMMAND_LINE EXPECTED_CODE EXPECTED_STATE
cell() {
    local action=$1 program_state=$2 line=$3 expected_code=$4 expected_state=$5 code left
    code=$(run "$line")
    if [ "$expected_state" = nothing ]; then left=$(settled_state); else left=$(state); fi
    TABLE+=("| $mode | $action | $program_state | $code | $left |")
    echo "-- $mode, $action, program $program_state: exit $code, left: $left"
    [ "$code" = "$expected_code" ] || fail "$mode $action ($program_state): exit $code, expected $expected_code"
    [ "$left" = "$expected_state" ] || fail "$mode $action ($program_state): left '$left', expected '$expected_state'"
    [ "$(ls -A "$temp_dir")" = "$temp_before" ] || fail "$mode $action ($program_state): left in the temporary folder: $(ls -A "$temp_dir")"
}

matrix() {
    set_mode "$1"
    local old_state new_state
    [ "$(state)" = nothing ] || fail "$mode: something is installed before the test: $(state)"
    run "$(install_line "$older")" >/dev/null
    old_state=$(state)
    [[ $old_state == "0.9 installed"* ]] || fail "$mode: the older package installed '$old_state'"

    start_program
    cell upgrade running "$(install_line "$package")" "$running_code" "$old_state"
    if [ "$mode" = "NSIS all users" ]; then
        # Started by hand, the installer asks in Slovak to close the program, and may retry.
        local box
        box=$(probe texts "$(windows_path "$package")") || fail "the installer showed no question"
        echo "$box"
        grep -qF "Program $product je spustený. Zatvorte ho a zvoľte Skúsiť znova." <<<"$box" || fail "no Slovak request to close the program"
        grep -qxE "&?Skúsiť znova" <<<"$box" || fail "no retry button"
        [ "$(state)" = "$old_state" ] || fail "the question changed the install: $(state)"
        # Ended by the probe, not by its Cancel, the installer leaves its plugins' folder behind.
        temp_before=$(ls -A "$temp_dir")
    fi
    stop_program
    cell upgrade closed "$(install_line "$package")" 0 "$version installed: ${old_state#*: }"
    new_state=$(state)
    start_program
    cell install running "$(install_line "$package")" "$running_code" "$new_state"
    cell uninstall running "$(uninstall_line)" "$running_code" "$new_state"
    stop_program
    cell uninstall closed "$(uninstall_line)" 0 nothing
    cell install closed "$(install_line "$package")" 0 "$new_state"
    run "$(uninstall_line)" >/dev/null
    [ "$(settled_state)" = nothing ] || fail "$mode: the last uninstall left $(state)"
}

# refuse WHAT COMMAND_LINE EXPECTED_CODE: a run that must end with that code and leave this
# mode's install (or its absence) as it was.
refuse() {
    local what=$1 line=$2 expected=$3 before code
    before=$(state)
    code=$(run "$line")
    echo "-- $mode, $what: exit $code, left: $(state)"
    [ "$code" = "$expected" ] || fail "$mode, $what: exit $code, expected $expected"
    [ "$(state)" = "$before" ] || fail "$mode, $what: changed '$before' into '$(state)'"
}

# Another program's folder holding a Project1.exe of its own and its data.
other_app=$(unix_path 'C:\OtherApp')
mkdir -p "$other_app"
printf 'another program\n' >"$other_app/Project1.exe"
printf 'its data\n' >"$other_app/data.txt"
check_other_app() {
    [ "$(cat "$other_app/Project1.exe")" = "another program" ] && [ -f "$other_app/data.txt" ] &&
        [ "$(ls -A "$other_app" | wc -l)" -eq 2 ] || fail "$mode: another program's folder was changed: $(ls -A "$other_app")"
}

if [ "$kind" = nsis ]; then
    matrix "NSIS per user"
    matrix "NSIS all users"

    set_mode "NSIS per user"
    refuse "another program's Project1.exe in /D=C:\\OtherApp" "$(install_line "$package") /D=C:\\OtherApp" "$FOREIGN_NSIS"
    check_other_app
    refuse "a relative /D=" "$(install_line "$package") /D=Scitanie" "$BAD_FOLDER"
    # A quoted /D= is taken, as the folder it names.
    quoted_folder='C:\Moje programy\Scitanie cisel'
    code=$(run "$(install_line "$package") /D=\"$quoted_folder\"")
    [ "$code" = 0 ] || fail "a quoted /D= exited $code"
    set_folder "$quoted_folder"
    [[ $(state) == "$version installed"* ]] || fail "a quoted /D= did not install into $quoted_folder: $(state)"
    echo "-- quoted /D=\"$quoted_folder\": exit 0, installed there"

    # One install per computer: the other mode and the MSI package refuse to double it.
    refuse "an all-users install over a per-user one" "\"$(windows_path "$package")\" /S /AllUsers" "$ELSEWHERE_NSIS"
    refuse "the MSI package over a per-user install" "msiexec /i \"$(windows_path "$other")\" /qn" "$FAILED_MSI"
    run "$(uninstall_line)" >/dev/null
    [ "$(settled_state)" = nothing ] || fail "the uninstall of the quoted folder left $(state)"
else
    matrix "MSI per machine"

    refuse "another program's Project1.exe in INSTALLDIR=C:\\OtherApp\\" \
        "msiexec /i \"$(windows_path "$package")\" /qn INSTALLDIR=C:\\OtherApp\\" "$FAILED_MSI"
    check_other_app
    run "$(install_line "$package")" >/dev/null
    refuse "the NSIS installer over the MSI package's install" "\"$(windows_path "$other")\" /S /CurrentUser" "$ELSEWHERE_NSIS"
    refuse "the NSIS installer for all users over it" "\"$(windows_path "$other")\" /S /AllUsers" "$ELSEWHERE_NSIS"
    run "$(uninstall_line)" >/dev/null
    [ "$(settled_state)" = nothing ] || fail "the last uninstall left $(state)"
fi
[ "$(ls -A "$temp_dir")" = "$temp_before" ] || fail "left in the temporary folder: $(ls -A "$temp_dir")"

echo "| package, mode | action | program | exit code | left |"
echo "| --- | --- | --- | --- | --- |"
printf '%s\n' "${TABLE[@]}"
echo "PASS"
