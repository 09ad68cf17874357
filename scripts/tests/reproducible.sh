#!/usr/bin/env bash
# Two release builds of the same commit, in two clones at paths of different lengths and signed
# with the same throwaway certificate, must give the same bytes for every file: SHA256SUMS is
# compared, and diffoscope shows where any file differs. Takes the checkout's HEAD; each clone
# builds from nothing, so this runs two cold release builds.
#   bash scripts/tests/reproducible.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/tests/test-certificate.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
make_test_certificate "$scratch/certificate"

for clone in first second/clone-at-a-longer-path; do
  git clone --quiet --no-hardlinks "$root" "$scratch/$clone/src"
  echo "reproducible: the release in $scratch/$clone"
  start=$SECONDS
  if ! bash "$scratch/$clone/src/scripts/release.sh" "$scratch/$clone/release" >"$scratch/$clone/release.log" 2>&1; then
    tail -40 "$scratch/$clone/release.log"
    exit 1
  fi
  echo "reproducible: built in $((SECONDS - start)) s"
done

first=$scratch/first/release
second=$scratch/second/clone-at-a-longer-path/release
if cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS"; then
  echo "reproducible: both builds gave the same bytes:"
  cat "$first/SHA256SUMS"
  exit 0
fi
echo "reproducible: the builds differ:" >&2
diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
for file in $(sed 's/^[0-9a-f]\{64\}  //' "$first/SHA256SUMS"); do
  cmp -s "$first/$file" "$second/$file" || diffoscope --text - "$first/$file" "$second/$file" >&2 || true
done
exit 1
