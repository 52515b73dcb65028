"""Screens, plates, buttons and every other flat picture the game shows.

PICTURES maps each picture name to (svg, width, height).  Sizes are design
points, which are pixels at the design size of 540 x 960.
"""
import math
import random

from svg import (circle, ellipse, path, rect, shine, shade, grad, rgrad, doc, text)
import items

FONT_TITLE = 'Leckerli One'
FONT_DIGIT = 'League Spartan'

WOOD, WOOD_D, WOOD_L = '#c9843e', '#6e3f16', '#e7ae68'
ICE, ICE_D, ICE_L = '#9fd6f2', '#3f7fa8', '#e6f7ff'
GREEN, GREEN_D = '#58c23a', '#2c6e1a'


def star_path(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r1 if k % 2 == 0 else r2
        a = math.radians(rot + 180.0 * k / n)
        pts.append('%.2f %.2f' % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return 'M' + ' L'.join(pts) + ' Z'


def snow_cap(x, y, w, seed=1, drop=6):
    """A lumpy line of snow lying on an edge that starts at (x, y), hanging
    up to 12 + drop below it."""
    rnd = random.Random(seed)
    d = 'M%g %g ' % (x, y + 6)
    n = max(3, int(w / 26))
    for k in range(n):
        x0 = x + w * k / n
        x1 = x + w * (k + 1) / n
        d += 'Q%g %g %g %g ' % ((x0 + x1) / 2, y - 6 - rnd.random() * 6, x1, y + 2)
    d += 'L%g %g ' % (x + w, y + 8)
    for k in range(n, 0, -1):
        x0 = x + w * k / n
        x1 = x + w * (k - 1) / n
        d += 'Q%g %g %g %g ' % ((x0 + x1) / 2, y + 12 + rnd.random() * drop, x1, y + 8)
    return path(d + 'Z', '#ffffff', '#9cc8e0', 2.5)


# ------------------------------------------------------------ screens

# Half the width of the screen's middle that no tree stands in.
CLEAR_MIDDLE = 200


def scenery(w, h, winter=False, seed=3):
    rnd = random.Random(seed)
    if winter:
        sky = grad('sky', [(0, '#8fb8e8', 1), (0.6, '#cfe6f8', 1), (1, '#eef8ff', 1)])
        hills = ['#e8f4fc', '#d6ecf8', '#f4fbff']
        ground = '#ffffff'
    else:
        sky = grad('sky', [(0, '#5fc4f2', 1), (0.6, '#aee6fa', 1), (1, '#e8fbff', 1)])
        hills = ['#8fd45a', '#6cc040', '#9ee06a']
        ground = '#5cb83a'
    defs = sky + rgrad('sun', [(0, '#fff9c0', 1), (0.6, '#ffe45a', 1), (1, '#ffe45a', 0)])
    b = rect(0, 0, w, h, 0, 'url(#sky)')
    if not winter:
        # Low enough that its glow clears the top 100 rows, which a tall
        # phone's play screen continues in their mirror image.
        b += circle(w * 0.8, max(h * 0.12, 192), 90, 'url(#sun)')
    for k in range(5):
        cx, cy = rnd.uniform(0, w), rnd.uniform(h * 0.05, h * 0.4)
        s = rnd.uniform(0.7, 1.2)
        b += ('<g transform="translate(%g %g) scale(%g)" fill="#ffffff" fill-opacity="0.9">'
              '<ellipse cx="0" cy="0" rx="60" ry="22"/><circle cx="-20" cy="-14" r="24"/>'
              '<circle cx="16" cy="-20" r="28"/></g>' % (cx, cy, s))
    # three rows of hills
    for i, (base, amp, col) in enumerate([(0.55, 60, hills[0]), (0.68, 50, hills[1]), (0.8, 40, hills[2])]):
        y0 = h * base
        d = 'M0 %g ' % y0
        n = 4
        for k in range(n):
            x0, x1 = w * k / n, w * (k + 1) / n
            d += 'Q%g %g %g %g ' % ((x0 + x1) / 2, y0 - amp * rnd.uniform(0.5, 1.2), x1, y0 + rnd.uniform(-10, 10))
        d += 'L%g %g L0 %g Z' % (w, h, h)
        b += path(d, col, shade(col, 0.85), 3)
        # trees on the two far rows
        if i < 2:
            for t in range(3):
                # trees grow on either side: the title's logo and play button stand in the middle
                side = w / 2 - CLEAR_MIDDLE - 20
                tx = 20 + rnd.uniform(0, 2 * side)
                if tx > 20 + side:
                    tx += 2 * CLEAR_MIDDLE
                ty = y0 - 8
                sc = 0.8 if i == 0 else 1.1
                b += tree(tx, ty, sc, winter, rnd)
    b += rect(0, h * 0.9, w, h * 0.1, 0, ground)
    if winter:
        # soft blue drifts so the snowy ground is not a blank
        for k in range(9):
            x, y = rnd.uniform(0, w), rnd.uniform(h * 0.86, h * 0.99)
            b += ellipse(x, y, rnd.uniform(40, 80), rnd.uniform(8, 14), '#cfe6f5', '#a8cce4', 2)
            b += ellipse(x - 6, y - 3, 24, 4, '#ffffff', extra='fill-opacity="0.8"')
        for k in range(70):
            b += circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1.5, 4), '#ffffff',
                        extra='fill-opacity="%.2f"' % rnd.uniform(0.5, 0.95))
    else:
        for k in range(40):
            x, y = rnd.uniform(0, w), rnd.uniform(h * 0.82, h)
            c = rnd.choice(['#ffffff', '#ffe04a', '#ff8ab0'])
            b += circle(x, y, 3.5, c) + circle(x, y, 1.3, '#ffb020')
    return defs, b


