"""Particle emitter files and the two particle pictures they use."""
import os

from svg import doc, rgrad, path, render_all
from ui import star_path


def _v(x):
    if isinstance(x, bool):
        return '<true/>' if x else '<false/>'
    if isinstance(x, int):
        return '<integer>%d</integer>' % x
    if isinstance(x, float):
        return '<real>%g</real>' % x
    if isinstance(x, str):
        return '<string>%s</string>' % x
    return '<dict>%s</dict>' % ''.join('<key>%s</key>%s' % (k, _v(v)) for k, v in x.items())


def rgba(r, g, b, a=1.0):
    return {'r': float(r), 'g': float(g), 'b': float(b), 'a': float(a)}


def point(x, y):
    return {'x': float(x), 'y': float(y)}


EMITTERS = {
    # golden sparkles that fly from the peach and hourglass to the clock bar
    'power_up': dict(texture='particles/spark.png', capacity=200, duration=-1.0, rate=90.0, burst=20,
                     life=0.8, lifeVariance=0.25, startSize=30.0, startSizeVariance=8.0, endSize=4.0,
                     startColor=rgba(1, 0.95, 0.5, 1), endColor=rgba(1, 0.55, 0.1, 0),
                     speed=50.0, speedVariance=20.0, angle=90.0, angleVariance=180.0,
                     tangentialAcceleration=120.0, positionVariance=point(12, 12), additive=True,
                     positionType='free'),
    # a burst of stars when a star is earned
    'saono3': dict(texture='particles/star.png', capacity=40, duration=0.0, rate=0.0, burst=28,
                   life=0.9, lifeVariance=0.25, startSize=24.0, startSizeVariance=8.0, endSize=6.0,
                   startColor=rgba(1, 0.95, 0.45, 1), startColorVariance=rgba(0, 0.05, 0.2, 0),
                   endColor=rgba(1, 0.6, 0.1, 0), speed=170.0, speedVariance=60.0, angle=90.0,
                   angleVariance=180.0, gravity=point(0, -260), startSpin=0.0, endSpin=300.0,
                   endSpinVariance=120.0, additive=False, positionType='free'),
    # the trail on the clock bar's tip while extra time pours in
    'rocket': dict(texture='particles/spark.png', capacity=120, duration=-1.0, rate=70.0,
                   life=0.55, lifeVariance=0.15, startSize=22.0, startSizeVariance=6.0, endSize=3.0,
                   startColor=rgba(0.8, 1, 0.5, 1), endColor=rgba(1, 0.9, 0.2, 0),
                   speed=60.0, speedVariance=25.0, angle=180.0, angleVariance=35.0,
                   gravity=point(0, 40), positionVariance=point(3, 8), additive=True, positionType='free'),
}


def write(out):
    d = os.path.join(out, 'particles')
    os.makedirs(d, exist_ok=True)
    spark = doc(32, 32, '<circle cx="50" cy="50" r="50" fill="url(#g)"/>', '0 0 100 100',
                rgrad('g', [(0, '#ffffff', 1), (0.35, '#ffffff', 0.85), (1, '#ffffff', 0)]))
    star = doc(32, 32, path(star_path(50, 54, 48, 21), '#ffffff', '#d8d8d8', 4), '0 0 100 100')
    render_all([(spark, os.path.join(d, 'spark.png'), 32, 32), (star, os.path.join(d, 'star.png'), 32, 32)])
    for f in ('spark.svg', 'star.svg'):
        os.remove(os.path.join(d, f))
    for name, e in EMITTERS.items():
        body = ''.join('    <key>%s</key>%s\n' % (k, _v(v)) for k, v in e.items())
        with open(os.path.join(d, name + '.plist'), 'w') as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n%s</dict>\n</plist>\n' % body)
