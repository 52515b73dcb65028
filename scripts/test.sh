#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test twice, in a normal build and under ASan + UBSan, builds the Debian
# package and plays it unpacked, gives each file reader a short fuzzing run,
# then plays the browser build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DPELLORY_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 300)
}

echo "== tests (RelWithDebInfo) =="
run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests (ASan + UBSan) =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DPELLORY_SANITIZE=ON -DPELLORY_BENCH=OFF
echo "== package (lintian, then played unpacked) =="
bash scripts/package.sh
bash scripts/package-test.sh
echo "== fuzz (short) =="
bash scripts/fuzz.sh 5
echo "== web (headless Chromium) =="
bash scripts/web-test.sh
echo "All tests passed."
