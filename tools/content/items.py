"""Board items and board effects, each drawn in a 100 x 100 box."""
from svg import (circle, ellipse, path, rect, shine, shade, grad, rgrad, doc, OUTLINE)

SW = OUTLINE


def _ol(c):
    return shade(c, 0.5)


def banana():
    y = '#ffd93b'
    o = _ol('#e0a800')
    body = path('M10 26 C8 88 82 100 94 22 C82 64 34 74 26 24 Z', y, o)
    inner = path('M26 24 C34 74 82 64 94 22 C86 62 40 72 30 34 Z', '#f5c21c')
    tips = (path('M6 20 L15 18 L18 29 L10 31 Z', '#7a5520', '#4a3210', 3) +
            path('M90 16 L98 19 L95 29 L88 25 Z', '#7a5520', '#4a3210', 3))
    hl = path('M18 40 C24 68 48 84 72 78', 'none', extra='stroke="#fff6c8" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"')
    return '<g transform="translate(0 8)">%s</g>' % (body + inner + tips + hl)


def coco():
    g = '#5dbb4a'
    body = circle(50, 55, 38, g, _ol(g))
    top = path('M34 26 C40 16 60 16 66 26 C60 30 40 30 34 26 Z', '#4aa03a')
    eyes = (ellipse(43, 33, 4, 5, '#5a3a1c') + ellipse(57, 33, 4, 5, '#5a3a1c') +
            ellipse(50, 43, 4, 5, '#5a3a1c'))
    ribs = path('M26 60 C30 78 42 88 50 90 M74 60 C70 78 58 88 50 90', 'none',
                extra='stroke="#3f8f2f" stroke-width="3" stroke-linecap="round"')
    return body + top + ribs + eyes + shine(36, 46, 10, 16)


def orange():
    c = '#ff9c1a'
    body = circle(50, 56, 37, c, _ol(c))
    dots = ''.join(circle(x, y, 1.8, '#e07c00') for x, y in
                   [(36, 50), (46, 66), (60, 56), (66, 72), (40, 78), (56, 82), (70, 44), (30, 64), (52, 44)])
    stem = path('M50 20 L51 28', 'none', extra='stroke="#6b4a1e" stroke-width="4" stroke-linecap="round"')
    leaf = path('M51 24 C58 10 76 12 80 18 C72 28 58 28 51 24 Z', '#45a535', '#2a6a20', 3)
    return body + dots + stem + leaf + shine(36, 44, 10, 15)


def tomato():
    c = '#ec3b2c'
    body = ellipse(50, 58, 41, 35, c, _ol(c))
    lobe = path('M30 40 C40 34 46 36 50 42 C54 36 60 34 70 40', 'none',
                extra='stroke="#c02418" stroke-width="3" stroke-linecap="round"')
    star = path('M50 22 L55 32 L68 30 L58 38 L64 48 L50 41 L36 48 L42 38 L32 30 L45 32 Z',
                '#3fa536', '#24661e', 3)
    stem = path('M50 28 L50 16', 'none', extra='stroke="#2c7a24" stroke-width="5" stroke-linecap="round"')
    return body + lobe + star + stem + shine(32, 52, 9, 14)


def carrot():
    c = '#ff7c1c'
    body = path('M26 34 C34 24 50 24 58 36 L22 92 C18 94 16 92 16 88 Z', c, _ol(c),
                extra='transform="rotate(28 40 60)"')
    ridges = path('M30 50 L40 50 M26 62 L34 62 M22 74 L29 74', 'none',
                  extra='stroke="#c9560a" stroke-width="3" stroke-linecap="round" transform="rotate(28 40 60)"')
    leaves = (path('M56 30 C54 14 60 6 66 4 C68 14 64 24 60 32 Z', '#4db33d', '#2a6a20', 3) +
              path('M58 32 C66 18 78 14 86 16 C82 26 70 32 60 34 Z', '#3f9f32', '#2a6a20', 3) +
              path('M54 30 C44 18 46 8 48 4 C56 12 58 22 58 30 Z', '#5cc24a', '#2a6a20', 3))
    hl = path('M30 44 L20 76', 'none', extra='stroke="#ffd0a0" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8" transform="rotate(28 40 60)"')
    return leaves + body + ridges + hl


def strawberry():
    c = '#e8283c'
    body = path('M50 94 C22 76 12 52 20 38 C28 24 44 26 50 34 C56 26 72 24 80 38 C88 52 78 76 50 94 Z',
                c, _ol(c))
    seeds = ''.join(ellipse(x, y, 1.8, 2.8, '#ffe36a') for x, y in
                    [(32, 46), (44, 50), (58, 48), (70, 46), (38, 60), (52, 62), (64, 60), (44, 74), (58, 74), (50, 84), (28, 56), (74, 56)])
    top = path('M50 36 L40 22 L50 28 L54 16 L58 28 L70 22 L62 36 C58 40 54 40 50 36 Z',
               '#3faa35', '#24661e', 3)
    return body + seeds + top + shine(32, 44, 6, 10)


