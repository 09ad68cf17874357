#!/bin/sh
# Builds the fuzzers with clang in build-fuzz/ and runs each from its committed corpus
# (fuzz/corpus/TARGET) and the named test fixtures.
#
#   fuzz/run.sh SECONDS       explores for SECONDS a target from random seeds; new inputs collect
#                             in build-fuzz/corpus/TARGET, failing ones in build-fuzz/
#   fuzz/run.sh --runs COUNT  what the test command runs: COUNT executions a target from a fixed
#                             seed, so a commit gives the same verdict on every run; what it finds
#                             is the commit's doing
#
# A finding goes into fuzz/corpus/TARGET, under a name that says what it found, with its fix.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
# A fixed run is the same on every machine only without address randomisation (the fuzzer
# learns from compared values, pointers among them) and without rereading its corpus folder
# on a timer.
fixed=false
launch=""
case "${1:-60}" in
    --runs) fixed=true; launch="setarch $(uname -m) -R"; limit="-runs=${2:?--runs needs a count} -seed=1 -reload=0" ;;
    *[!0-9]*) echo "usage: fuzz/run.sh [SECONDS | --runs COUNT]" >&2; exit 2 ;;
    *) limit="-max_total_time=${1:-60}" ;;
esac

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target fuzz_binary_reader fuzz_text_parser

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One target a core: in a fixed run the two go side by side, each with its own log, shown when
# both are done.
run_target() {
    target=$1
    case $target in
        binary_reader) dict="$root/fuzz/binary.dict" ;;
        *) dict="$root/fuzz/text.dict" ;;
    esac
    if $fixed; then
        corpus="$scratch/$target"  # what a fixed run finds is thrown away with it
    else
        corpus="$build/corpus/$target"
    fi
    mkdir -p "$corpus"
    echo "== fuzz_$target ($limit)"
    # shellcheck disable=SC2086
    $launch "$build/bin/fuzz_$target" $limit -print_final_stats=1 -dict="$dict" \
        -artifact_prefix="$build/fuzz_$target-" "$corpus" "$root/fuzz/corpus/$target" \
        "$root/streaming/tests/fixtures"
}

status=0
if $fixed; then
    run_target binary_reader >"$scratch/binary_reader.log" 2>&1 & binary=$!
    run_target text_parser >"$scratch/text_parser.log" 2>&1 & text=$!
    wait $binary || status=1
    wait $text || status=1
    cat "$scratch/binary_reader.log" "$scratch/text_parser.log"
else
    for target in binary_reader text_parser; do
        run_target $target || status=1
    done
fi
exit $status
