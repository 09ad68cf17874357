#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-tests
cmake -S . -B build -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build --parallel 2
ctest --test-dir build --output-on-failure --parallel 2

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON -DBUILD_FUZZERS=OFF >/dev/null
cmake --build build-asan --parallel 2
ctest --test-dir build-asan --output-on-failure --parallel 2

# The stored-layout readers under libFuzzer with sanitizers: a fixed number of runs from a fixed
# seed, so the same commit always gives the same verdict.
bash fuzz/run.sh --runs 1000000

# The web build and its tests: the engine and the stored-layout format compiled to WebAssembly,
# run under Node.js.
bash scripts/test-web.sh