def watermelon():
    flesh = path('M50 10 L90 70 Q50 92 10 70 Z', '#f2434f', '#9e1c26')
    rind = path('M10 70 Q50 92 90 70 L94 76 Q50 102 6 76 Z', '#2f8f34', '#1b5a1e', 4)
    pale = path('M13 72 Q50 94 87 72', 'none', extra='stroke="#c8f0a8" stroke-width="4"')
    seeds = ''.join(ellipse(x, y, 2.4, 4, '#2b1a12', extra='transform="rotate(%d %g %g)"' % (r, x, y))
                    for x, y, r in [(50, 34, 0), (40, 50, 15), (60, 50, -15), (32, 64, 25), (50, 62, 0), (68, 64, -25)])
    return flesh + rind + pale + seeds + shine(40, 34, 5, 12, 30, 0.35)


def mangosteen():
    c = '#5e2a63'
    body = circle(50, 58, 37, c, shade(c, 0.55))
    cap = ''.join(ellipse(50 + dx, 27 + dy, 10, 6, '#4fa63a', '#2a6a20', 3,
                          extra='transform="rotate(%d %g %g)"' % (r, 50 + dx, 27 + dy))
                  for dx, dy, r in [(-11, 2, 20), (11, 2, -20), (-5, -3, 60), (5, -3, -60)])
    stem = path('M50 22 L50 10', 'none', extra='stroke="#3a7a22" stroke-width="5" stroke-linecap="round"')
    return body + stem + cap + shine(36, 50, 9, 15, -30, 0.35)


def peach_defs():
    return (rgrad('pglow', [(0.55, '#ffd24a', 0.9), (1, '#ffd24a', 0)]) +
            grad('pbody', [(0, '#ffc2a8', 1), (1, '#ff7a7a', 1)], 0, 0, 1, 1))


def peach():
    glow = circle(50, 56, 49, 'url(#pglow)')
    body = path('M50 30 C60 16 90 24 88 56 C86 82 66 94 50 94 C34 94 14 82 12 56 C10 24 40 16 50 30 Z',
                'url(#pbody)', '#c0424a')
    cleft = path('M50 32 C42 46 40 70 46 90', 'none', extra='stroke="#d9535c" stroke-width="3.5" stroke-linecap="round"')
    leaf = path('M52 28 C58 12 76 10 82 16 C74 28 60 30 52 28 Z', '#45a535', '#2a6a20', 3)
    return glow + body + cleft + leaf + shine(30, 48, 8, 14)


def crabapple():
    c = '#5a5e24'
    body = path('M50 32 C62 20 88 28 86 58 C84 84 64 92 50 88 C36 92 16 84 14 58 C12 28 38 20 50 32 Z',
                c, '#262812')
    spots = circle(28, 70, 3, '#3c3f16') + circle(72, 74, 2.5, '#3c3f16') + circle(66, 44, 2, '#3c3f16')
    stem = path('M50 32 C48 22 50 16 54 12', 'none', extra='stroke="#3b2a12" stroke-width="5" stroke-linecap="round"')
    eyes = (ellipse(38, 56, 7, 8, '#fffbe0') + ellipse(62, 56, 7, 8, '#fffbe0') +
            circle(40, 58, 3.5, '#1a1a0a') + circle(60, 58, 3.5, '#1a1a0a'))
    brows = path('M28 44 L46 51 M72 44 L54 51', 'none', extra='stroke="#1a1a0a" stroke-width="4.5" stroke-linecap="round"')
    mouth = path('M40 78 C46 70 54 70 60 78', 'none', extra='stroke="#1a1a0a" stroke-width="4" stroke-linecap="round"')
    return body + spots + stem + eyes + brows + mouth + shine(30, 42, 5, 9, -30, 0.3)


def knife_defs():
    return grad('blade', [(0, '#ffffff', 1), (0.5, '#dfe7ef', 1), (1, '#a8b6c4', 1)], 0, 0, 1, 1)


