#!/usr/bin/env bash
# Says where the browser module's bytes go: links build-web's pellory once
# more, with function names and the linker's map, into a temporary folder
# (build-web itself is left as it is) and sums its code and data per
# library. Build the site first (bash scripts/web.sh --build-only).
# Usage: bash scripts/web/module-sizes.sh [--by-file] [--top N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../../build-web
source "$here/env.sh"
[ -f "$build/build.ninja" ] || { echo "$build: no browser build; run bash scripts/web.sh --build-only" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The link's own command, with its output moved and the names and map asked for.
link=$(cd "$build" && ninja -t commands pellory | tail -1 | sed 's/ && cd .*//; s/^: && //; s/ && :$//')
case $link in *" -o pellory.js "*) ;; *) echo "$build/build.ninja: the link of pellory.js was not found" >&2; exit 1 ;; esac
link=${link/ -o pellory.js / -o $out/pellory.js --profiling-funcs -Wl,--print-map }
(cd "$build" && eval "$link") >"$out/pellory.map" 2>"$out/link.log" ||
  { cat "$out/link.log" >&2; echo "$build: the link with function names failed" >&2; exit 1; }
node "$here/module-sizes.js" "$out/pellory.map" "$out/pellory.wasm" "$@"
