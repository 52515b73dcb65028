"""Makes the program's icons: square PNGs in every size the desktop and the
browser ask for, maskable ones for the browser, and the scalable drawing.

    /usr/bin/python3 tools/content/icons.py [ICONS_DIR]
"""
import math
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import pngshrink  # noqa: E402
import ui  # noqa: E402
from svg import doc, render_all  # noqa: E402

SIZES = (48, 64, 128, 192, 256, 512)
MASKABLE_SIZES = (192, 512)
# The drawing's own box; rsvg-convert scales it to each size.
BOX = 256
# A maskable icon's content must stay inside the centred circle of 80 % of its width.
SAFE_RADIUS = 0.4 * BOX


def split_icon(svg):
    """(defs, frame, picture): the icon's gradients, its rounded frame and the fruit on it."""
    m = re.fullmatch(r'(<svg[^>]*>)<defs>(.*)</defs>(<rect[^>]*/>)(.*)</svg>', svg, re.S)
    if not m:
        raise SystemExit('icons.py: ui.app_icon no longer starts with its frame; cannot find the picture')
    return m.group(2), m.group(3), m.group(4)


def frame_fill(frame):
    m = re.search(r'fill="([^"]+)"', frame)
    if not m:
        raise SystemExit('icons.py: the icon frame has no fill to use as the background')
    return m.group(1)


def picture_circle(defs, picture, work):
    """The centre and radius of the smallest circle around the picture's bounding box centre
    that holds every painted pixel."""
    out = os.path.join(work, 'picture.png')
    render_all([(doc(BOX, BOX, picture, defs=defs), out, BOX, BOX)])
    alpha = Image.open(out).getchannel('A')
    box = alpha.getbbox()
    if box is None:
        raise SystemExit('icons.py: the icon picture paints nothing')
    cx, cy = (box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0
    data = alpha.load()
    r = 0.0
    for y in range(box[1], box[3]):
        for x in range(box[0], box[2]):
            if data[x, y]:
                # the pixel's far corner, so its whole square lies inside
                r = max(r, math.hypot(abs(x + 0.5 - cx) + 0.5, abs(y + 0.5 - cy) + 0.5))
    return cx, cy, r


def maskable(svg, work):
    """The picture centred in the safe circle, on the icon's background reaching every edge."""
    defs, frame, picture = split_icon(svg)
    cx, cy, r = picture_circle(defs, picture, work)
    k = SAFE_RADIUS / r
    body = '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (BOX, BOX, frame_fill(frame))
    body += ('<g transform="translate(%g %g) scale(%.4f) translate(%g %g)">%s</g>'
             % (BOX / 2.0, BOX / 2.0, k, -cx, -cy, picture))
    return doc(BOX, BOX, body, defs=defs)


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'app', 'icons'))
    os.makedirs(out, exist_ok=True)
    icon = ui.app_icon(BOX)
    with tempfile.TemporaryDirectory() as work:
        mask = maskable(icon, work)
        jobs = [(icon, os.path.join(work, 'pellory-%d.png' % s), s, s) for s in SIZES]
        jobs += [(mask, os.path.join(work, 'pellory-maskable-%d.png' % s), s, s) for s in MASKABLE_SIZES]
        render_all(jobs)
        pngshrink.shrink([png for _svg, png, _w, _h in jobs])
        for _svg, png, _w, _h in jobs:
            shutil.move(png, os.path.join(out, os.path.basename(png)))
    with open(os.path.join(out, 'pellory.svg'), 'w') as f:
        f.write(icon + '\n')
    print('icons: %s' % out)


if __name__ == '__main__':
    main()