def tree(x, y, sc, winter, rnd):
    g = '<g transform="translate(%g %g) scale(%g)">' % (x, y, sc)
    if winter:
        g += rect(-5, -14, 10, 16, 2, '#7a5230', '#4a3018', 2)
        for k, (wd, yy) in enumerate([(46, -14), (36, -40), (24, -62)]):
            g += path('M%g %g L0 %g L%g %g Z' % (-wd / 2, yy, yy - 34, wd / 2, yy), '#3f8f5a', '#24603a', 2.5)
            g += path('M%g %g Q0 %g %g %g' % (-wd / 4, yy - 17, yy - 26, wd / 4, yy - 17), 'none',
                      extra='stroke="#ffffff" stroke-width="5" stroke-linecap="round"')
    else:
        g += rect(-5, -22, 10, 24, 3, '#8a5a2e', '#5a3818', 2)
        g += circle(0, -42, 26, '#3fa53a', '#24661e', 3) + circle(-14, -34, 14, '#4cb845')
        for k in range(4):
            g += circle(rnd.uniform(-16, 16), rnd.uniform(-58, -28), 4.5, rnd.choice(['#ff5a3a', '#ffb020', '#ff8ab0']))
    return g + '</g>'


def screen(w, h, winter):
    defs, body = scenery(w, h, winter, seed=7 if winter else 3)
    return doc(w, h, body, defs=defs)


def board_frame():
    # the visible frame is 520 x 520; its picture is 540 x 616 with the frame
    # 48 points above the picture's centre, so that placed at the screen's
    # H/2 - 145 it stands around the board (whose centre is 48 points higher)
    W, H = 540, 616
    x0, y0, s = 10, 0, 520
    defs = grad('fr', [(0, WOOD_L, 1), (1, WOOD, 1)])
    b = rect(x0 + 3, y0 + 3, s - 6, s - 6, 26, 'url(#fr)', WOOD_D, 6)
    b += rect(x0 + 15, y0 + 15, 490, 490, 14, '#fff8e8', '#a0622a', 3, 'fill-opacity="0.55"')
    for r in range(7):
        for c in range(7):
            if (r + c) % 2 == 0:
                b += rect(x0 + 15 + 70 * c, y0 + 15 + 70 * r, 70, 70, 8, '#ffffff', extra='fill-opacity="0.35"')
    for cx, cy in [(x0 + 10, y0 + 10), (x0 + s - 10, y0 + 10), (x0 + 10, y0 + s - 10), (x0 + s - 10, y0 + s - 10)]:
        b += circle(cx, cy, 6, '#f2d08a', WOOD_D, 2.5)
    return doc(W, H, b, defs=defs)


# ------------------------------------------------------------ plates

