#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (installing what is
# missing, and the browser libraries once) and serves it on 127.0.0.1:8080.
# Usage: bash scripts/web.sh [--build-only] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: bash scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/web/install.sh
prefix=$(bash scripts/web/build-deps.sh)
source scripts/web/env.sh
# Only the browser libraries, never the machine's own.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_PATH=
# emcc needs this environment; with it in the build's commands, a plain
# "cmake --build build-web" works too.
launcher="env;NODE_PATH=$NODE_PATH;EM_CACHE=$EM_CACHE;EM_FROZEN_CACHE="
# Built for size: a phone downloads every byte of the module.
size_flags="-Oz -DNDEBUG"
if [ ! -f build-web/CMakeCache.txt ] || ! grep -q "^CMAKE_FIND_ROOT_PATH:.*=$prefix\$" build-web/CMakeCache.txt ||
   ! grep -q "^CMAKE_CXX_FLAGS_RELEASE:.*=$size_flags\$" build-web/CMakeCache.txt; then
  rm -rf build-web
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLORY_WERROR=ON \
    "-DCMAKE_C_FLAGS_RELEASE=$size_flags" "-DCMAKE_CXX_FLAGS_RELEASE=$size_flags" \
    -DPELLORY_TESTS=OFF -DPELLORY_BENCH=OFF \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$PELLORY_WEB_EMULATOR" \
    "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_C_COMPILER_LAUNCHER=$launcher" \
    "-DCMAKE_CXX_LINKER_LAUNCHER=$launcher" >/dev/null
fi
cmake --build build-web -j"${PELLORY_WEB_JOBS:-$(nproc)}"
for f in index.html pellory.js pellory.wasm pellory.data pellory-2.data pellory-3.data; do
  echo "$(stat -c %s "build-web/$f") build-web/$f ($(stat -c %s "build-web/$f.br") as sent with brotli)"
done
[ $serve -eq 1 ] || exit 0
exec node scripts/web/serve.js build-web "$port"
