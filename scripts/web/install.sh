#!/usr/bin/env bash
# Installs the Debian packages the web build and its test need, and a deb-src
# twin of the system's sources so the libraries can be built from Debian's
# source packages. Does nothing when all is there.
set -euo pipefail
packages=(emscripten chromium nodejs npm cmake ninja-build pkg-config dpkg-dev xz-utils bzip2 ca-certificates)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get() {
  # Other jobs on the machine may hold the package lock for a while.
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" </dev/null
}

missing=()
for p in "${packages[@]}"; do
  # A node installed from elsewhere brings its own npm.
  case $p in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

need_update=0
[ ${#missing[@]} -gt 0 ] && need_update=1
if ! grep -rqs '^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding deb-src entries beside the system's deb entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  need_update=1
fi
# Source lists are missing until an update has read them.
apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' || need_update=1
[ $need_update -eq 1 ] && apt_get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