def plate(w, h, winter, wells=(), r=22, body=None, icicles=()):
    """A rounded wooden (or icy) plate with dark wells (x, y, w, h) behind its labels.

    The plate fills the top `body` rows of the picture; the rows below stay
    clear, which lifts the plate while its children keep their places. The
    wells are dark enough that the white labels on them read at a contrast
    of at least 4.5 : 1 in both dresses; snow and icicles keep off them.
    """
    body = body or h
    base, dark, light = (ICE, ICE_D, ICE_L) if winter else (WOOD, WOOD_D, WOOD_L)
    gid = 'pl%d' % w
    defs = grad(gid, [(0, light, 1), (1, base, 1)])
    b = rect(3, 3, w - 6, body - 6, r, 'url(#%s)' % gid, dark, 5)
    b += path('M%g 10 Q%g 6 %g 10' % (r, w / 2, w - r), 'none',
              extra='stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"')
    if winter:
        # a plate too low for a cap of snow keeps its label clear with a thin rim of it
        b += snow_cap(6, 3, w - 12, seed=w, drop=2) if body >= 60 else rect(r, 2, w - 2 * r, 5, 2.5, '#ffffff', '#9cc8e0', 1.5)
        b += ''.join(path('M%g %g l4 9 l4 -9 Z' % (x, body - 12), '#e6f7ff', '#7fb8d8', 1.5) for x in icicles)
    for x, y, iw, ih in wells:
        b += rect(x, y, iw, ih, min(ih, iw) / 2.2, WELL_WINTER if winter else WELL, shade(dark, 0.6), 2.5)
    return doc(w, h, b, defs=defs)


# behind white text: relative luminance 0.05 and 0.10, so 10.8 : 1 and 6.8 : 1
WELL, WELL_WINTER = '#5a3418', '#2e5f82'

# The plates' sizes follow the places their children are given: each label,
# button and bar keeps its point from the plate's lower left corner, so the
# picture's height decides how high they stand on the screen.
LEVEL_PLATE = (130, 114, 102)   # width, height, rows drawn from the top
TARGET_PLATE = (200, 95, 95)
SCORE_PLATE = (160, 44, 34)
CLOCK_BAR = (120, 26)
COUNTER_BOX = (84, 90)


def level_plate(winter):
    # label strip round y 29 from below; the buttons at y 95 stand on the plate's upper edge
    w, h, body = LEVEL_PLATE
    return plate(w, h, winter, wells=[(10, h - 29 - 14, w - 20, 28)], r=20, body=body)


def target_plate(winter):
    # the caption round y 65 from below, the target round y 28; icicles hang below the target
    w, h, body = TARGET_PLATE
    return plate(w, h, winter, wells=[(28, h - 65 - 16, 144, 31), (30, h - 28 - 18, 140, 36)], body=body,
                 icicles=(w * 0.2, w * 0.55, w * 0.8))


def score_plate(winter):
    # the bar round y 31 from below in a slot as high as the plate, so that
    # the score's digits (from y 20 to 37) stand on it; the stars and the owl stand above the plate
    w, h, body = SCORE_PLATE
    return plate(w, h, winter, wells=[(10, 3, 142, body - 6)], r=14, body=body)


def bar(w, h, c1, c2, outline, gloss=True):
    gid = 'b%s' % c1[1:]
    defs = grad(gid, [(0, c1, 1), (1, c2, 1)])
    b = rect(1.5, 1.5, w - 3, h - 3, (h - 3) / 2, 'url(#%s)' % gid, outline, 2.5)
    if gloss:
        b += rect(h / 2, 3.5, w - h, (h - 6) * 0.35, (h - 6) * 0.2, '#ffffff', extra='fill-opacity="0.55"')
    return doc(w, h, b, defs=defs)


# The counter box and the clock bar are loaded by file in both dresses: they
# wear the deep blue of the round buttons, which both dresses share, not wood.
SLATE, SLATE_D, SLATE_L = '#2f6a9a', '#16324e', '#4f8fc2'


def clock_overlay(w, h):
    b = rect(2, 2, w - 4, h - 4, (h - 4) / 2, 'none', SLATE_D, 4)
    b += rect(4, 4, w - 8, h - 8, (h - 8) / 2, 'none', '#ffffff', 1.5, 'stroke-opacity="0.6"')
    b += path('M%g 8 L%g 8' % (h / 2 + 4, w - h / 2 - 4), 'none',
              extra='stroke="#ffffff" stroke-opacity="0.45" stroke-width="3" stroke-linecap="round"')
    return doc(w, h, b)


