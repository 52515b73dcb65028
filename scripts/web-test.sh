#!/usr/bin/env bash
# Builds the browser build if needed, serves it on a port of its own and plays
# it in headless Chromium (tests/web). Prints "web: N passed, M failed".
# Screenshots go to build-web/test-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
base_port=${PELLORY_WEB_TEST_PORT:-8765}
bash scripts/web.sh --build-only

if [ ! -d tests/web/node_modules/puppeteer-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-fund --no-audit --loglevel=error </dev/null)
fi

# A port of its own; the next one when another program holds it.
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true' EXIT
for try in $(seq 0 9); do
  port=$((base_port + try))
  node scripts/web/serve.js build-web "$port" >build-web/serve.log 2>&1 &
  server=$!
  for _ in $(seq 100); do
    grep -q "served at" build-web/serve.log && break 2
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  server=
done
[ -n "$server" ] || { echo "web-test: no port to serve on from $base_port:" >&2; cat build-web/serve.log >&2; exit 1; }
rm -rf build-web/test-shots
node tests/web/web-test.js "http://127.0.0.1:$port/" build-web/test-shots build-web
