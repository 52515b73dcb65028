"""Small helpers for drawing pictures as SVG and rendering them with rsvg-convert."""
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

OUTLINE = 5  # outline width in the 100-unit item box: ~3.4 px at 68 px


def rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in c)


def shade(h, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    r = rgb(h)
    if f <= 1:
        return hexc([v * f for v in r])
    t = f - 1
    return hexc([v + (255 - v) * t for v in r])


def doc(w, h, body, vb=None, defs=''):
    """A picture of w x h; a drawing made in another box (vb) is stretched to fill it."""
    vb = vb or '0 0 %g %g' % (w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="%s" preserveAspectRatio="none"><defs>%s</defs>%s</svg>'
            % (w, h, vb, defs, body))


def grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = ''.join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>'
                % (o, c, a) for o, c, a in stops)
    return ('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s'
            '</linearGradient>' % (gid, x1, y1, x2, y2, s))


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = ''.join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>'
                % (o, c, a) for o, c, a in stops)
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return ('<radialGradient id="%s" cx="%g" cy="%g" r="%g" fx="%g" fy="%g">%s'
            '</radialGradient>' % (gid, cx, cy, r, fx, fy, s))


def shape(tag, fill, stroke=None, sw=OUTLINE, extra='', **attrs):
    a = ' '.join('%s="%s"' % (k.replace('_', '-'), v) for k, v in attrs.items())
    st = ''
    if stroke:
        st = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
    return '<%s %s fill="%s"%s %s/>' % (tag, a, fill, st, extra)


def path(d, fill, stroke=None, sw=OUTLINE, extra=''):
    return shape('path', fill, stroke, sw, extra, d=d)


def circle(cx, cy, r, fill, stroke=None, sw=OUTLINE, extra=''):
    return shape('circle', fill, stroke, sw, extra, cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=OUTLINE, extra=''):
    return shape('ellipse', fill, stroke, sw, extra, cx=cx, cy=cy, rx=rx, ry=ry)


def rect(x, y, w, h, rx, fill, stroke=None, sw=OUTLINE, extra=''):
    return shape('rect', fill, stroke, sw, extra, x=x, y=y, width=w, height=h, rx=rx)


def shine(cx, cy, rx, ry, rot=-30, op=0.45):
    """The soft highlight every rounded thing gets, upper left."""
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" '
            'fill-opacity="%g" transform="rotate(%g %g %g)"/>' % (cx, cy, rx, ry, op, rot, cx, cy))


def text(x, y, s, size, fill, family='Leckerli One', stroke=None, sw=0,
         anchor='middle', weight='normal', extra=''):
    st = ''
    if stroke:
        st = (' stroke="%s" stroke-width="%g" stroke-linejoin="round" '
              'paint-order="stroke"' % (stroke, sw))
    s = s.replace('&', '&amp;').replace('<', '&lt;')
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" '
            'text-anchor="%s" fill="%s"%s %s>%s</text>'
            % (x, y, family, size, weight, anchor, fill, st, extra, s))


def render_all(jobs, workers=None):
    """jobs: list of (svg_text, png_path, width, height)."""
    def one(job):
        svg, out, w, h = job
        os.makedirs(os.path.dirname(out), exist_ok=True)
        src = out[:-4] + '.svg'
        with open(src, 'w') as f:
            f.write(svg)
        subprocess.run(['rsvg-convert', '-w', str(w), '-h', str(h), '-o', out, src],
                       check=True)
    with ThreadPoolExecutor(workers or os.cpu_count()) as ex:
        list(ex.map(one, jobs))
