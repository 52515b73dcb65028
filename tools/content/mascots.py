"""The owl on the score plate, the rabbit on the title and panels, the maker's logo."""
from skel import Skeleton, key
from svg import (circle, ellipse, path, rect, shine, shade, grad, doc, text)

E, EO, EI, EIO = None, 'easeOut', 'easeIn', 'easeInOut'


def K(t, c=None, **v):
    return key(t, c, **v)


def eye(kind, w=20):
    """An eye picture in a 100 box: open, star, closed, worry, happy, sad."""
    if kind == 'open':
        b = circle(50, 50, 44, '#ffffff', '#3a2410', 7) + circle(56, 54, 24, '#2a1a0a') + circle(64, 42, 8, '#ffffff')
    elif kind == 'star':
        from ui import star_path
        b = path(star_path(50, 54, 48, 20), '#ffd23a', '#b86a00', 7)
    elif kind == 'closed':
        b = path('M10 56 Q50 86 90 56', 'none', extra='stroke="#3a2410" stroke-width="12" stroke-linecap="round"')
    elif kind == 'worry':
        b = (circle(50, 56, 38, '#ffffff', '#3a2410', 7) + circle(50, 62, 12, '#2a1a0a') +
             path('M8 14 L92 30', 'none', extra='stroke="#3a2410" stroke-width="10" stroke-linecap="round"'))
    elif kind == 'happy':
        b = path('M10 66 Q50 16 90 66', 'none', extra='stroke="#3a2410" stroke-width="13" stroke-linecap="round"')
    else:  # sad
        b = (path('M12 40 Q50 70 88 40', 'none', extra='stroke="#3a2410" stroke-width="12" stroke-linecap="round"') +
             path('M14 18 L86 6', 'none', extra='stroke="#3a2410" stroke-width="9" stroke-linecap="round"'))
    return doc(w, w, b, '0 0 100 100')


def drop(w=10, h=14):
    return doc(w, h, path('M50 4 C70 40 92 60 92 76 C92 96 8 96 8 76 C8 60 30 40 50 4 Z',
                          '#8fd8ff', '#2a7ab0', 8) + shine(38, 66, 8, 14, 0, 0.8), '0 0 100 100')


# ---------------------------------------------------------------- owl

OWL = '#9a6a3a'


def owl_body():
    c = OWL
    b = path('M14 40 L10 8 L34 24 Q50 18 66 24 L90 8 L86 40 Z', shade(c, 0.85), shade(c, 0.5), 5)
    b += ellipse(50, 60, 40, 38, c, shade(c, 0.5), 5)
    b += ellipse(50, 72, 26, 24, '#f2d8a8')
    for x, y in [(40, 66), (50, 74), (60, 66), (45, 82), (55, 82)]:
        b += path('M%g %g q5 5 10 0' % (x - 5, y), 'none', extra='stroke="#c8a070" stroke-width="2.5" stroke-linecap="round"')
    b += ellipse(36, 46, 16, 15, '#f8e8c8') + ellipse(64, 46, 16, 15, '#f8e8c8')
    b += path('M44 54 L56 54 L50 66 Z', '#ffb020', '#a05a00', 3)
    b += ellipse(38, 97, 9, 4, '#ffb020', '#a05a00', 3) + ellipse(62, 97, 9, 4, '#ffb020', '#a05a00', 3)
    b += shine(28, 40, 6, 10, -30, 0.3)
    return doc(64, 64, b, '0 0 100 100')


def owl_wing(flip):
    c = shade(OWL, 0.8)
    d = 'M50 4 C84 20 86 70 56 96 C40 80 30 40 50 4 Z'
    if flip:
        d = 'M50 4 C16 20 14 70 44 96 C60 80 70 40 50 4 Z'
    return doc(18, 30, path(d, c, shade(OWL, 0.45), 7), '0 0 100 100')


def perch():
    # the twig the owl stands on, above the score plate's star marks
    b = path('M4 52 C30 40 70 40 96 50 L96 62 C70 54 30 54 4 64 Z', '#8a5a2e', '#4a2e12', 6)
    b += ellipse(86, 40, 10, 5, '#4cb845', '#24661e', 3, 'transform="rotate(-25 86 40)"')
    return doc(64, 10, b, '0 30 100 40')


