#!/usr/bin/env bash
# Lets both bot players, casual and expert, play every level and writes
# docs/levels.md (one row a level: its mode, items and ice and how each
# player's runs went) and docs/levels.png (win and three-star shares per
# level). Fails when a level misses its aims (tools/levels-report.py).
#
#   tools/check-levels.sh [--runs N] [--jobs J] [--tune [--measure-runs M]]
#
# --tune first lets the casual player measure every level with its targets
# out of reach (M runs, 60 unless given), puts the star targets where the
# measured runs say (tools/content/stage-targets.txt), writes
# Resources/stages again and then checks them. The bot is built in build-bot
# (BUILD_DIR overrides). Installs what is missing (gnuplot among it) first.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=40
jobs=$(nproc)
tune=0
measure_runs=60
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --tune) tune=1; shift ;;
    --measure-runs) measure_runs=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--jobs J] [--tune [--measure-runs M]]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh

started=$(date +%s)
build=${BUILD_DIR:-build-bot}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pellory -j "$jobs" >/dev/null
bot=$build/app/pellory

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play_all PLAYER RUNS OUT_DIR [RESOURCES_DIR]: one bot per level, $jobs at a
# time, with a line that counts the levels done.
play_all() {
  local player=$1 count=$2 out=$3
  mkdir -p "$out"
  seq 1 100 | PELLORY_RESOURCES_DIR=${4:-} xargs -P "$jobs" -I{} \
    sh -c '"$0" --autoplay --player "$1" --level {} --runs "$2" --report "$3/level{}.json" >"$3/level{}.log" 2>&1 ||
           { echo "level {}: the $1 player failed (see its log)" >&2; exit 255; }' "$bot" "$player" "$count" "$out" &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    printf '\r  %s, %d runs a level: %d of 100 levels played' "$player" "$count" "$(ls "$out" | grep -c 'json$' || true)"
    sleep 1
  done
  printf '\r  %s, %d runs a level: %d of 100 levels played\n' "$player" "$count" "$(ls "$out" | grep -c 'json$' || true)"
  wait "$pid"
}

if [ "$tune" = 1 ]; then
  echo "measuring with the casual player, targets out of reach"
  /usr/bin/python3 tools/content/stages.py --uncapped "$work/uncapped"
  play_all casual "$measure_runs" "$work/measured" "$work/uncapped"
  /usr/bin/python3 tools/content/stages.py --tune "$work/measured"
  /usr/bin/python3 tools/content/stages.py Resources
fi

echo "checking"
play_all casual "$runs" "$work/casual"
play_all expert "$runs" "$work/expert"
seconds=$(( $(date +%s) - started ))

/usr/bin/python3 tools/levels-report.py "$work" "$runs" "$seconds" "$tune" "$jobs"