def knife():
    g = 'transform="translate(50 50) scale(1.3) rotate(-45) translate(-50 -52)"'
    blade = path('M40 6 C60 16 63 40 60 62 L40 62 L40 10 Z', 'url(#blade)', '#5e6c7a', SW, g)
    edge = path('M58 20 C60 34 60 48 58 60', 'none', extra='stroke="#ffffff" stroke-width="3" ' + g)
    guard = rect(36, 60, 28, 8, 4, '#8a96a4', '#4a5664', 3.5, g)
    handle = rect(41, 66, 18, 30, 8, '#b0642a', '#6a3610', SW, g)
    rivets = circle(50, 76, 2.6, '#f2e0a8', extra=g) + circle(50, 87, 2.6, '#f2e0a8', extra=g)
    return blade + edge + guard + handle + rivets


def hourglass_defs():
    return grad('glass', [(0, '#e8f8ff', 0.9), (1, '#a8dcf0', 0.8)], 0, 0, 1, 0)


def hourglass():
    wood, wo = '#b5702e', '#683a12'
    glass = path('M30 18 L70 18 C70 40 56 44 54 50 C56 56 70 60 70 82 L30 82 C30 60 44 56 46 50 C44 44 30 40 30 18 Z',
                 'url(#glass)', '#4a8aa8', 3.5)
    sand_top = path('M36 30 L64 30 C62 40 54 44 50 48 C46 44 38 40 36 30 Z', '#ffc93a')
    sand_bot = path('M34 80 C36 68 44 64 50 62 C56 64 64 68 66 80 Z', '#ffc93a')
    stream = path('M50 48 L50 64', 'none', extra='stroke="#ffc93a" stroke-width="2.5"')
    posts = rect(20, 16, 7, 68, 3, wood, wo, 3) + rect(73, 16, 7, 68, 3, wood, wo, 3)
    caps = rect(14, 8, 72, 12, 6, wood, wo, SW) + rect(14, 80, 72, 12, 6, wood, wo, SW)
    return posts + glass + sand_top + stream + sand_bot + caps + shine(36, 30, 3, 8, 0, 0.6)


def bomb():
    ball = circle(46, 60, 33, '#2c2f3a', '#0c0d12')
    cap = rect(56, 20, 18, 14, 4, '#7d8594', '#3a404c', 4, 'transform="rotate(40 65 27)"')
    # the spark stays within the ball's reach to the right, so the bomb fits a tip's gap
    fuse = path('M68 20 C73 11 80 10 84 14', 'none', extra='stroke="#8a6a3a" stroke-width="4.5" stroke-linecap="round"')
    spark = path('M84 2 L87 10 L95 8 L89 14 L94 21 L86 18 L82 25 L81 17 L73 16 L80 12 Z', '#ffd23a', '#ff7a1a', 2.5)
    return ball + cap + fuse + spark + shine(34, 46, 9, 14, -35, 0.35)


ITEMS = {
    # stem in spines/item/, drawing, extra defs
    'Chuoi': (banana, ''),
    'QuaDuaXanh': (coco, ''),
    'QuaCam': (orange, ''),
    'CaChua': (tomato, ''),
    'CaRot': (carrot, ''),
    'DauTay': (strawberry, ''),
    'DuaHau': (watermelon, ''),
    'MangCut': (mangosteen, ''),
    'DaoTien': (peach, 'peach'),
    'TaoDoc': (crabapple, ''),
    'ConDao': (knife, 'knife'),
    'DongHoCat': (hourglass, 'hourglass'),
    'Bom': (bomb, ''),
}

_DEFS = {'': lambda: '', 'peach': peach_defs, 'knife': knife_defs, 'hourglass': hourglass_defs}


def item_svg(stem, px=68, half=None):
    """half: None for the whole item, 'L' or 'R' for a cut half."""
    draw, d = ITEMS[stem]
    defs = _DEFS[d]()
    body = draw()
    if half:
        x = 0 if half == 'L' else 50
        defs += '<clipPath id="h"><rect x="%d" y="0" width="50" height="100"/></clipPath>' % x
        body = '<g clip-path="url(#h)">%s</g>' % body
    return doc(px, px, body, '0 0 100 100', defs)


# ---------------------------------------------------------------- ice

def ice_svg(level, px=70):
    """Ice block over a cell; 1 thin, 3 thick."""
    op = {1: 0.45, 2: 0.6, 3: 0.75}[level]
    defs = grad('ice', [(0, '#f4fdff', op), (1, '#8fd3f0', op)], 0, 0, 1, 1)
    body = rect(5, 5, 90, 90, 16, 'url(#ice)', '#5fb0d8', 4)
    body += path('M16 24 L30 14 M16 38 L42 16', 'none',
                 extra='stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"')
    if level >= 2:
        body += rect(12, 12, 76, 76, 12, 'none', '#ffffff', 2.5, 'stroke-opacity="0.7"')
        body += path('M64 80 L74 66 L70 58 M74 66 L84 64', 'none',
                     extra='stroke="#3f8fc0" stroke-width="2" stroke-linecap="round"')
    if level >= 3:
        for x, y in [(80, 22), (22, 78), (72, 40)]:
            body += path('M%g %g l0 -7 M%g %g l0 7 M%g %g l-7 0 M%g %g l7 0 M%g %g l-5 -5 M%g %g l5 5 M%g %g l5 -5 M%g %g l-5 5'
                         % ((x, y) * 8), 'none', extra='stroke="#ffffff" stroke-width="2" stroke-linecap="round"')
    return doc(px, px, body, '0 0 100 100', defs)