def move_box():
    # caption at y 74 from below, the number in its well at (54, 35)
    w, h = COUNTER_BOX
    defs = grad('mb', [(0, SLATE_L, 1), (1, SLATE, 1)])
    b = rect(3, 3, w - 6, h - 6, 20, 'url(#mb)', SLATE_D, 5)
    b += rect(12, h - 74 - 12, w - 20, 24, 11, SLATE_D)
    b += circle(54, h - 35, 21, SLATE_D, shade(SLATE_D, 0.6), 2.5)
    return doc(w, h, b, defs=defs)


def star_pic(size, gold):
    if gold:
        defs = grad('sg', [(0, '#fff27a', 1), (1, '#ffb300', 1)])
        fill, ol = 'url(#sg)', '#b86a00'
    else:
        defs, fill, ol = '', '#5a5e6a', '#2a2c34'
    b = path(star_path(50, 54, 46, 20), fill, ol, 7)
    if gold:
        b += shine(38, 38, 8, 13, -30, 0.6)
    return doc(size, size, b, '0 0 100 100', defs)


def round_button(size, col, icon, vb=100):
    defs = grad('rb', [(0, shade(col, 1.35), 1), (1, col, 1)])
    b = circle(50, 50, 45, 'url(#rb)', shade(col, 0.5), 6)
    b += ellipse(50, 28, 28, 13, '#ffffff', extra='fill-opacity="0.35"')
    b += icon
    return doc(size, size, b, '0 0 100 100', defs)


WHITE_ICON = 'fill="#ffffff" stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def icon_play(d):
    return '<path d="M40 28 L72 50 L40 72 Z" %s/>' % (WHITE_ICON % d)


def icon_next(d):
    return ('<path d="M28 30 L52 50 L28 70 Z" %s/><path d="M52 30 L76 50 L52 70 Z" %s/>'
            % (WHITE_ICON % d, WHITE_ICON % d))


def icon_home(d):
    return ('<path d="M50 24 L78 50 L70 50 L70 74 L56 74 L56 60 L44 60 L44 74 L30 74 L30 50 L22 50 Z" %s/>'
            % (WHITE_ICON % d))


def icon_replay(d):
    return ('<path d="M50 26 A24 24 0 1 0 74 50" fill="none" stroke="%s" stroke-width="15" stroke-linecap="round"/>'
            '<path d="M50 26 A24 24 0 1 0 74 50" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M46 12 L64 26 L46 40 Z" %s/>' % (d, WHITE_ICON % d))


def icon_pause(d):
    return ('<rect x="32" y="28" width="13" height="44" rx="4" %s/><rect x="55" y="28" width="13" height="44" rx="4" %s/>'
            % (WHITE_ICON % d, WHITE_ICON % d))


def icon_sound(d, on):
    s = '<path d="M24 40 L38 40 L54 26 L54 74 L38 60 L24 60 Z" %s/>' % (WHITE_ICON % d)
    if on:
        s += ('<path d="M62 38 Q70 50 62 62 M68 30 Q82 50 68 70" fill="none" stroke="#ffffff" '
              'stroke-width="5" stroke-linecap="round"/>')
    else:
        s += ('<path d="M62 38 L80 62 M80 38 L62 62" fill="none" stroke="#ffffff" stroke-width="6" '
              'stroke-linecap="round"/>')
    return s


def icon_x(d):
    return ('<path d="M32 32 L68 68 M68 32 L32 68" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
            '<path d="M32 32 L68 68 M68 32 L32 68" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>' % d)


def touch_glow(size=56):
    defs = rgrad('tg', [(0.55, '#fff8b0', 0.95), (0.8, '#ffd84a', 0.6), (1, '#ffd84a', 0)])
    return doc(size, size, circle(50, 50, 50, 'url(#tg)'), '0 0 100 100', defs)


def arrow():
    col = '#ff9a1a'
    icon = '<path d="M30 40 L52 40 L52 26 L76 50 L52 74 L52 60 L30 60 Z" %s/>' % (WHITE_ICON % shade(col, 0.5))
    return round_button(60, col, icon)


# ------------------------------------------------------------ words

def word(w, h, s, c1, c2, size, dark='#5a2a00'):
    gid = 'w%s' % c1[1:]
    defs = grad(gid, [(0, c1, 1), (1, c2, 1)])
    b = text(w / 2, h * 0.74, s, size, 'url(#%s)' % gid, FONT_TITLE, dark, 9)
    b += text(w / 2, h * 0.74, s, size, 'none', FONT_TITLE, '#ffffff', 2,
              extra='stroke-opacity="0.5"')
    return doc(w, h, b, defs=defs)