def owl():
    s = Skeleton('spines/ConCu')
    s.bone('perch', y=-1)
    s.bone('body', y=32)
    s.bone('wingL', 'body', x=-26, y=2)
    s.bone('wingR', 'body', x=26, y=2)
    s.bone('eyeL', 'body', x=-9, y=7)
    s.bone('eyeR', 'body', x=9, y=7)
    s.bone('sweat', 'body', x=24, y=20)
    s.slot('perch', 'perch', 'perch')
    s.slot('wingL', 'wingL', 'wing')
    s.slot('wingR', 'wingR', 'wing')
    s.slot('body', 'body', 'body')
    s.slot('eyeL', 'eyeL', 'open')
    s.slot('eyeR', 'eyeR', 'open')
    s.slot('sweat', 'sweat')
    s.attach('perch', 'perch', perch(), 64, 10)
    s.attach('body', 'body', owl_body(), 64, 64)
    s.attach('wingL', 'wing', owl_wing(False), 18, 30, y=-10)
    s.attach('wingR', 'wing', owl_wing(True), 18, 30, y=-10)
    for k in ('open', 'star', 'closed', 'worry'):
        s.attach('eyeL', k, eye(k, 14), 14, 14)
        s.attach('eyeR', k, eye(k, 14), 14, 14)
    s.attach('sweat', 'drop', drop(), 8, 11)

    def eyes(*ks):
        return {'eyeL': {'attachment': [K(t, name=n) for t, n in ks]},
                'eyeR': {'attachment': [K(t, name=n) for t, n in ks]}}

    s.anim('Normal', {
        'body': {'scale': [K(0, EIO, x=1, y=1), K(1, EIO, x=1.03, y=0.97), K(2, None, x=1, y=1)]},
        'wingL': {'rotate': [K(0, EIO, angle=0), K(1, EIO, angle=-8), K(2, None, angle=0)]},
        'wingR': {'rotate': [K(0, EIO, angle=0), K(1, EIO, angle=8), K(2, None, angle=0)]},
    }, dict(eyes((0, 'open'), (1.7, 'closed'), (1.85, 'open')), sweat={'attachment': [K(0, name=None)]}), 2.0)
    hop = [K(0, EO, x=0, y=0), K(0.25, EI, x=0, y=14), K(0.5, EO, x=0, y=0), K(0.75, EI, x=0, y=10),
           K(1.0, None, x=0, y=0)]
    flap = lambda sgn: [K(t, EIO, angle=sgn * a) for t, a in
                        [(0, 0), (0.12, 70), (0.25, 20), (0.37, 70), (0.5, 20), (0.62, 70), (0.75, 20), (1.0, 0)]]
    s.anim('QuaSao', {
        'body': {'translate': hop,
                 'scale': [K(0, None, x=1, y=1), K(0.5, EO, x=1.12, y=0.88), K(0.6, None, x=1, y=1), K(1.0, EO, x=1.1, y=0.9),
                           K(1.1, None, x=1, y=1)]},
        'wingL': {'rotate': flap(-1)}, 'wingR': {'rotate': flap(1)},
    }, dict(eyes((0, 'star'), (1.3, 'open')), sweat={'attachment': [K(0, name=None)]}), 1.3)
    s.anim('Normal2', {
        'body': {'rotate': [K(0, EIO, angle=0), K(0.3, EIO, angle=8), K(0.9, EIO, angle=-8), K(1.2, None, angle=0)]},
        'eyeL': {'translate': [K(0, EIO, x=0, y=0), K(0.3, EIO, x=-3, y=1), K(0.9, EIO, x=3, y=1), K(1.2, None, x=0, y=0)]},
        'eyeR': {'translate': [K(0, EIO, x=0, y=0), K(0.3, EIO, x=-3, y=1), K(0.9, EIO, x=3, y=1), K(1.2, None, x=0, y=0)]},
        'wingR': {'rotate': [K(0, EO, angle=0), K(0.2, None, angle=110), K(1.0, EI, angle=110), K(1.2, None, angle=0)]},
    }, dict(eyes((0, 'open')), sweat={'attachment': [K(0, name=None)]}), 1.2)
    s.anim('TimeEnd', {
        'body': {'rotate': [K(t, None, angle=a) for t, a in [(0, 0), (0.1, 4), (0.2, -4), (0.3, 4), (0.4, 0), (0.8, 0)]]},
        'sweat': {'translate': [K(0, EI, x=0, y=0), K(0.8, None, x=2, y=-18)]},
        'wingL': {'rotate': [K(0, EIO, angle=0), K(0.4, EIO, angle=-40), K(0.8, None, angle=0)]},
        'wingR': {'rotate': [K(0, EIO, angle=0), K(0.4, EIO, angle=40), K(0.8, None, angle=0)]},
    }, dict(eyes((0, 'worry')), sweat={'attachment': [K(0, name='drop')],
                                        'color': [K(0, None, color='ffffffff'), K(0.6, EI, color='ffffffff'),
                                                  K(0.8, None, color='ffffff00')]}), 0.8)
    return s