SHARDS = [
    'M10 10 L50 4 L40 40 Z', 'M54 6 L94 12 L70 44 Z', 'M6 50 L36 46 L14 92 Z',
    'M46 50 L92 54 L80 94 L40 84 Z',
]


def shard_svg(i, px=36):
    defs = grad('ice', [(0, '#ffffff', 0.9), (1, '#8fd3f0', 0.85)], 0, 0, 1, 1)
    return doc(px, px, path(SHARDS[i], 'url(#ice)', '#4fa0cc', 4), '0 0 100 100', defs)


# ---------------------------------------------------------------- link segment

def link_svg(length, px_h=36):
    """A glowing bar drawn pointing east, 'length' points long, origin at its left end.

    Bright core, dark rim and a wide halo, so that the part left between two
    fruits shows over any fruit, the board and the frame.
    """
    w = length + px_h
    # cool blue against the warm fruit, the green ones and the wood alike
    defs = grad('lk', [(0, '#c8f4ff', 1), (0.5, '#38c8ff', 1), (1, '#1a8ae0', 1)], 0, 0, 0, 1)
    defs += grad('lg', [(0, '#b8f0ff', 0), (0.5, '#b8f0ff', 0.9), (1, '#b8f0ff', 0)], 0, 0, 0, 1)
    h = px_h
    body = rect(0, 0, w, h, h / 2, 'url(#lg)')
    body += rect(h / 2 - 9, h / 2 - 11, w - h + 18, 22, 11, 'url(#lk)', '#0a3a7a', 4)
    body += rect(h / 2, h / 2 - 6, w - h, 4, 2, '#ffffff', extra='fill-opacity="0.9"')
    return doc(w, h, body)


# ---------------------------------------------------------------- effects

def puff_svg(color, px=48):
    c = color
    body = (circle(50, 58, 30, c, shade(c, 0.6), 4) + circle(32, 46, 20, c, shade(c, 0.6), 4) +
            circle(66, 42, 22, c, shade(c, 0.6), 4) + circle(50, 58, 28, c) + circle(32, 46, 18, c) +
            circle(66, 42, 20, c) + shine(38, 36, 8, 5, -20, 0.4))
    return doc(px, px, body, '0 0 100 100')


def burst_svg(px=96):
    defs = rgrad('bc', [(0, '#ffffff', 1), (0.35, '#fff27a', 1), (0.7, '#ff9a1a', 1), (1, '#e8401a', 1)])
    pts = []
    import math
    for k in range(24):
        r = 48 if k % 2 == 0 else 26
        a = math.pi * 2 * k / 24
        pts.append('%g %g' % (50 + r * math.cos(a), 50 + r * math.sin(a)))
    body = path('M' + ' L'.join(pts) + ' Z', 'url(#bc)', '#c8300e', 3)
    return doc(px, px, body, '0 0 100 100', defs)


def ring_svg(px=96):
    return doc(px, px, circle(50, 50, 44, 'none', '#ffe07a', 6) +
               circle(50, 50, 44, 'none', '#ffffff', 2), '0 0 100 100')


def flame_svg(px=48):
    defs = grad('fl', [(0, '#fff27a', 1), (0.6, '#ff9a1a', 1), (1, '#e8401a', 1)], 0, 1, 0, 0)
    body = path('M50 96 C22 96 14 70 24 50 C30 62 36 62 36 54 C34 36 44 20 56 6 C56 26 76 34 78 58 '
                'C80 72 72 96 50 96 Z', 'url(#fl)', '#b8300e', 4)
    body += path('M50 90 C38 90 34 78 40 66 C44 72 48 70 48 64 C50 56 56 52 58 46 C62 58 66 66 64 76 '
                 'C62 86 58 90 50 90 Z', '#fff6b0')
    return doc(px, px, body, '0 0 100 100', defs)


def spark_svg(px=32):
    body = path('M50 4 L60 40 L96 50 L60 60 L50 96 L40 60 L4 50 L40 40 Z', '#fff7c0', '#ffb020', 4)
    return doc(px, px, body, '0 0 100 100')
