#!/bin/sh
# Builds the fuzzers with clang in build-fuzz/ and runs each for SECONDS (default 60), starting
# from the test fixtures. New inputs collect in build-fuzz/corpus/, failing ones in build-fuzz/.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target fuzz_binary_reader fuzz_text_parser

status=0
for target in fuzz_binary_reader fuzz_text_parser; do
    case $target in
        fuzz_binary_reader) dict="$root/fuzz/binary.dict" ;;
        *) dict="$root/fuzz/text.dict" ;;
    esac
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target for $seconds s"
    "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 -dict="$dict" \
        -artifact_prefix="$build/$target-" "$corpus" "$root/streaming/tests/fixtures" || status=1
done
exit $status