def banner(w, h, s, col):
    defs = grad('bn', [(0, shade(col, 1.3), 1), (1, col, 1)])
    d = shade(col, 0.5)
    b = path('M4 %g L40 %g L28 %g L40 %g L4 %g L18 %g Z' % (h * 0.3, h * 0.3, h * 0.55, h * 0.8, h * 0.8, h * 0.55),
             shade(col, 0.75), d, 4)
    b += path('M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z' % (w - 4, h * 0.3, w - 40, h * 0.3, w - 28, h * 0.55,
                                                             w - 40, h * 0.8, w - 4, h * 0.8, w - 18, h * 0.55),
              shade(col, 0.75), d, 4)
    b += path('M36 %g Q%g %g %g %g L%g %g Q%g %g 36 %g Z' % (h * 0.12, w / 2, h * 0.02, w - 36, h * 0.12,
                                                              w - 36, h * 0.9, w / 2, h * 0.8, h * 0.9),
              'url(#bn)', d, 5)
    b += text(w / 2, h * 0.66, s, h * 0.48, '#ffffff', FONT_TITLE, d, 7)
    return doc(w, h, b, defs=defs)


# ------------------------------------------------------------ panels

def branch():
    w, h = 540, 160
    b = path('M-10 96 C120 80 300 70 550 92 L550 116 C300 100 140 110 -10 124 Z', '#8a5a2e', '#4a2e12', 5)
    b += path('M0 104 C140 94 300 86 540 100', 'none', extra='stroke="#b07a44" stroke-width="3"')
    b += path('M380 84 C400 60 430 46 460 40', 'none', extra='stroke="#6a4220" stroke-width="9" stroke-linecap="round"')
    rnd = random.Random(11)
    for k in range(16):
        x = rnd.uniform(10, 530)
        y = rnd.uniform(50, 140) if k % 3 else rnd.uniform(20, 60) + (x > 380) * 0
        r = rnd.uniform(-60, 60)
        c = rnd.choice(['#4cb845', '#3fa53a', '#5cc24a'])
        b += ellipse(x, y, 22, 10, c, '#24661e', 3, 'transform="rotate(%g %g %g)"' % (r, x, y))
    return doc(w, h, b)


def score_table():
    w, h = 200, 140
    defs = grad('tb', [(0, '#8a5330', 1), (1, '#5e3418', 1)])
    b = rect(3, 3, w - 6, h - 6, 20, 'url(#tb)', '#3a1e0a', 5)
    b += rect(20, 18, 160, 42, 18, WOOD_L, WOOD_D, 3)  # caption header (y 102 from below)
    b += rect(14, 70, 172, 58, 16, '#3a1e0a', extra='fill-opacity="0.45"')  # score window (y 40)
    return doc(w, h, b, defs=defs)


def coconut(w, h, winter=False):
    c = '#5dbb4a' if not winter else '#6fb8a0'
    b = ellipse(50, 52, 44, 42, c, shade(c, 0.5), 5)
    b += path('M22 24 C34 12 66 12 78 24', 'none', extra='stroke="%s" stroke-width="4" stroke-linecap="round"' % shade(c, 0.7))
    b += path('M14 60 C22 82 40 92 50 94 M86 60 C78 82 60 92 50 94', 'none',
              extra='stroke="%s" stroke-width="3" stroke-linecap="round"' % shade(c, 0.75))
    b += shine(30, 38, 9, 15)
    b += path('M50 12 C52 4 60 0 66 2', 'none', extra='stroke="#6b4a1e" stroke-width="5" stroke-linecap="round"')
    # the three eyes at the top tell a coconut from an apple
    b += ellipse(42, 22, 3.5, 4.5, '#5a3a1c') + ellipse(58, 22, 3.5, 4.5, '#5a3a1c') + ellipse(50, 31, 3.5, 4.5, '#5a3a1c')
    if winter:
        b += path('M14 34 C24 10 76 10 86 34 C76 30 70 38 60 32 C52 40 44 30 36 36 C28 30 22 38 14 34 Z',
                  '#ffffff', '#9cc8e0', 2.5)
    return doc(w, h, b + fruit_lock(c), '0 0 100 100')


