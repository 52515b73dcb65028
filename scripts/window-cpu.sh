#!/usr/bin/env bash
# Measures the CPU the program takes in a window, per screen: the title, the
# level map and the play screen of level 2 (its start panel, then the board
# after play), each for a while after it has settled. Runs the program in
# its own virtual display with a window manager (xvfb, openbox and xdotool
# from Debian) and reads the process's CPU time from /proc.
# Usage: bash scripts/window-cpu.sh [PELLORY_BINARY] [SECONDS]   (default
# build/app/pellory, 10 seconds a screen). Prints percent of one core.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/app/pellory}
seconds=${2:-10}
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "window-cpu: needs $tool (apt-get install xvfb openbox xdotool)" >&2; exit 2; }
done

display=:$((90 + RANDOM % 100))
data=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$data"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 & pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of one core over $seconds.
measure() {
  local before after
  before=$(ticks "$1")
  sleep "$seconds"
  after=$(ticks "$1")
  echo $(( (after - before) * 100 / $(getconf CLK_TCK) / seconds ))
}
# A click at a point of the 393 x 700 window.
click() {
  local window
  window=$(xdotool search --name '^Pellory$' | head -1)
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
start() {
  "$bin" --data-dir "$data" "$@" >/dev/null 2>&1 & pids+=($!)
  pid=$!
  sleep 4
}

start
echo "title: $(measure "$pid") %"
click 197 423
sleep 3
echo "map: $(measure "$pid") %"
kill "$pid"
start --level 2
echo "play screen, start panel: $(measure "$pid") %"
click 196 532
sleep 3
echo "play screen, board: $(measure "$pid") %"
