"""Every skeleton the game plays, with every animation it asks for."""
import math

from PIL import ImageFont

import items
import mascots
from skel import Skeleton, key
from svg import doc, text, shade, grad

E, EO, EI, EIO = None, 'easeOut', 'easeIn', 'easeInOut'


def _scale(*ks):
    return [key(t, c, x=x, y=y) for t, x, y, c in ks]


def _rot(*ks):
    return [key(t, c, angle=a) for t, a, c in ks]


def _move(*ks):
    return [key(t, c, x=x, y=y) for t, x, y, c in ks]


def _col(*ks):
    return [key(t, c, color=v) for t, v, c in ks]


# idle loop per kind: (seconds, breathe amount, sway degrees)
IDLE = {
    'Chuoi': (1.6, 0.03, 4), 'QuaDuaXanh': (1.8, 0.035, 0), 'QuaCam': (1.6, 0.04, 0),
    'CaChua': (1.7, 0.04, 0), 'CaRot': (1.6, 0.02, 5), 'DauTay': (1.5, 0.04, 3),
    'DuaHau': (1.8, 0.03, 3), 'MangCut': (1.9, 0.035, 0), 'DaoTien': (1.2, 0.04, 0),
    'TaoDoc': (1.0, 0.03, 4), 'ConDao': (1.2, 0.0, 4), 'DongHoCat': (2.0, 0.0, 3),
    'Bom': (0.8, 0.03, 0),
}


def item(stem):
    s = Skeleton('spines/item/' + stem)
    s.bone('body')
    s.bone('left')
    s.bone('right')
    s.slot('body', 'body', 'body')
    s.slot('left', 'left')
    s.slot('right', 'right')
    s.attach('body', 'body', items.item_svg(stem, 68), 68, 68)
    s.attach('left', 'left', items.item_svg(stem, 68, 'L'), 68, 68)
    s.attach('right', 'right', items.item_svg(stem, 68, 'R'), 68, 68)
    d, b, sw = IDLE[stem]
    h = d / 2
    normal = {'scale': _scale((0, 1, 1, EIO), (h, 1 + b, 1 - b * 0.7, EIO), (d, 1, 1, E))}
    if sw:
        normal['rotate'] = _rot((0, 0, EIO), (d / 4, sw, EIO), (3 * d / 4, -sw, EIO), (d, 0, E))
    s.anim('Normal', {'body': normal}, duration=d)
    s.anim('Touch', {'body': {'scale': _scale((0, 1, 1, EO), (0.08, 1.18, 0.86, EIO),
                                              (0.18, 0.94, 1.08, EIO), (0.3, 1, 1, E))}})
    s.anim('NhunNhun', {'body': {'scale': _scale((0, 1, 1, EO), (0.07, 1.14, 0.82, EIO),
                                                 (0.18, 0.95, 1.07, EIO), (0.28, 1.02, 0.98, EIO),
                                                 (0.36, 1, 1, E)),
                                 'translate': _move((0, 0, 0, EO), (0.07, 0, -5, EIO), (0.18, 0, 2, EIO),
                                                    (0.36, 0, 0, E))}})
    s.anim('BiCat', {
        'left': {'translate': _move((0, 0, 0, EO), (0.45, -22, -14, E)),
                 'rotate': _rot((0, 0, EO), (0.45, 35, E))},
        'right': {'translate': _move((0, 0, 0, EO), (0.45, 22, -14, E)),
                  'rotate': _rot((0, 0, EO), (0.45, -35, E))},
    }, {
        'body': {'attachment': [key(0, name=None)]},
        'left': {'attachment': [key(0, name='left')],
                 'color': _col((0, 'ffffffff', EI), (0.45, 'ffffff00', E))},
        'right': {'attachment': [key(0, name='right')],
                  'color': _col((0, 'ffffffff', EI), (0.45, 'ffffff00', E))},
    })
    return s


def ice():
    s = Skeleton('spines/DongBang')
    s.bone('ice')
    s.slot('ice', 'ice', 'ice1')
    for lv in (1, 2, 3):
        s.attach('ice', 'ice%d' % lv, items.ice_svg(lv, 68), 68, 68)
    shimmer = _col((0, 'ffffffff', EIO), (1.0, 'f0f8ffd8', EIO), (2.0, 'ffffffff', E))
    s.anim('Normal', slots={'ice': {'color': shimmer}}, duration=2.0)
    for name, lv in (('BangA', 1), ('BangB', 2), ('BangC', 3)):
        s.anim(name, slots={'ice': {'attachment': [key(0, name='ice%d' % lv)], 'color': shimmer}}, duration=2.0)
    return s


