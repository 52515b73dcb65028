#!/usr/bin/env bash
# Plays the package of scripts/package.sh as installed, without installing
# it: unpacks it into a scratch root, runs the program there and checks that
# its desktop entry and metainfo validate.
#   bash scripts/package-test.sh [PACKAGE.deb]
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-package"
deb=${1:-$(find "$build/package" -maxdepth 1 -name 'pellory_*.deb' 2>/dev/null)}
[ -f "$deb" ] || { echo "package-test.sh: no package; run bash scripts/package.sh first" >&2; exit 1; }
built=$build/app/pellory

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/pellory
content=$root/usr/share/games/pellory

fail() {
  echo "package-test.sh: $*" >&2
  exit 1
}

# shoot PROGRAM NAME OPTION...: NAME.png, the last of the frames the options ask for.
shoot() {
  local program=$1 name=$2
  shift 2
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" --headless --fixed-dt \
    --data-dir "$scratch/data-$name" --screenshot "$scratch/$name.png" "$@" >"$scratch/$name.log" 2>&1 ||
    { cat "$scratch/$name.log" >&2; fail "$program $* failed"; }
}

unset PELLORY_RESOURCES_DIR
# Through the link in bin/, as a PATH without games/ finds it.
version=$("$root/usr/bin/pellory" --version)
[ "$version" = "pellory $(dpkg-deb -f "$deb" Version)" ] || fail "pellory --version says \"$version\""

shoot "$built" built --frames 60
shoot "$program" installed --frames 60
cmp -s "$scratch/built.png" "$scratch/installed.png" ||
  fail "the unpacked program draws another picture than $built"

# It plays its own content, not the build's: given level 2's stage file as
# level 1's, its level 1 shows other targets than the build's.
cp "$content/stages/stage2.plist" "$content/stages/stage1.plist"
shoot "$built" built-level-1 --level 1 --frames 120
shoot "$program" installed-level-1 --level 1 --frames 120
! cmp -s "$scratch/built-level-1.png" "$scratch/installed-level-1.png" ||
  fail "the unpacked program reads the content of the source tree, not its own"

desktop=$(find "$root/usr/share/applications" -name '*.desktop')
desktop-file-validate "$desktop"
grep -qx 'Exec=pellory' "$desktop" || fail "$desktop starts another program than pellory"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "$desktop names icon \"$icon\", which is not installed"
# The metainfo, and the desktop entry its launchable names.
appstreamcli validate-tree --no-net --explain "$root"
echo "package test passed: $deb"
