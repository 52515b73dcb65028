#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs
# every target for the given seconds, all at once, over a copy of its seed
# corpus. Fails on any crash, leak, timeout, memory blow-up or sanitizer
# report; the input that caused it is kept under build-fuzz/fuzz-work/.
# Usage: bash scripts/fuzz.sh [seconds-per-target]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: bash scripts/fuzz.sh [seconds-per-target]" >&2
  exit 2
fi

bash scripts/install-deps.sh

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLORY_FUZZ=ON -DPELLORY_SANITIZE=ON -DPELLORY_TESTS=OFF -DPELLORY_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all

work=$PWD/$build/fuzz-work
# Scratch files of the targets that read by path: in memory when the machine
# allows it (ten times the speed of a disk), never in the shared /tmp.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/pellory-fuzz.XXXXXX)
else
  mkdir -p "$work"
  scratch=$(mktemp -d "$work/scratch.XXXXXX")
fi
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

targets=()
for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done

# The grown corpus stays between runs (rm -rf build-fuzz/fuzz-work starts
# afresh); the committed seeds are copied in every time and never written to.
pids=()
# Interrupted: stop the targets this run started, not only the script.
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM
for t in "${targets[@]}"; do
  dir=$work/$t
  rm -rf "$dir/artifacts"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp fuzz/corpus/"$t"/* "$dir/corpus/"
  "$build/fuzz/fuzz_$t" "$dir/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/artifacts/" -print_final_stats=1 >"$dir/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  dir=$work/$t
  status=0
  wait "${pids[$i]}" || status=$?
  # A report that somehow did not end the run still fails it.
  if grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|FUZZ_CHECK failed" "$dir/log"; then
    [ "$status" -ne 0 ] || status=1
  fi
  runs=$(grep -o -E "^stat::number_of_executed_units: *[0-9]+" "$dir/log" | grep -o -E "[0-9]+$" || true)
  cov=$(grep -o -E "cov: [0-9]+ ft: [0-9]+" "$dir/log" | tail -1 || true)
  if [ "$status" -eq 0 ]; then
    printf '%-13s ok      %8s runs  %s\n' "$t" "${runs:-?}" "$cov"
  else
    failed=1
    printf '%-13s FAILED  (exit %d) log: %s\n' "$t" "$status" "$dir/log"
    grep -E "ERROR:|runtime error:|FUZZ_CHECK failed|SUMMARY:|Test unit written" "$dir/log" | head -8 | sed 's/^/    /'
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "Fuzzing found faults; the inputs are in $work/<target>/artifacts/ (see docs/fuzzing.md)."
  exit 1
fi
echo "Fuzzing: ${#targets[@]} targets, ${seconds} s each, no faults."
