#!/usr/bin/env bash
# Measures the browser build's loading on the mobile lab profile in headless
# Chromium: first frame, title and bytes transferred on a first visit, and
# the first frame and bytes of a second one.
# Usage: bash scripts/web-bench.sh [RUNS] [FOLDER]   (FOLDER: a built site,
# build-web/ by default, which is built first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
site=${2:-build-web}
port=${PELLORY_WEB_BENCH_PORT:-8775}
[ $# -ge 2 ] || bash scripts/web.sh --build-only >/dev/null
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-fund --no-audit --loglevel=error </dev/null)
fi
log=$(mktemp)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
node scripts/web/serve.js "$site" "$port" >"$log" 2>&1 &
server=$!
for _ in $(seq 100); do
  grep -q "served at" "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
node tests/web/web-bench.js "http://127.0.0.1:$port/" "$runs"
