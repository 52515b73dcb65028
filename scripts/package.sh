#!/usr/bin/env bash
# Builds the Debian package pellory_VERSION_ARCH.deb with CPack in
# build-package/package/ and checks it with lintian; fails on any error.
# bash scripts/package-test.sh then plays it unpacked.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="build-package"

# Debian's hardening flags, all of them, as the archive's games are built
# with; given on each run, since CMake reads CFLAGS and the like only once.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DPELLORY_WERROR=ON -DPELLORY_TESTS=OFF -DPELLORY_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

# A package of an earlier version must not pass for this one.
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(find "$build/package" -maxdepth 1 -name 'pellory_*.deb')
[ -n "$deb" ] || { echo "package.sh: cpack made no pellory_*.deb in $build/package" >&2; exit 1; }

lintian --fail-on error,warning --display-info "$deb"
echo "package: $deb"
