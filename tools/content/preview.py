"""Draws poses of a skeleton animation side by side, to look at without the game.

    /usr/bin/python3 tools/content/preview.py Resources spines/ConCu QuaSao out.png [poses]
"""
import json
import math
import os
import sys

from PIL import Image


def curve(p, name):
    return {'stepped': 0.0, 'easeIn': p * p, 'easeOut': 1 - (1 - p) ** 2,
            'easeInOut': p * p * (3 - 2 * p)}.get(name, p)


def sample(keys, t, fields, default):
    if not keys:
        return default
    if t <= keys[0]['time']:
        return [keys[0].get(f, d) for f, d in zip(fields, default)]
    for a, b in zip(keys, keys[1:]):
        if a['time'] <= t < b['time']:
            span = b['time'] - a['time']
            p = curve((t - a['time']) / span if span else 1, a.get('curve', 'linear'))
            return [a.get(f, d) + (b.get(f, d) - a.get(f, d)) * p for f, d in zip(fields, default)]
    return [keys[-1].get(f, d) for f, d in zip(fields, default)]


def color(hexs):
    return [int(hexs[i:i + 2], 16) / 255.0 for i in (0, 2, 4, 6)]


def mat(x, y, r, sx, sy):
    c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
    return [[c * sx, -s * sy, x], [s * sx, c * sy, y], [0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def inv(m):
    a, b, c = m[0]
    d, e, f = m[1]
    det = a * e - b * d
    ia, ib, id_, ie = e / det, -b / det, -d / det, a / det
    return [[ia, ib, -(ia * c + ib * f)], [id_, ie, -(id_ * c + ie * f)], [0, 0, 1]]


def load(res, stem):
    sk = json.load(open(os.path.join(res, stem + '.json')))
    regions = {}
    page = None
    for line in open(os.path.join(res, stem + '.atlas')):
        w = line.split()
        if not w or w[0].startswith('#'):
            continue
        if w[0] == 'page':
            page = Image.open(os.path.join(res, os.path.dirname(stem), w[1])).convert('RGBA')
        elif w[0] == 'region':
            x, y, rw, rh = map(int, w[2:6])
            im = page.crop((x, y, x + rw, y + rh))
            if 'offset' in w:
                i = w.index('offset')
                ox, oy, ow, oh = int(w[i + 1]), int(w[i + 2]), int(w[i + 4]), int(w[i + 5])
                full = Image.new('RGBA', (ow, oh))
                full.paste(im, (ox, oy))
                im = full
            regions[w[1]] = im
    return sk, regions


def pose(sk, regions, anim, t, size, scale, base=0.62):
    bones = {b['name']: dict(b) for b in sk['bones']}
    a = sk['animations'].get(anim, {})
    local = {}
    for name, b in bones.items():
        tl = a.get('bones', {}).get(name, {})
        r = b.get('rotation', 0) + sample(tl.get('rotate'), t, ['angle'], [0])[0]
        dx, dy = sample(tl.get('translate'), t, ['x', 'y'], [0, 0])
        sx, sy = sample(tl.get('scale'), t, ['x', 'y'], [1, 1])
        local[name] = mat(b.get('x', 0) + dx, b.get('y', 0) + dy, r, b.get('scaleX', 1) * sx, b.get('scaleY', 1) * sy)
    world = {}

    def w(n):
        if n not in world:
            p = bones[n].get('parent')
            world[n] = mul(w(p), local[n]) if p else local[n]
        return world[n]
    atts = {(x['slot'], x['name']): x for x in sk['attachments']}
    out = Image.new('RGBA', size, (235, 235, 235, 255))
    screen = [[scale, 0, size[0] / 2], [0, -scale, size[1] * base], [0, 0, 1]]
    for s in sk['slots']:
        tl = a.get('slots', {}).get(s['name'], {})
        att = s.get('attachment')
        for k in tl.get('attachment', []):
            if k['time'] <= t:
                att = k['name']
        if not att:
            continue
        col = color(s.get('color', 'ffffffff'))
        if 'color' in tl:
            keys = [dict(k, **dict(zip('rgba', color(k['color'])))) for k in tl['color']]
            col = sample(keys, t, list('rgba'), col)
        x = atts[(s['name'], att)]
        im = regions[x.get('region', att)]
        aw, ah = x.get('width', im.width), x.get('height', im.height)
        pix = [[aw / im.width, 0, -aw / 2], [0, -ah / im.height, ah / 2], [0, 0, 1]]
        m = mul(screen, mul(w(s['bone']), mul(mat(x.get('x', 0), x.get('y', 0), x.get('rotation', 0),
                                                    x.get('scaleX', 1), x.get('scaleY', 1)), pix)))
        iv = inv(m)
        layer = im.transform(size, Image.AFFINE, (iv[0][0], iv[0][1], iv[0][2], iv[1][0], iv[1][1], iv[1][2]),
                             Image.BILINEAR)
        if col[3] < 1:
            alpha = layer.getchannel('A').point(lambda v: int(v * col[3]))
            layer.putalpha(alpha)
        out.alpha_composite(layer)
    return out


def main():
    res, stem, anim, dest = sys.argv[1:5]
    n = int(sys.argv[5]) if len(sys.argv) > 5 else 8
    sk, regions = load(res, stem)
    a = sk['animations'][anim]
    dur = a.get('duration') or 1.0
    # characters stand on their origin; effects and items are centred on it
    tall = any(b['name'] == 'head' for b in sk['bones'])
    cell = (240, 260) if tall else (200, 200)
    sheet = Image.new('RGBA', (cell[0] * n, cell[1]), (255, 255, 255, 255))
    for i in range(n):
        sheet.paste(pose(sk, regions, anim, dur * i / max(1, n - 1), cell, 1.0, 0.92 if tall else 0.55),
                    (i * cell[0], 0))
    sheet.save(dest)


if __name__ == '__main__':
    main()