def fruit_lock(c):
    """A locked level's fruit: a dull, shaded face with a padlock on it.

    It lies where an open level's flesh (66 x 60 at (58, 48) from the lower
    left) covers it, so only a closed fruit shows it.
    """
    b = ellipse(58, 54, 31, 27, shade(c, 0.62), shade(c, 0.42), 3, 'fill-opacity="0.9"')
    b += path('M47 50 L47 41 C47 29 69 29 69 41 L69 50', 'none',
              extra='stroke="#3a3f48" stroke-width="10" stroke-linecap="round"')
    b += path('M47 50 L47 41 C47 29 69 29 69 41 L69 50', 'none',
              extra='stroke="#c4ccd6" stroke-width="5" stroke-linecap="round"')
    b += rect(40, 47, 36, 28, 7, '#ffc93a', '#7a4a00', 3.5)
    b += rect(44, 50, 28, 6, 3, '#ffffff', extra='fill-opacity="0.45"')
    b += circle(58, 60, 4.2, '#5a3300') + rect(56, 61, 4, 8, 1.5, '#5a3300')
    return b


def coconut_flesh():
    w, h = 66, 60
    defs = rgrad('fl', [(0, '#ffffff', 1), (0.8, '#fff6dc', 1), (1, '#f2e2b0', 1)])
    b = ellipse(33, 30, 30, 27, '#e9f7d8', '#3f8f2f', 3)
    b += ellipse(33, 30, 24, 21, 'url(#fl)')
    return doc(w, h, b, defs=defs)


def digit(d):
    # dark and heavy on the pale flesh, with a white rim so it reads at a glance
    return doc(16, 28, text(8, 25.5, str(d), 30, '#5a2a06', FONT_DIGIT, '#ffffff', 3.5, weight='bold'))


def shelf(winter):
    # deep enough below its fruit that their stars (at 53 below a fruit's centre, 30 high) lie on it
    w, h = 440, 160
    base, dark, light = (ICE, ICE_D, ICE_L) if winter else (WOOD, WOOD_D, WOOD_L)
    defs = grad('sh', [(0, light, 1), (1, base, 1)])
    b = rect(4, 22, w - 8, h - 26, 30, 'url(#sh)', dark, 6, 'fill-opacity="0.92"')
    b += rect(18, 34, w - 36, h - 50, 22, shade(dark, 1.2), extra='fill-opacity="0.25"')
    for x in (60, 160, 280, 380):
        b += path('M%g 32 L%g %g' % (x, x + 6, h - 16), 'none',
                  extra='stroke="%s" stroke-opacity="0.35" stroke-width="2"' % dark)
    if winter:
        b += snow_cap(8, 20, w - 16, seed=5)
    return doc(w, h, b, defs=defs)


def coming_soon():
    w, h = 400, 300
    defs = grad('cs', [(0, WOOD_L, 1), (1, WOOD, 1)])
    b = rect(180, 200, 40, 100, 6, '#8a5a2e', '#4a2e12', 4)
    b += rect(8, 20, w - 16, 200, 30, 'url(#cs)', WOOD_D, 7)
    b += text(w / 2, 100, 'More levels', 54, '#ffffff', FONT_TITLE, WOOD_D, 8)
    b += text(w / 2, 170, 'coming soon!', 46, '#fff27a', FONT_TITLE, WOOD_D, 8)
    b += path(star_path(40, 40, 26, 11), '#ffd23a', '#b86a00', 4) + path(star_path(w - 40, 40, 26, 11), '#ffd23a', '#b86a00', 4)
    return doc(w, h, b, defs=defs)


def promo(variant):
    w, h = 420, 560
    cols = [('#6a3fd8', '#c06af0'), ('#1a8fd8', '#5ae0c8')][variant]
    defs = grad('pb', [(0, cols[0], 1), (1, cols[1], 1)])
    b = rect(4, 4, w - 8, h - 8, 36, 'url(#pb)', shade(cols[0], 0.5), 8)
    rnd = random.Random(20 + variant)
    for k in range(14):
        x, y = rnd.uniform(40, w - 40), rnd.uniform(150, 420)
        r = rnd.uniform(14, 34)
        c = rnd.choice(['#ff5a7a', '#ffd23a', '#5af08a', '#5ac8ff', '#ffffff'])
        b += path('M%g %g L%g %g L%g %g L%g %g Z' % (x, y - r, x + r, y, x, y + r, x - r, y), c, shade(c, 0.5), 4)
        b += shine(x - r * 0.3, y - r * 0.3, r * 0.2, r * 0.35, -45, 0.6)
    b += text(w / 2, 110, 'Sorvel', 84, '#ffffff', FONT_TITLE, shade(cols[0], 0.4), 10)
    b += rect(90, 450, 240, 70, 35, '#ffb020', '#8a4a00', 6)
    b += text(w / 2, 498, 'Get it now!' if variant == 0 else 'Play free!', 36, '#ffffff', FONT_TITLE, '#8a4a00', 6)
    return doc(w, h, b, defs=defs)


