#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --parallel 2
if [ ! -x build/bin/Project1 ]; then
  echo "The window is not built yet: only the exercise engine and its tests exist so far." >&2
  exit 1
fi
exec build/bin/Project1