# ---------------------------------------------------------------- rabbit

FUR, FUR_D = '#f4f0ec', '#8a7a70'
PINK = '#ffb0c0'


def rabbit_body():
    b = ellipse(50, 50, 38, 44, FUR, FUR_D, 4)
    b += ellipse(50, 58, 24, 28, '#ffffff')
    b += path('M16 66 Q50 80 84 66 L86 80 Q50 96 14 80 Z', '#4a9ae0', '#1f5080', 3)  # blue shorts
    b += ellipse(30, 94, 18, 7, FUR, FUR_D, 4) + ellipse(70, 94, 18, 7, FUR, FUR_D, 4)
    return doc(70, 80, b, '0 0 100 100')


def rabbit_head():
    b = ellipse(50, 54, 46, 40, FUR, FUR_D, 3.5)
    b += ellipse(24, 66, 8, 5, PINK, extra='fill-opacity="0.8"') + ellipse(76, 66, 8, 5, PINK, extra='fill-opacity="0.8"')
    b += ellipse(50, 64, 6, 4.5, '#ff7a9a', '#a04050', 2)
    b += shine(30, 34, 8, 12, -30, 0.5)
    return doc(86, 72, b, '0 0 100 100')


def rabbit_ear():
    b = ellipse(50, 50, 36, 46, FUR, FUR_D, 5) + ellipse(50, 54, 18, 34, PINK)
    return doc(24, 64, b, '0 0 100 100')


def rabbit_arm():
    return doc(16, 34, ellipse(50, 50, 40, 46, FUR, FUR_D, 8), '0 0 100 100')


def rabbit_eyes(kind):
    e = eye(kind, 100)
    inner = e[e.index('</defs>') + 7:-6]
    b = '<g transform="translate(0 0) scale(0.42)">%s</g><g transform="translate(58 0) scale(0.42)">%s</g>' % (inner, inner)
    return doc(46, 20, b, '0 0 100 42')


def rabbit_mouth(kind):
    if kind == 'smile':
        b = path('M20 20 Q35 50 50 24 Q65 50 80 20', 'none', extra='stroke="#6a3a2a" stroke-width="8" stroke-linecap="round"')
    elif kind == 'open':
        b = path('M18 16 Q50 20 82 16 Q78 64 50 64 Q22 64 18 16 Z', '#c8304a', '#6a3a2a', 7)
        b += ellipse(50, 50, 16, 8, '#ff8aa0')
    else:
        b = path('M22 52 Q50 14 78 52', 'none', extra='stroke="#6a3a2a" stroke-width="8" stroke-linecap="round"')
    return doc(24, 16, b, '0 0 100 66')