def hand():
    # index finger up; its tip near (0.45, 0.88) of the picture counted from the lower left
    w, h = 80, 100
    skin, ol = '#ffd2b0', '#a8603a'
    b = path('M28 52 L28 16 C28 6 44 6 44 16 L44 48 C46 40 58 40 58 50 C60 44 70 44 70 54 '
             'C72 50 80 52 78 62 L76 76 C74 90 62 98 46 98 C30 98 18 88 16 76 L12 60 '
             'C10 52 20 48 26 56 Z', skin, ol, 4)
    b += path('M44 50 L44 60 M58 52 L58 62', 'none', extra='stroke="%s" stroke-width="2.5" stroke-linecap="round"' % ol)
    b += ellipse(36, 14, 5, 4, '#fff0e4')
    b += rect(20, 86, 44, 10, 4, '#ff8a3a', '#a04a10', 3)
    return doc(w, h, b)


def clock_badge():
    return doc(30, 24, rect(2, 2, 26, 20, 8, '#fff8e0', '#6e3f16', 2.5))


# ------------------------------------------------------------ winter ice frame

def ice_bar(w, h):
    defs = grad('ib', [(0, '#ffffff', 1), (0.5, '#bfe6fa', 1), (1, '#7cc0e6', 1)],
                0, 0, 0 if w > h else 1, 1 if w > h else 0)
    b = rect(2, 2, w - 4, h - 4, min(w, h) / 2 - 2, 'url(#ib)', '#3f7fa8', 3)
    rnd = random.Random(w * 3 + h)
    long = max(w, h)
    for k in range(int(long / 40)):
        t = rnd.uniform(20, long - 20)
        if w > h:
            b += path('M%g 6 l6 7' % t, 'none', extra='stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"')
        else:
            b += path('M6 %g l7 6' % t, 'none', extra='stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"')
    return doc(w, h, b, defs=defs)


def ice_corner(k):
    # 1 upper right, 2 upper left, 3 lower left, 4 lower right
    b = circle(50, 50, 40, '#d6f0ff', '#3f7fa8', 7)
    b += path(star_path(50, 50, 30, 12, 6, -90), '#ffffff', '#7cc0e6', 3)
    sx = {1: 1, 2: -1, 3: -1, 4: 1}[k]
    sy = {1: -1, 2: -1, 3: 1, 4: 1}[k]
    b += shine(50 - 18 * sx, 50 + 18 * sy, 6, 10, 45 * sx * sy, 0.7) if False else shine(34, 32, 7, 11)
    return doc(40, 40, b, '0 0 100 100')


def ice_pin():
    b = path('M20 30 Q50 4 80 30 L70 60 L60 52 L50 94 L40 52 L30 60 Z', '#e6f7ff', '#3f7fa8', 6)
    b += shine(40, 26, 8, 5, -20, 0.8)
    return doc(40, 40, b, '0 0 100 100')


# ------------------------------------------------------------ icon

def app_icon(size=256):
    defs = grad('ic', [(0, '#7fd8ff', 1), (1, '#3fa0e0', 1)]) + items.peach_defs()
    b = rect(6, 6, 244, 244, 52, 'url(#ic)', '#1f5f9a', 8)
    b += '<g transform="translate(18 20) scale(1.4)">%s</g>' % items.orange()
    b += '<g transform="translate(110 14) scale(1.3)">%s</g>' % items.strawberry()
    b += '<g transform="translate(58 88) scale(1.6)">%s</g>' % items.peach()
    return doc(size, size, b, defs=defs)


