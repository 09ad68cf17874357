#!/usr/bin/env bash
# Instructions per stored-form operation on the streaming benchmarks' form, counted by callgrind:
# the same on every run of the same build, unlike times on a shared machine. For each operation,
# the count of RUNS+1 runs less that of one run (setup, the first run's warm-up), over RUNS.
#
#   bash bench/streaming-instructions.sh [BUILD_DIR [RUNS [picture]]]    (defaults: build, 20)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-20}
picture=${3:-}
ops=$build/bin/streaming_ops
[ -x "$ops" ] || { echo "$ops is not built: cmake --build $build --target streaming_ops" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "missing valgrind; install with: apt-get install valgrind" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions of `streaming_ops OPERATION COUNT`.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$ops" "$1" "$2" $picture >/dev/null 2>"$work/log"
    awk '/^summary:/ { print $2 }' "$work/out"
}

echo "instructions per operation (picture:${picture:+1}${picture:-0}, $runs runs)"
for op in read parse write print text2bin bin2text; do
    one=$(instructions "$op" 1)
    many=$(instructions "$op" $((runs + 1)))
    awk -v op="$op" -v one="$one" -v many="$many" -v runs="$runs" 'BEGIN {
        printf "%-10s %10.1fK\n", op, (many - one) / runs / 1000 }'
done
