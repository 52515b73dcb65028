#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORY_TESTS=OFF -DPELLORY_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pellory
exec ./build/app/pellory "$@"
