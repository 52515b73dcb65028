"""Copies the open fonts under the names the game uses and draws the bitmap font."""
import os
import shutil
import sys

from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

# name the game loads -> (font file from a Debian package, its copyright file)
FONTS = {
    'Marker Felt.ttf': ('/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf',
                        '/usr/share/doc/fonts-comic-neue/copyright', 'Comic Neue Bold'),
    'Abduction.ttf': ('/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf',
                      '/usr/share/doc/fonts-leckerli-one/copyright', 'Leckerli One'),
}
# The labels' font, narrowed and with a set space: the start panel's tips
# leave runs of eight spaces where item icons stand at fixed offsets from the
# tip's centre, and at these metrics every gap falls round its icon.
LABEL_FONT = 'Marker Felt.ttf'
LABEL_NARROWING = 0.82
LABEL_SPACE_EM = 0.34
LABEL_FAMILY = 'Comic Neue Fitted'

BITMAP_SOURCE = ('/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf',
                 '/usr/share/doc/fonts-league-spartan/copyright', 'League Spartan Bold')


def copy_fonts(out):
    d = os.path.join(out, 'fonts')
    lic = os.path.join(d, 'LICENSES')
    os.makedirs(lic, exist_ok=True)
    notes = ['Fonts shipped with the game, all under the SIL Open Font License 1.1.',
             'Each file is the font named beside it, from its Debian package, under the',
             'file name the game loads (FreeType reads OpenType outlines whatever the',
             'extension says); the one marked narrowed is a modified version.', '']
    for name, (src, cp, family) in sorted(FONTS.items()):
        if name == LABEL_FONT:
            fit_label_font(src, os.path.join(d, name))
            notes.append('%-18s %s: %s (%s) narrowed to %d %%, its space %.2f em'
                         % (name, LABEL_FAMILY, family, os.path.basename(src), LABEL_NARROWING * 100, LABEL_SPACE_EM))
        else:
            shutil.copyfile(src, os.path.join(d, name))
            notes.append('%-18s %s (%s)' % (name, family, os.path.basename(src)))
        shutil.copyfile(cp, os.path.join(lic, family.replace(' ', '') + '.txt'))
    src, cp, family = BITMAP_SOURCE
    shutil.copyfile(cp, os.path.join(lic, family.split()[0] + family.split()[1] + '.txt'))
    notes.append('%-18s drawn from %s (%s)' % ('futura-48.fnt', family, os.path.basename(src)))
    with open(os.path.join(lic, 'README.txt'), 'w') as f:
        f.write('\n'.join(notes) + '\n')


def fit_label_font(src, dst):
    """Writes the font narrowed (outlines and advances) with the space's advance set."""
    font = TTFont(src, recalcTimestamp=False)
    strings = font['CFF '].cff.topDictIndex[0].CharStrings
    glyphs = font.getGlyphSet()
    metrics = font['hmtx']
    for name in list(strings.keys()):
        advance, bearing = metrics[name]
        pen = T2CharStringPen(round(advance * LABEL_NARROWING), glyphs)
        glyphs[name].draw(TransformPen(pen, (LABEL_NARROWING, 0, 0, 1, 0, 0)))
        old = strings[name]
        strings[name] = pen.getCharString(private=old.private, globalSubrs=old.globalSubrs)
        metrics[name] = (round(advance * LABEL_NARROWING), round(bearing * LABEL_NARROWING))
    metrics[font.getBestCmap()[32]] = (round(LABEL_SPACE_EM * font['head'].unitsPerEm), 0)
    # a modified version goes by a name of its own
    for record in font['name'].names:
        if record.nameID in (1, 3, 4, 6, 16, 21):
            text = record.toUnicode().replace('Comic Neue', LABEL_FAMILY).replace('ComicNeue', LABEL_FAMILY.replace(' ', ''))
            record.string = text
    font.save(dst)


def bitmap_font(out, size=48, stroke=3, name='futura-48'):
    font = ImageFont.truetype(BITMAP_SOURCE[0], size)
    chars = [chr(c) for c in range(32, 127)]
    ascent, descent = font.getmetrics()
    line = ascent + descent + 2 * stroke
    glyphs = []
    for ch in chars:
        x0, y0, x1, y1 = font.getbbox(ch, stroke_width=stroke)  # from the left of the ascender line
        adv = int(round(font.getlength(ch))) + stroke
        if x1 <= x0 or ch == ' ':
            glyphs.append((ch, None, 0, 0, 0, 0, adv))
            continue
        glyphs.append((ch, (x0, y0, x1, y1), x1 - x0, y1 - y0, x0, y0, adv))
    # shelf-pack the glyphs on a 512-wide page
    W, pad = 512, 2
    x = y = shelf = 0
    pos = {}
    for ch, box, w, h, *_ in glyphs:
        if box is None:
            continue
        if x + w > W:
            x, y, shelf = 0, y + shelf + pad, 0
        pos[ch] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    H = 1
    while H < y + shelf:
        H *= 2
    page = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    draw = ImageDraw.Draw(page)
    for ch, box, w, h, ox, oy, adv in glyphs:
        if box is None:
            continue
        px, py = pos[ch]
        # white face with a warm dark rim, so it reads over fruit and sky alike
        draw.text((px - ox, py - oy), ch, font=font, fill=(255, 255, 255, 255),
                  stroke_width=stroke, stroke_fill=(122, 52, 0, 255))
    d = os.path.join(out, 'fonts')
    os.makedirs(d, exist_ok=True)
    page.save(os.path.join(d, name + '.png'), optimize=True)
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=%d,%d outline=%d' % (name, size, pad, pad, stroke),
             'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0' % (line, ascent + stroke, W, H),
             'page id=0 file="%s.png"' % name,
             'chars count=%d' % len(glyphs)]
    for ch, box, w, h, ox, oy, adv in glyphs:
        px, py = pos.get(ch, (0, 0))
        # offsets count from the pen at the top of the line, rim included
        lines.append('char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15'
                     % (ord(ch), px, py, w, h, ox + stroke, oy + stroke, adv))
    with open(os.path.join(d, name + '.fnt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    copy_fonts(sys.argv[1])
    bitmap_font(sys.argv[1])
