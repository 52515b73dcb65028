#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need;
# does nothing when they are all present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libdeflate-dev
  libpugixml-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool  # a virtual display with a window manager, for scripts/window-cpu.sh
  gnuplot-nox  # the picture of tools/check-levels.sh
  dpkg-dev file lintian appstream desktop-file-utils  # scripts/package.sh and scripts/package-test.sh
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" < /dev/null
