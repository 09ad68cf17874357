#!/usr/bin/env bash
# The installer as a school deploys it, under Wine on a private X server: its page in Slovak;
# /S installs for the current user (/CurrentUser) and, since Wine's user counts as an
# administrator, for all users by default; each time the Start-menu shortcut starts the installed
# program, the installed programs' entry is complete, and its QuietUninstallString takes
# everything away again.
#
#   installer_test.sh WINE PACKAGE_PROBE INSTALLER PROGRAM VERSION
# PROGRAM is the Project1.exe the installer carries. The test has a prefix and an X server of its
# own: the programs it installs and starts are seen by no other test's window search.
set -euo pipefail
wine=$1 probe_exe=$2 installer=$3 program=$4 version=$5
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine-session.sh"
product="Sčítanie čísel"
folder_name="Scitanie cisel"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\ScitanieCisel'

start_wine_session
# No host menu entries for the shortcuts.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"

probe() { "$wine" "$probe_exe" "$@"; }
unix_path() { winepath -u "$1"; }

# Waits up to 30 s for a path to be gone (the uninstaller runs on as a copy of itself).
wait_gone() {
    local _
    for _ in $(seq 300); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    fail "$2 is still there after the uninstall: $1"
}

# check_mode ROOT FOLDER_DIR START_MENU_DIR OTHER_ROOT INSTALLER_ARGS...
check_mode() {
    local root=$1 folder=$2 menu=$3 other=$4
    shift 4
    local dir="$folder\\$folder_name" lnk="$menu\\$product.lnk"
    local unix_dir unix_lnk
    unix_dir=$(unix_path "$dir")
    unix_lnk=$(unix_path "$lnk")
    echo "-- install $*: expect $dir, $root"
    "$wine" "$installer" "$@" || fail "the installer $* exited with $?"

    [ -f "$unix_dir/Project1.exe" ] || fail "no Project1.exe in $dir"
    cmp -s "$unix_dir/Project1.exe" "$program" || fail "the installed Project1.exe is not the packaged program"
    [ -f "$unix_lnk" ] || fail "no Start-menu shortcut $lnk"

    local entry status
    entry=$(probe uninstall-entry "$root" "$key") || fail "no entry in $root\\$key"
    echo "$entry"
    status=0
    probe uninstall-entry "$other" "$key" >/dev/null || status=$?
    [ "$status" -eq 3 ] || fail "an entry in $other as well: a one-mode install writes one"
    value() { sed -n "s/^$1=//p" <<<"$entry"; }
    local name expected
    while IFS='|' read -r name expected; do
        [ "$(value "$name")" = "$expected" ] || fail "$name is '$(value "$name")', expected '$expected'"
    done <<EOT
DisplayName|$product
DisplayVersion|$version
DisplayIcon|$dir\\Project1.exe,0
InstallLocation|$dir
NoModify|1
NoRepair|1
EOT
    [ -n "$(value Publisher)" ] || fail "no Publisher"
    # The program's size in KiB, rounded down, is the least the entry may claim.
    local size_kib=$(( $(stat -c %s "$program") / 1024 ))
    [ "$(value EstimatedSize)" -ge "$size_kib" ] || fail "EstimatedSize $(value EstimatedSize) KiB is below the program's $size_kib KiB"
    local quiet
    quiet=$(value QuietUninstallString)
    [[ $quiet == "\"$dir\\Uninstall.exe\" "* ]] || fail "QuietUninstallString does not start the folder's Uninstall.exe: $quiet"
    [[ $quiet == *" /S "* ]] || fail "QuietUninstallString has no /S: $quiet"
    [ "$(value UninstallString)" = "${quiet/ \/S / }" ] || fail "UninstallString and QuietUninstallString differ by more than /S"

    # Started as a user starts it: from the Start menu, the window of the installed program.
    local title
    title=$(probe start "$lnk" "$dir\\Project1.exe") || fail "the installed program did not show its window from the shortcut"
    echo "window of the installed program: $title"

    echo "-- uninstall: $quiet"
    # Run as the installed programs' list runs it, split as Windows splits a command line.
    status=$(probe run "$quiet")
    [ "$status" = 0 ] || fail "the uninstaller exited with $status"
    wait_gone "$unix_dir" "the program's folder"
    wait_gone "$unix_lnk" "the Start-menu shortcut"
    status=0
    probe uninstall-entry "$root" "$key" >/dev/null || status=$?
    [ "$status" -eq 3 ] || fail "the entry in $root is still there after the uninstall"
}

# Started by hand, the installer speaks Slovak; it is ended on its first page, before it installs.
echo "-- the installer's first page"
page=$(probe texts "$(winepath -w "$installer")") || fail "the installer showed no page"
echo "$page"
[ "$(head -n1 <<<"$page" | sed 's/ *$//')" = "Inštalácia programu $product" ] || fail "the installer's title is not the Slovak one"
grep -qxF "&Nainštalovať" <<<"$page" || fail "no Slovak install button on the folder page"

check_mode HKCU "$(probe folder LocalAppData)\\Programs" "$(probe folder Programs)" HKLM /S /CurrentUser
check_mode HKLM "$(probe folder ProgramFiles)" "$(probe folder CommonPrograms)" HKCU /S
echo "PASS"