def ice_break():
    s = Skeleton('spines/EffectNoBang')
    s.bone('flash')
    s.slot('flash', 'flash', 'flash', 'ffffff00')
    s.attach('flash', 'flash', items.ring_svg(70), 70, 70)
    dirs = [(-1, 1), (1, 1), (-1, -1), (1, -1)]
    for i, (dx, dy) in enumerate(dirs):
        b = s.bone('shard%d' % i, x=dx * 14, y=dy * 14)
        s.slot(b, b, 'shard')
        s.attach(b, 'shard', items.shard_svg(i, 30), 30, 30)
    bones = {'flash': {'scale': _scale((0, 0.6, 0.6, EO), (0.3, 1.3, 1.3, E))}}
    for i, (dx, dy) in enumerate(dirs):
        bones['shard%d' % i] = {
            'translate': _move((0, 0, 0, EO), (0.5, dx * 34, dy * 26 - 24, E)),
            'rotate': _rot((0, 0, E), (0.5, (1 if dx > 0 else -1) * -120, E))}
    slots = {'flash': {'color': _col((0, 'ffffffff', EO), (0.3, 'ffffff00', E))}}
    for i in range(4):
        slots['shard%d' % i] = {'color': _col((0, 'ffffffff', E), (0.3, 'ffffffff', EI), (0.5, 'ffffff00', E))}
    s.anim('NoBang', bones, slots, duration=0.5)
    return s


def smoke():
    s = Skeleton('spines/DinhTaoDoc')
    d = 1.5
    bones, slots = {}, {}
    for i, (x, c) in enumerate([(-10, '#8a6ab0'), (8, '#6a9a4a'), (0, '#7a5a9a')]):
        b = s.bone('puff%d' % i, x=x, y=6)
        s.slot(b, b, 'puff', 'ffffff00')
        s.attach(b, 'puff', items.puff_svg(c, 30), 30, 30)
        # each puff rises and fades, a third of the loop after the one before
        f = i / 3.0
        wrap = (1 - f) * d
        times = sorted(set([round(d * k / 15, 4) for k in range(16)] + ([round(wrap, 4)] if 0 < wrap < d else [])))
        ks = []
        for t in times:
            p = (t / d + f) % 1.0
            if abs(t - wrap) < 1e-6 and 0 < wrap < d:
                ks.append((t, 1.0))  # end of one rise, then straight back to the start
                p = 0.0
            ks.append((t, p))
        bones[b] = {'translate': [key(t, None, x=x * 0.4 * p, y=34 * p) for t, p in ks],
                    'scale': [key(t, None, x=0.6 + 0.7 * p, y=0.6 + 0.7 * p) for t, p in ks]}
        slots[b] = {'color': [key(t, None, color='ffffff%02x' % int(230 * math.sin(math.pi * p))) for t, p in ks]}
    s.anim('Normal', bones, slots, duration=d)
    return s


def explosion():
    s = Skeleton('spines/EffectNo')
    s.bone('burst')
    s.bone('ring')
    s.slot('ring', 'ring', 'ring')
    s.slot('burst', 'burst', 'burst')
    s.attach('burst', 'burst', items.burst_svg(96), 96, 96)
    s.attach('ring', 'ring', items.ring_svg(110), 110, 110)
    bones = {'burst': {'scale': _scale((0, 0.2, 0.2, EO), (0.2, 1.2, 1.2, E), (0.5, 1.4, 1.4, E)),
                       'rotate': _rot((0, 0, E), (0.5, 40, E))},
             'ring': {'scale': _scale((0, 0.3, 0.3, EO), (0.5, 1.5, 1.5, E))}}
    slots = {'burst': {'color': _col((0, 'ffffffff', E), (0.25, 'ffffffff', EI), (0.5, 'ffffff00', E))},
             'ring': {'color': _col((0, 'ffffffff', EI), (0.5, 'ffffff00', E))}}
    for k in range(6):
        a = math.radians(60 * k + 30)
        b = s.bone('spark%d' % k)
        s.slot(b, b, 'spark')
        s.attach(b, 'spark', items.spark_svg(22), 22, 22)
        bones[b] = {'translate': _move((0, 0, 0, EO), (0.45, 56 * math.cos(a), 56 * math.sin(a), E)),
                    'scale': _scale((0, 0.5, 0.5, E), (0.45, 1.1, 1.1, E))}
        slots[b] = {'color': _col((0, 'ffffffff', EI), (0.45, 'ffffff00', E))}
    # the bomb's own blast and the cross it fires play the same burst
    s.anim('EffectNo', bones, slots, duration=0.5)
    s.anim('animation', bones, slots, duration=0.5)
    return s


def fire():
    s = Skeleton('spines/EffectFire')
    bones, slots = {}, {}
    for i, (x, y, sc) in enumerate([(-12, -4, 0.8), (12, -6, 0.75), (0, 0, 1.0)]):
        b = s.bone('flame%d' % i, x=x, y=y)
        s.slot(b, b, 'flame', 'ffffff00')
        s.attach(b, 'flame', items.flame_svg(44), 44, 44, y=18)
        ks = [(0, 0.2)]
        t = 0.12
        while t < 0.9:
            ks.append((t, sc * (1.0 if int(t * 10 + i) % 2 else 0.85)))
            t += 0.12
        ks.append((1.0, 0.2))
        bones[b] = {'scale': [key(t, EIO, x=v * 0.9, y=v) for t, v in ks]}
        slots[b] = {'color': _col((0, 'ffffff00', EO), (0.1, 'ffffffff', E), (0.8, 'ffffffff', EI), (1.0, 'ffffff00', E))}
    s.anim('Fire', bones, slots, duration=1.0)
    return s


