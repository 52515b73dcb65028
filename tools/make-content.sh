#!/usr/bin/env bash
# Regenerates everything under Resources/, and the icons in app/icons/, from the sources in tools/content/.
# Installs what it needs with apt-get when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v sox >/dev/null || need+=(sox)
command -v zopflipng >/dev/null || need+=(zopfli)
sox -h 2>/dev/null | grep -qw mp3 || need+=(libsox-fmt-mp3)
sox -h 2>/dev/null | grep -qw vorbis || need+=(libsox-fmt-all)
/usr/bin/python3 -c 'import PIL' 2>/dev/null || need+=(python3-pil)
/usr/bin/python3 -c 'import fontTools' 2>/dev/null || need+=(python3-fonttools)
[ -f /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf ] || need+=(fonts-comic-neue)
[ -f /usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf ] || need+=(fonts-leckerli-one)
[ -f /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf ] || need+=(fonts-league-spartan)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
  fc-cache -f >/dev/null 2>&1 || true
fi

/usr/bin/python3 tools/content/build.py Resources
/usr/bin/python3 tools/content/doc_table.py docs/content.md
/usr/bin/python3 tools/content/icons.py app/icons
