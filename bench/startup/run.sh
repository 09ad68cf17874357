#!/usr/bin/env bash
# Start-up of the program against a hand-written Qt window with the same controls, on a private
# X server: time from exec to the first painted frame (hyperfine) and peak memory (/usr/bin/time),
# medians of both and the ratios program / baseline.
#
#   bash bench/startup/run.sh [BUILD_DIR]     (default: build)
#
# ROUNDS rounds of RUNS timed runs each, the two programs taking turns first; MEMORY_RUNS runs
# each, alternating, for the peak resident set size.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
rounds=${ROUNDS:-6}
runs=${RUNS:-5}
warmup=${WARMUP:-3}
memory_runs=${MEMORY_RUNS:-15}

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
[ -x /usr/bin/time ] || missing+=(time)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]}; install with: apt-get install ${missing[*]}" >&2
    exit 1
fi
project=$build/bin/startup_project1
baseline=$build/bin/startup_baseline
for program in "$project" "$baseline"; do
    [ -x "$program" ] || { echo "$program is not built: cmake --build $build --target $(basename "$program")" >&2; exit 1; }
done

work=$(mktemp -d)
source "$here/../../scripts/xsession.sh"
cleanup() {
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT
start_x_server
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Both must reach their first frame and end by themselves, or the figures mean nothing.
for program in "$project" "$baseline"; do
    timeout 20 "$program" >/dev/null 2>&1 || { echo "$(basename "$program") did not end after its first frame" >&2; exit 1; }
done

echo "time to first frame: $rounds rounds of $runs runs each, warm-up $warmup, display $DISPLAY"
for round in $(seq "$rounds"); do
    if (( round % 2 )); then order=("$project" "$baseline"); else order=("$baseline" "$project"); fi
    hyperfine --shell=none --style none --warmup "$warmup" --runs "$runs" \
        --export-json "$work/round$round.json" "${order[@]}" >/dev/null 2>>"$work/warnings"
done
outliers=$(grep -c "outliers were detected" "$work/warnings" || true)
[ "$outliers" -eq 0 ] || echo "hyperfine saw statistical outliers $outliers times: a busy machine; the medians resist them"

echo "peak memory: $memory_runs runs each, alternating"
for _ in $(seq "$memory_runs"); do
    for program in "$project" "$baseline"; do
        /usr/bin/time -v -o "$work/time.txt" "$program" >/dev/null 2>&1
        awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt" >>"$work/$(basename "$program").rss"
    done
done

python3 - "$work" "$project" "$baseline" <<'PY'
import glob, json, os, statistics, sys
work, project, baseline = sys.argv[1:]
times = {project: [], baseline: []}
for path in glob.glob(os.path.join(work, "round*.json")):
    for result in json.load(open(path))["results"]:
        times[result["command"]].extend(result["times"])
def rss(program):
    return [int(line) for line in open(os.path.join(work, os.path.basename(program) + ".rss"))]
t_project, t_baseline = statistics.median(times[project]), statistics.median(times[baseline])
m_project, m_baseline = statistics.median(rss(project)), statistics.median(rss(baseline))
print(f"{'':18}{'time (ms)':>12}{'runs':>6}{'max RSS (KiB)':>16}{'runs':>6}")
for name, program, t, m in (("startup_project1", project, t_project, m_project),
                            ("startup_baseline", baseline, t_baseline, m_baseline)):
    print(f"{name:18}{t * 1000:12.1f}{len(times[program]):6}{m:16.0f}{len(rss(program)):6}")
print(f"ratio project1 / baseline: time {t_project / t_baseline:.3f}, memory {m_project / m_baseline:.3f}")
PY