def link():
    s = Skeleton('spines/DuongLinkSang')
    s.bone('link')
    s.slot('link', 'link')
    # drawn pointing east from the node's origin: short across a side, long across a corner
    s.attach('link', 'short', items.link_svg(70), 106, 36, x=35)
    s.attach('link', 'long', items.link_svg(99), 135, 36, x=49.5)
    glow = _col((0, 'ffffffff', EIO), (0.3, 'ffffffb0', EIO), (0.6, 'ffffffff', E))
    thick = {'scale': _scale((0, 1, 1, EIO), (0.3, 1, 1.25, EIO), (0.6, 1, 1, E))}
    s.anim('DuongLinkNgan', {'link': thick}, {'link': {'attachment': [key(0, name='short')], 'color': glow}}, 0.6)
    s.anim('DuongLinkDai', {'link': thick}, {'link': {'attachment': [key(0, name='long')], 'color': glow}}, 0.6)
    return s


def letter_svg(ch, size, w, h, base):
    defs = grad('lg', [(0, '#fff27a', 1), (0.55, '#ffb020', 1), (1, '#ff6a1a', 1)])
    body = text(w / 2, base, ch, size, 'url(#lg)', 'Leckerli One', '#7a2a00', 12)
    body += text(w / 2, base, ch, size, 'none', 'Leckerli One', '#ffffff', 2.5, extra='stroke-opacity="0.6"')
    return doc(w, h, body, defs=defs)


def game_name():
    s = Skeleton('spines/MainMenu')
    word = 'Pellory'
    size = 120
    font = ImageFont.truetype('/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf', size)
    adv = [font.getlength(c) for c in word]
    total = sum(adv) - 6 * 4
    x = -total / 2
    h = 170
    bones_in, bones_loop, slots_in = {}, {}, {}
    for i, ch in enumerate(word):
        w = int(adv[i] + 40)
        cx = x + adv[i] / 2
        x += adv[i] - 4
        b = s.bone('l%d' % i, x=round(cx, 1), y=0)
        s.slot(b, b, 'glyph', 'ffffffff')
        s.attach(b, 'glyph', letter_svg(ch, size, w, h, 118), w, h)
        t0 = 0.12 * i
        bones_in[b] = {'translate': _move((0, 0, 420, E), (t0, 0, 420, EI), (t0 + 0.35, 0, 0, E),
                                          (t0 + 0.45, 0, 12, EO), (t0 + 0.55, 0, 0, E)),
                       'scale': _scale((0, 1, 1, E), (t0 + 0.35, 1, 1, EO), (t0 + 0.42, 1.2, 0.8, EIO),
                                       (t0 + 0.55, 0.95, 1.05, EIO), (t0 + 0.65, 1, 1, E))}
        slots_in[b] = {'color': _col((0, 'ffffff00', E), (t0, 'ffffff00', EO), (t0 + 0.2, 'ffffffff', E))}
        p = 0.18 * i
        bones_loop[b] = {'translate': _move((0, 0, 0, E), (p, 0, 0, EIO), (p + 0.3, 0, 16, EIO),
                                            (p + 0.6, 0, 0, E), (2.4, 0, 0, E)),
                         'rotate': _rot((0, 0, E), (p, 0, EIO), (p + 0.3, 6 if i % 2 else -6, EIO),
                                        (p + 0.6, 0, E), (2.4, 0, E))}
    s.anim('MainMenu', bones_in, slots_in, duration=0.12 * 6 + 0.7)
    s.anim('MainMenuLapLai', bones_loop, duration=2.4)
    return s


def logo():
    s = Skeleton('spines/LoGoTolmarHD')
    s.bone('mark', y=26)
    s.bone('word', y=-56)
    s.slot('mark', 'mark', 'mark', 'ffffff00')
    s.slot('word', 'word', 'word', 'ffffff00')
    s.attach('mark', 'mark', mascots.logo_mark(), 120, 120, density=2)
    s.attach('word', 'word', mascots.logo_word(), 220, 56, density=2)
    s.anim('animation', {
        'mark': {'scale': _scale((0, 0.2, 0.2, EO), (0.45, 1.15, 1.15, EIO), (0.65, 0.95, 0.95, EIO),
                                 (0.8, 1, 1, E), (3.5, 1, 1, E)),
                 'rotate': _rot((0, -90, EO), (0.45, 8, EIO), (0.8, 0, E))},
        'word': {'translate': _move((0, 0, -20, E), (0.5, 0, -20, EO), (0.9, 0, 0, E))},
    }, {
        'mark': {'color': _col((0, 'ffffff00', EO), (0.3, 'ffffffff', E))},
        'word': {'color': _col((0, 'ffffff00', E), (0.5, 'ffffff00', EO), (0.9, 'ffffffff', E))},
    }, duration=3.5)
    return s


def all_skeletons():
    out = [item(stem) for stem in items.ITEMS]
    out += [ice(), ice_break(), smoke(), explosion(), fire(), link(), game_name(), logo(),
            mascots.owl(), mascots.rabbit()]
    return out
