"""Makes everything under Resources/: pictures, sprite sheets, skeletons,
sounds, fonts, particles, stages, the icon and the desktop entry.

    /usr/bin/python3 tools/content/build.py [RESOURCES_DIR]
"""
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fonts  # noqa: E402
import pack  # noqa: E402
import pngshrink  # noqa: E402
import particles  # noqa: E402
import skeletons  # noqa: E402
import sounds  # noqa: E402
import stages  # noqa: E402
import ui  # noqa: E402
from svg import render_all  # noqa: E402

SHEETS = ['background', 'maingameitem', 'mapitem', 'popup', 'snow', 'snowBG', 'Thanh1', 'Thanh2']

DESKTOP = """[Desktop Entry]
Type=Application
Name=Pellory
Comment=Link fruit on a 7 x 7 board
Exec=pellory
Icon=pellory
Terminal=false
Categories=Game;LogicGame;
"""


def read_manifest():
    rows = []
    with open(os.path.join(HERE, 'manifest.txt')) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            name, kind, sheet, size, where = line.rstrip('\n').split('\t')
            rows.append((name, kind, sheet, size, where))
    return rows


def clean(res):
    """Removes what an earlier run made, so nothing stale stays behind."""
    for d in ('spines', 'sounds', 'fonts', 'particles', 'stages'):
        shutil.rmtree(os.path.join(res, d), ignore_errors=True)
    if os.path.isdir(res):
        for f in os.listdir(res):
            if f.endswith('.png') or f.endswith('.plist') or f == 'pellory.desktop':
                os.remove(os.path.join(res, f))


def pictures(res, manifest, work):
    P = ui.pictures()
    jobs = [(svg, os.path.join(work, name), w, h) for name, (svg, w, h) in P.items()]
    jobs.append((ui.app_icon(256), os.path.join(work, 'icon', 'icon.png'), 256, 256))
    render_all(jobs)
    by_sheet = {s: [] for s in SHEETS}
    for name, kind, sheet, _size, _where in manifest:
        if kind in ('frame', 'frame+file'):
            if name not in P:
                raise SystemExit('no drawing for %s' % name)
            by_sheet[sheet].append((name, os.path.join(work, name)))
    for sheet, frames in by_sheet.items():
        pack.pack(frames, os.path.join(res, sheet + '.png'), os.path.join(res, sheet + '.plist'))
    for name, kind, _sheet, _size, _where in manifest:
        if kind == 'frame+file' and not os.path.exists(os.path.join(res, name)):
            shutil.copyfile(os.path.join(work, name), os.path.join(res, name))
    shutil.copyfile(os.path.join(work, 'icon', 'icon.png'), os.path.join(res, 'icon.png'))
    with open(os.path.join(res, 'pellory.desktop'), 'w') as f:
        f.write(DESKTOP)


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'Resources'))
    os.makedirs(res, exist_ok=True)
    manifest = read_manifest()
    clean(res)
    with tempfile.TemporaryDirectory() as work:
        print('pictures and sprite sheets')
        pictures(res, manifest, work)
    print('skeletons')
    for s in skeletons.all_skeletons():
        s.write(res)
    print('particles')
    particles.write(res)
    print('sounds')
    sounds.main(res)
    print('fonts')
    fonts.copy_fonts(res)
    fonts.bitmap_font(res)
    print('stages')
    stages.write(res)
    print('recompressing the pictures')
    pngshrink.shrink(pngshrink.under(res))
    print('done: %s' % res)


if __name__ == '__main__':
    main()
