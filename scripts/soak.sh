#!/usr/bin/env bash
# The bot plays all 100 levels twice in one process under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer; fails on any report or when
# engine objects pile up between levels. Usage: bash scripts/soak.sh [runs-per-level]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1}
bash scripts/install-deps.sh
cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=Debug -DPELLORY_SANITIZE=ON -DPELLORY_TESTS=OFF -DPELLORY_BENCH=OFF >/dev/null
cmake --build build-soak -j"$(nproc)" --target pellory
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ./build-soak/app/pellory --soak --runs "$runs"
