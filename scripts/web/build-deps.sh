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
libraries=(libsdl2 zlib libpng1.6 freetype libogg libvorbis libsdl2-image libsdl2-ttf libsdl2-mixer pugixml simdjson libdeflate)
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
# converts only 32-bit pixels. Built from a copy in which the resampler's
# filter, 20 KB of stored tables, is made on first use instead.
build_libsdl2() {
  local dir web=$src/libsdl2-web
  dir=$(fetch libsdl2)
  rm -rf "$web"
  cp -a "$dir" "$web"
  rm -rf "$web/build-web"
  sdl2_resampler_at_first_use "$web"
  cmake_build sdl2 "$web" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1
}
# Replaces SDL's stored resampler tables with the code that made them, run
# once before the first resampling (the browser has one thread).
sdl2_resampler_at_first_use() {
  local audio=$1/src/audio
  grep -q '^    int i, j, chan;$' "$audio/SDL_audiocvt.c" ||
    { echo "sdl2: $audio/SDL_audiocvt.c is not the SDL this build knows" >&2; return 1; }
  sed -i 's/^    int i, j, chan;$/&\n\n    PrepareResampleFilter();/' "$audio/SDL_audiocvt.c"
  cat >"$audio/SDL_audio_resampler_filter.h" <<'EOF_FILTER'
/* Made on first use rather than stored, as SDL once did: the browser build
   downloads 20 KB less. The code is that of
   build-scripts/gen_audio_resampler_filter.c, which made the stored tables,
   and each value is rounded to the nine decimals it stored them with; the
   browser's sinf makes 18 of the 2561 filter values one float step apart
   from the stored ones, some hundred millionths of a sample. */

#define RESAMPLER_ZERO_CROSSINGS 5
#define RESAMPLER_BITS_PER_SAMPLE 16
#define RESAMPLER_SAMPLES_PER_ZERO_CROSSING (1 << ((RESAMPLER_BITS_PER_SAMPLE / 2) + 1))
#define RESAMPLER_FILTER_SIZE ((RESAMPLER_SAMPLES_PER_ZERO_CROSSING * RESAMPLER_ZERO_CROSSINGS) + 1)

static float ResamplerFilter[RESAMPLER_FILTER_SIZE];
static float ResamplerFilterDifference[RESAMPLER_FILTER_SIZE];

/* This is a "modified" bessel function, so you can't use POSIX j0() */
static double
ResamplerBessel(const double x)
{
    const double xdiv2 = x / 2.0;
    double i0 = 1.0f;
    double f = 1.0f;
    int i = 1;

    while (1) {
        const double diff = SDL_pow(xdiv2, i * 2) / SDL_pow(f, 2);
        if (diff < 1.0e-21f) {
            break;
        }
        i0 += diff;
        i++;
        f *= (double) i;
    }

    return i0;
}

/* The kaiser table with the cardinal sine applied to it, and the differences between its elements. */
static void
PrepareResampleFilter(void)
{
    static SDL_bool prepared = SDL_FALSE;
    /* if dB > 50, beta=(0.1102 * (dB - 8.7)), according to Matlab. */
    const double beta = 0.1102 * (80.0 - 8.7);
    const int tablelen = RESAMPLER_FILTER_SIZE;
    const int lenm1 = tablelen - 1;
    const int lenm1div2 = lenm1 / 2;
    const double bessel_beta = ResamplerBessel(beta);
    float *table = ResamplerFilter;
    float *diffs = ResamplerFilterDifference;
    int i;

    if (prepared) {
        return;
    }
    table[0] = 1.0f;
    for (i = 1; i < tablelen; i++) {
        const double kaiser = ResamplerBessel(beta * SDL_sqrt(1.0 - SDL_pow(((i - lenm1) / 2.0) / lenm1div2, 2.0))) / bessel_beta;
        table[tablelen - i] = (float) kaiser;
    }

    for (i = 1; i < tablelen; i++) {
        const float x = (((float) i) / ((float) RESAMPLER_SAMPLES_PER_ZERO_CROSSING)) * ((float) M_PI);
        table[i] *= SDL_sinf(x) / x;
        diffs[i - 1] = table[i] - table[i - 1];
    }
    diffs[lenm1] = 0.0f;
    for (i = 0; i < tablelen; i++) {
        table[i] = (float) (SDL_floor(table[i] * 1.0e9 + 0.5) / 1.0e9);
        diffs[i] = (float) (SDL_floor(diffs[i] * 1.0e9 + 0.5) / 1.0e9);
    }
    prepared = SDL_TRUE;
}
EOF_FILTER
}
build_zlib() {
  local dir
  dir=$(fetch zlib)
  (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a &&
    emmake make install) >"$logs/zlib-build.log" 2>&1 || { echo "zlib: build failed, see $logs/zlib-build.log" >&2; return 1; }
}
build_libpng1.6() {
  cmake_build libpng "$(fetch libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
}
build_freetype() {
  cmake_build freetype "$(fetch freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
}
build_libogg() { cmake_build libogg "$(fetch libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() { cmake_build libvorbis "$(fetch libvorbis)"; }
build_libsdl2-image() {
  cmake_build sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}
build_libsdl2-ttf() {
  cmake_build sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
# The content's sounds are MP3 and Ogg: no other decoder, nor streamed WAV.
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
  pc SDL2_image 2 "-lSDL2_image -lpng16 -lz"
  pc SDL2_ttf 2 "-lSDL2_ttf -lfreetype -lz"
  pc SDL2_mixer 2 "-lSDL2_mixer -lvorbisfile -lvorbis -logg"
}

start=$(date +%s)
echo "Building the browser libraries into $prefix (once; logs in $logs)" >&2
for lib in libsdl2 zlib; do fetch "$lib" >/dev/null; done
# SDL2's configure is long and serial, so the codecs build beside it.
build_libsdl2 &
sdl=$!
(build_zlib && { build_libpng1.6 & png=$!; build_freetype & ft=$!; { build_libogg && build_libvorbis; } & ogg=$!
                 wait $png && wait $ft && wait $ogg; }) &
codecs=$!
(build_pugixml && build_simdjson && build_libdeflate) &
extras=$!
status=0
wait $sdl || status=1
wait $codecs || status=1
wait $extras || status=1
[ $status -eq 0 ] || exit 1
build_libsdl2-image & image=$!
build_libsdl2-ttf & ttf=$!
build_libsdl2-mixer & mixer=$!
wait $image || status=1
wait $ttf || status=1
wait $mixer || status=1
[ $status -eq 0 ] || exit 1
write_pkg_config
touch "$prefix/.complete"
echo "Browser libraries built in $(( $(date +%s) - start )) s" >&2
echo "$prefix"