def pictures():
    P = {}
    # wider than the 540-point design so that wider screens and tablets see no bars
    P['MainMenu.png'] = (screen(640, 960, False), 640, 960)
    P['MainMenu-MuaDong.png'] = (screen(640, 960, True), 640, 960)
    P['MainMenu-ipad.png'] = (screen(640, 960, False), 640, 960)
    P['MaTran.png'] = (board_frame(), 540, 616)
    for winter, suf in ((False, ''), (True, 'MD')):
        P['BangSound%s.png' % suf] = (level_plate(winter),) + LEVEL_PLATE[:2]
        P['BangTarGet%s.png' % suf] = (target_plate(winter),) + TARGET_PLATE[:2]
        P['BangScore%s.png' % suf] = (score_plate(winter),) + SCORE_PLATE[:2]
    # dark enough under the white score: over 5 : 1 at its lightest
    P['scorebar.png'] = (bar(133, 16, '#a8400c', '#7a2a04', '#4a1800', False), 133, 16)
    P['KhungMove.png'] = (move_box(),) + COUNTER_BOX
    cw, ch = CLOCK_BAR
    P['DuongXanh.png'] = (bar(cw, ch, '#a8f07a', '#3fae2a', '#1f6a14'), cw, ch)
    P['ThanhThoiGian2.png'] = (bar(cw, ch, SLATE_D, '#0c1e30', '#081420', False), cw, ch)
    P['ThanhThoiGian1.png'] = (clock_overlay(cw, ch), cw, ch)
    P['NgoiSaoDen.png'] = (star_pic(30, False), 30, 30)
    P['NgoiSaoVang.png'] = (star_pic(30, True), 30, 30)
    P['Pause.png'] = (round_button(44, '#3fa0e0', icon_pause('#1f5080')), 44, 44)
    P['SoundOn.png'] = (round_button(44, '#3fa0e0', icon_sound('#1f5080', True)), 44, 44)
    P['SoundOff.png'] = (round_button(44, '#8a96a4', icon_sound('#4a5664', False)), 44, 44)
    P['EffectTouch.png'] = (touch_glow(), 56, 56)
    P['Nice.png'] = (word(160, 64, 'Nice!', '#c8ff7a', '#3fb82a', 50), 160, 64)
    P['Good.png'] = (word(160, 64, 'Good!', '#a8e8ff', '#2a8ae0', 50), 160, 64)
    P['Great.png'] = (word(170, 64, 'Great!', '#fff27a', '#ff8a1a', 50), 170, 64)
    P['Excellent.png'] = (word(220, 64, 'Excellent!', '#ffb0e0', '#d83aa8', 46), 220, 64)
    P['play.png'] = (round_button(100, GREEN, icon_play(GREEN_D)), 100, 100)
    P['next.png'] = (round_button(100, GREEN, icon_next(GREEN_D)), 100, 100)
    P['home.png'] = (round_button(100, '#3fa0e0', icon_home('#1f5080')), 100, 100)
    P['replay.png'] = (round_button(100, '#ff9a1a', icon_replay('#8a4a00')), 100, 100)
    P['buttonx.png'] = (round_button(50, '#e8402a', icon_x('#7a1a0a')), 50, 50)
    P['Win.png'] = (banner(400, 120, 'You Win!', '#ff9a1a'), 400, 120)
    P['Lose.png'] = (banner(400, 120, 'Try Again', '#7a8aa8'), 400, 120)
    P['CanhCay.png'] = (branch(), 540, 160)
    P['table1.png'] = (score_table(), 200, 140)
    P['ngoisao.png'] = (star_pic(70, True), 70, 70)
    P['TraiDuaNguyen.png'] = (coconut(100, 100), 100, 100)
    P['TraiDuaMD.png'] = (coconut(100, 100, True), 100, 100)
    P['RuotTraiDua.png'] = (coconut_flesh(), 66, 60)
    for d in range(10):
        P['number-%d.png' % d] = (digit(d), 16, 28)
    P['KhungGo.png'] = (shelf(False), 440, 160)
    P['KhungLevelMD.png'] = (shelf(True), 440, 160)
    P['MuiTen.png'] = (arrow(), 60, 60)
    P['comingsoon.png'] = (coming_soon(), 400, 300)
    P['sorvel-1.png'] = (promo(0), 420, 560)
    P['sorvel-2.png'] = (promo(1), 420, 560)
    P['hand.png'] = (hand(), 80, 100)
    P['KhungDongHo.png'] = (clock_badge(), 30, 24)
    # thin enough to stand clear of the board's cells; the pins land on the
    # clock bar's line and the score plate, so they are small studs
    P['Thanh1.png'] = (ice_bar(515, 20), 515, 20)
    P['Thanh2.png'] = (ice_bar(20, 515), 20, 515)
    for k in range(1, 5):
        P['%d.png' % k] = (ice_corner(k), 26, 26)
    P['Chot1.png'] = (ice_pin(), 14, 14)
    return P
