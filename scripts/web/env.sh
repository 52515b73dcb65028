# Sourced by the web scripts: Debian's emscripten, with its cache made
# writable under the web cache, and where the browser libraries live.
PELLORY_WEB_CACHE=${PELLORY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pellory-web}
export PELLORY_WEB_CACHE
# Debian's emscripten needs Debian's node modules (acorn and friends), which a
# node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian ships the cache read-only and frozen; a few system libraries the
# link flags ask for are built into a copy of it on first use.
export EM_CACHE=$PELLORY_WEB_CACHE/emcache
export EM_FROZEN_CACHE=
if [ -d /usr/share/emscripten/cache ] && [ ! -e "$EM_CACHE/sysroot_install.stamp" ]; then
  mkdir -p "$PELLORY_WEB_CACHE"
  rm -rf "$EM_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
fi
# emcmake's default emulator passes --experimental-wasm-threads, which node 20
# rejects, so every try_run of a configure step would fail quietly.
PELLORY_WEB_EMULATOR="$(command -v node);--no-experimental-fetch"