def rabbit():
    s = Skeleton('spines/ConTho')
    s.bone('body', y=0)
    s.bone('armL', 'body', x=-26, y=56)
    s.bone('armR', 'body', x=26, y=56)
    s.bone('head', 'body', y=80)
    s.bone('earL', 'head', x=-18, y=54, rotation=12)
    s.bone('earR', 'head', x=18, y=54, rotation=-12)
    s.bone('tear', 'head', x=-22, y=22)
    for n in ('earL', 'earR', 'armL', 'armR', 'body', 'head', 'eyes', 'mouth', 'tear'):
        bone = {'eyes': 'head', 'mouth': 'head'}.get(n, n)
        setup = {'earL': 'ear', 'earR': 'ear', 'armL': 'arm', 'armR': 'arm', 'body': 'body', 'head': 'head',
                 'eyes': 'open', 'mouth': 'smile', 'tear': None}[n]
        s.slot(n, bone, setup)
    s.attach('body', 'body', rabbit_body(), 70, 80, y=40)
    s.attach('head', 'head', rabbit_head(), 86, 72, y=30)
    s.attach('earL', 'ear', rabbit_ear(), 24, 64, y=28)
    s.attach('earR', 'ear', rabbit_ear(), 24, 64, y=28)
    s.attach('armL', 'arm', rabbit_arm(), 16, 34, y=-14)
    s.attach('armR', 'arm', rabbit_arm(), 16, 34, y=-14)
    for k in ('open', 'happy', 'sad', 'closed'):
        s.attach('eyes', k, rabbit_eyes(k), 46, 20, y=38)
    for k in ('smile', 'open', 'sad'):
        s.attach('mouth', k, rabbit_mouth(k), 24, 16, y=14)
    s.attach('tear', 'drop', drop(), 9, 13)

    def face(eyes, mouth, tear=None):
        return {'eyes': {'attachment': [K(t, name=n) for t, n in eyes]},
                'mouth': {'attachment': [K(0, name=mouth)]},
                'tear': {'attachment': [K(0, name=tear)]}}

    s.anim('Pause', {
        'body': {'scale': [K(0, EIO, x=1, y=1), K(1, EIO, x=1.02, y=0.97), K(2, None, x=1, y=1)]},
        'head': {'rotate': [K(0, EIO, angle=0), K(1, EIO, angle=4), K(2, None, angle=0)]},
        'earL': {'rotate': [K(0, EIO, angle=0), K(0.5, EIO, angle=8), K(1, EIO, angle=0), K(2, None, angle=0)]},
        'earR': {'rotate': [K(0, EIO, angle=0), K(1.2, EIO, angle=-10), K(1.6, EIO, angle=0), K(2, None, angle=0)]},
        'armL': {'rotate': [K(0, None, angle=0)]}, 'armR': {'rotate': [K(0, None, angle=0)]},
    }, face([(0, 'open'), (1.6, 'closed'), (1.75, 'open')], 'smile'), 2.0)
    jump = [K(0, EO, x=0, y=0), K(0.35, EI, x=0, y=40), K(0.7, None, x=0, y=0), K(1.0, None, x=0, y=0)]
    s.anim('Win', {
        'body': {'translate': jump,
                 'scale': [K(0, EO, x=1.08, y=0.9), K(0.15, None, x=0.96, y=1.06), K(0.7, EO, x=1.1, y=0.88),
                           K(0.85, EIO, x=1, y=1), K(1.0, None, x=1.08, y=0.9)]},
        'armL': {'rotate': [K(0, EO, angle=-150), K(0.35, EIO, angle=-120), K(0.7, None, angle=-150), K(1.0, None, angle=-150)]},
        'armR': {'rotate': [K(0, EO, angle=150), K(0.35, EIO, angle=120), K(0.7, None, angle=150), K(1.0, None, angle=150)]},
        'earL': {'rotate': [K(0, EO, angle=0), K(0.35, EIO, angle=-14), K(0.7, None, angle=10), K(1.0, None, angle=0)]},
        'earR': {'rotate': [K(0, EO, angle=0), K(0.35, EIO, angle=14), K(0.7, None, angle=-10), K(1.0, None, angle=0)]},
        'head': {'rotate': [K(0, None, angle=0)]},
    }, face([(0, 'happy')], 'open'), 1.0)
    s.anim('Lose', {
        'head': {'rotate': [K(0, EIO, angle=-6), K(1.2, EIO, angle=-12), K(2.4, None, angle=-6)],
                 'translate': [K(0, None, x=0, y=-6)]},
        'earL': {'rotate': [K(0, EIO, angle=60), K(1.2, EIO, angle=66), K(2.4, None, angle=60)]},
        'earR': {'rotate': [K(0, EIO, angle=-60), K(1.2, EIO, angle=-66), K(2.4, None, angle=-60)]},
        'armL': {'rotate': [K(0, None, angle=-10)]}, 'armR': {'rotate': [K(0, None, angle=10)]},
        'body': {'scale': [K(0, EIO, x=1, y=0.97), K(1.2, EIO, x=1.02, y=0.95), K(2.4, None, x=1, y=0.97)]},
        'tear': {'translate': [K(0, EI, x=0, y=0), K(1.2, None, x=0, y=-26), K(2.4, None, x=0, y=-26)]},
    }, dict(face([(0, 'sad')], 'sad', 'drop'),
            tear={'attachment': [K(0, name='drop')],
                  'color': [K(0, None, color='ffffffff'), K(1.0, EI, color='ffffffff'), K(1.2, None, color='ffffff00')]}), 2.4)
    return s


# ---------------------------------------------------------------- logo

def logo_mark():
    defs = grad('lm', [(0, '#ffd25a', 1), (1, '#ff8a1a', 1)])
    b = circle(50, 50, 46, 'url(#lm)', '#a04a00', 4)
    b += circle(34, 44, 12, '#e8402a', '#7a1a0a', 3) + circle(62, 40, 12, '#58c23a', '#2c6e1a', 3)
    b += circle(50, 64, 13, '#ffd93b', '#a07a00', 3)
    b += shine(32, 26, 10, 16, -30, 0.45)
    return doc(240, 240, b, '0 0 100 100', defs)


def logo_word():
    b = text(220, 88, 'tolmar', 92, '#3a2a1a', 'League Spartan', weight='bold')
    return doc(440, 112, b)
