#!/usr/bin/env bash
# Figures of the Windows program under Wine on a private X server: the sizes of the stripped
# Project1.exe, the portable zip and the installer, and the time from start to the first painted
# window against the hand-written Win32 window with the same controls (bench/startup/win32),
# medians of both and the ratio program / baseline.
#
#   bash bench/startup/run-wine.sh [BUILD_DIR]     (default: build-win)
#
# RUNS timed runs each after WARMUP untimed ones, the two programs taking turns first, in a
# prefix of its own as the tests have it (scripts/wine-prefix.sh), its server kept running.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build-win}" && pwd)
runs=${RUNS:-30}
warmup=${WARMUP:-3}

missing=()
for tool in wine wineserver Xvfb python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]}; install with: bash scripts/install-deps.sh --with-windows" >&2
    exit 1
fi
program=$build/packaging/windows/stage/Project1.exe
baseline=$build/bin/startup_baseline_win32.exe
timer=$build/bin/startup_timer.exe
for file in "$program" "$baseline" "$timer"; do
    [ -f "$file" ] || { echo "$file is not built: cmake --build $build --target windows_zip startup_baseline_win32 startup_timer" >&2; exit 1; }
done
zip=$(ls "$build"/dist/*.zip)
installer=$(ls "$build"/dist/*-setup.exe)

source "$root/scripts/wine-session.sh"
start_wine_session
work=$WINE_SESSION_DIR

# Both as shipped: stripped, side by side in one folder.
cp "$program" "$work/Project1.exe"
x86_64-w64-mingw32-strip --strip-all -o "$work/Baseline.exe" "$baseline"

kib() { echo $(( ($(stat -c %s "$1") + 1023) / 1024 )); }
echo "sizes (KiB): Project1.exe stripped $(kib "$program"), zip $(kib "$zip"), installer $(kib "$installer"); the baseline stripped $(kib "$work/Baseline.exe")"

echo "time to first painted window: $runs runs each, taking turns, after $warmup each; display $DISPLAY"
wine "$timer" "$warmup" "$(winepath -w "$work/Project1.exe")" "$(winepath -w "$work/Baseline.exe")" >/dev/null
wine "$timer" "$runs" "$(winepath -w "$work/Project1.exe")" "$(winepath -w "$work/Baseline.exe")" >"$work/times.txt"

python3 - "$work/times.txt" <<'PY'
import statistics, sys
times = {"Project1.exe": [], "Baseline.exe": []}
for line in open(sys.argv[1], encoding="utf-8"):
    path, ms = line.rsplit(" ", 1)
    times[path.rsplit("\\", 1)[-1]].append(float(ms))
def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]
print(f"{'':14}{'median (ms)':>12}{'quartiles (ms)':>18}{'runs':>6}")
for name, values in times.items():
    low, high = quartiles(values)
    print(f"{name:14}{statistics.median(values):12.1f}{low:9.1f}{high:9.1f}{len(values):6}")
ratio = statistics.median(times["Project1.exe"]) / statistics.median(times["Baseline.exe"])
print(f"ratio Project1 / baseline: time {ratio:.3f}")
PY
