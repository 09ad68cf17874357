#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
# Each step prints how long it took, so a slow one shows in the CI log.
set -euo pipefail
cd "$(dirname "$0")/.."
step_done() { echo "test.sh: $1 done after $((SECONDS / 60)) min $((SECONDS % 60)) s in all"; }
bash scripts/install-deps.sh --with-tests
step_done "installing"
cmake -S . -B build -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build --parallel 2
ctest --test-dir build --output-on-failure --parallel 2
step_done "the build and its tests"

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer, but for the package's
# (which check files, not code) and the web server's (Python), and without the benchmarks.
cmake -S . -B build-asan -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON -DBUILD_FUZZERS=OFF \
  -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan --parallel 2
ctest --test-dir build-asan --output-on-failure --parallel 2 --exclude-regex '^(packaging\.|web_server$)'
step_done "the sanitizer build and its tests"

# The stored-layout readers under libFuzzer with sanitizers: a fixed number of runs from a fixed
# seed, so the same commit always gives the same verdict.
bash fuzz/run.sh --runs 1000000
step_done "fuzzing"

# The web build and its tests: the engine, the stored-layout format and the component layer
# compiled to WebAssembly and run under Node.js, and the drill page in headless Chromium.
bash scripts/test-web.sh
step_done "the web build and its tests"

# The Windows build, cross-compiled with mingw-w64: the libraries' and the program's tests under
# Wine, in a test prefix made for this run. It embeds layouts with the formconv built above.
HOST_FORMCONV="$PWD/build/bin/formconv" bash scripts/test-windows.sh
step_done "the Windows build and its tests"

# The release (scripts/release.sh), unsigned and signed with a throwaway certificate: every file
# a school is handed is there and SHA256SUMS verifies. Comparing two cold release builds byte for
# byte (scripts/tests/reproducible.sh) takes too long for CI: run it before a release.
bash scripts/tests/release_test.sh
step_done "the release and its test"
