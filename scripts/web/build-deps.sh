#!/usr/bin/env bash
# Builds the libraries the browser build links, static, from Debian's source
# packages, into a prefix under the web cache. The prefix is named after the
# source versions Debian offers, emcc's version and this script, so it is
# built once and reused until one of them changes. Prints the prefix.
#
# A library is a build_NAME function plus its place in the order below.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"

# Source packages, built in this order (a library after those it needs).
libraries=(libsdl2 libogg libvorbis libsdl2-mixer pugixml simdjson libdeflate)
jobs=${PELLORY_WEB_JOBS:-$(nproc)}

versions() {
  for lib in "${libraries[@]}"; do
    printf '%s %s\n' "$lib" "$(apt-cache showsrc "$lib" | sed -n 's/^Version: //p' | sort -u | tr '\n' ' ')"
  done
  emcc --version | head -1
  cat "$0"
}
key=$(versions | sha256sum | cut -c1-16)
prefix=$PELLORY_WEB_CACHE/deps-$key
src=$PELLORY_WEB_CACHE/src
logs=$PELLORY_WEB_CACHE/logs-$key
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix" "$logs"
mkdir -p "$prefix" "$src" "$logs"

# Unpacks a source package into $src/NAME and echoes that directory. Debian's
# candidate comes first; when its files are not on the mirror (security
# updates sometimes lack their sources), the other versions are tried.
fetch() {
  local name=$1 dir=$src/$1
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    local version
    for version in "" $(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -ruV); do
      if (cd "$dir" && apt-get source -qq "$name${version:+=$version}" >>"$logs/$name-fetch.log" 2>&1); then
        touch "$dir/.unpacked"
        break
      fi
      find "$dir" -mindepth 1 -delete
    done
    [ -e "$dir/.unpacked" ] || { echo "$name: no source package could be fetched, see $logs/$name-fetch.log" >&2; return 1; }
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Configures, builds and installs a CMake project: NAME SOURCE-DIR [CMAKE ARGS].
cmake_build() {
  local name=$1 dir=$2
  shift 2
  local build=$dir/build-web
  rm -rf "$build"
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$PELLORY_WEB_EMULATOR" "$@" >"$logs/$name-configure.log" 2>&1 ||
    { echo "$name: configure failed, see $logs/$name-configure.log" >&2; return 1; }
  { cmake --build "$build" -j"$jobs" && cmake --install "$build"; } >"$logs/$name-build.log" 2>&1 ||
    { echo "$name: build failed, see $logs/$name-build.log" >&2; return 1; }
}

# Without what the browser game never uses: iconv (SDL's own UTF-8 suffices;
# the C library's brought 130 KB of CJK tables), the joystick, haptic,
# HIDAPI, sensor, power and locale subsystems, the drivers only asked for by
# name (offscreen and dummy video, disk and dummy audio), and
# (SDL_LEAN_AND_MEAN) the software renderer, the YUV formats and every
# blitter but the copy and the generic one: the game draws through WebGL and
# converts only 32-bit pixels.
build_libsdl2() {
  cmake_build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1
}
build_libogg() { cmake_build libogg "$(fetch libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() { cmake_build libvorbis "$(fetch libvorbis)"; }
build_libsdl2-mixer() {
  cmake_build sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=OFF
}
build_pugixml() { cmake_build pugixml "$(fetch pugixml)" -DPUGIXML_BUILD_TESTS=OFF; }
build_simdjson() { cmake_build simdjson "$(fetch simdjson)" -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF; }
# Debian's libdeflate builds with a plain Makefile and installs no .pc file.
build_libdeflate() {
  local dir
  dir=$(fetch libdeflate)
  (cd "$dir" && emmake make -j"$jobs" libdeflate.a && mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" &&
    cp libdeflate.h "$prefix/include/" && cp libdeflate.a "$prefix/lib/") >"$logs/libdeflate-build.log" 2>&1 ||
    { echo "libdeflate: build failed, see $logs/libdeflate-build.log" >&2; return 1; }
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: libdeflate\nDescription: libdeflate, static for the browser\nVersion: 1\nLibs: -L${libdir} -ldeflate\nCflags: -I${includedir}\n' \
    "$prefix" >"$prefix/lib/pkgconfig/libdeflate.pc"
}

# The static SDL2_* builds install no pkg-config files; the game finds its
# libraries through pkg-config, as on the desktop.
write_pkg_config() {
  local dir=$prefix/lib/pkgconfig
  mkdir -p "$dir"
  pc() {
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s, static for the browser\nVersion: %s\nRequires: sdl2\nLibs: -L${libdir} %s\nCflags: -I${includedir}/SDL2\n' \
      "$prefix" "$1" "$1" "$2" "$3" >"$dir/$1.pc"
  }
  pc SDL2_mixer 2 "-lSDL2_mixer -lvorbisfile -lvorbis -logg"
}

start=$(date +%s)
echo "Building the browser libraries into $prefix (once; logs in $logs)" >&2
fetch libsdl2 >/dev/null
# SDL2's configure is long and serial, so the codecs build beside it.
build_libsdl2 &
sdl=$!
(build_libogg && build_libvorbis) &
codecs=$!
(build_pugixml && build_simdjson && build_libdeflate) &
extras=$!
status=0
wait $sdl || status=1
wait $codecs || status=1
wait $extras || status=1
[ $status -eq 0 ] || exit 1
build_libsdl2-mixer || exit 1
write_pkg_config
touch "$prefix/.complete"
echo "Browser libraries built in $(( $(date +%s) - start )) s" >&2
echo "$prefix"
