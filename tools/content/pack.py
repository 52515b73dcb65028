"""Sprite sheet packer: trims frames, packs them into one texture and writes
the texture PNG and its XML property list."""
import os
from PIL import Image

# Each frame is framed by copies of its own edge pixels, so a sprite drawn
# far larger than its sheet size filters its own colours at its edges, never
# a neighbour's or the transparent gap's; a transparent gap still parts the
# copies.
EDGE = 2
PAD = 2


def extrude(crop):
    """The picture with its outermost rows and columns repeated EDGE times around it."""
    w, h = crop.size
    out = Image.new('RGBA', (w + 2 * EDGE, h + 2 * EDGE), (0, 0, 0, 0))
    out.paste(crop, (EDGE, EDGE))
    for k in range(EDGE):
        out.paste(crop.crop((0, 0, w, 1)), (EDGE, k))
        out.paste(crop.crop((0, h - 1, w, h)), (EDGE, EDGE + h + k))
    left = out.crop((EDGE, 0, EDGE + 1, h + 2 * EDGE))
    right = out.crop((EDGE + w - 1, 0, EDGE + w, h + 2 * EDGE))
    for k in range(EDGE):
        out.paste(left, (k, 0))
        out.paste(right, (EDGE + w + k, 0))
    return out


def trim_box(im):
    """Opaque bounding box, widened by a pixel where needed so that the
    trimmed centre sits a whole number of pixels from the untrimmed one."""
    W, H = im.size
    box = im.getchannel('A').getbbox() or (0, 0, 1, 1)
    x0, y0, x1, y1 = box
    if (x1 - x0 - W) % 2:
        if x1 < W:
            x1 += 1
        else:
            x0 -= 1
    if (y1 - y0 - H) % 2:
        if y1 < H:
            y1 += 1
        else:
            y0 -= 1
    return x0, y0, x1, y1


def _pack(sizes, width):
    """Shelf packing, tallest first; returns the slots' positions and the used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    pos = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i]
        if x + w > width and x > 0:
            y += shelf + PAD
            x = shelf = 0
        pos[i] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    return pos, y + shelf


def pack(frames, texture_path, plist_path):
    """frames: list of (frame name, picture path)."""
    pieces = []
    for name, src in frames:
        im = Image.open(src).convert('RGBA')
        box = trim_box(im)
        pieces.append((name, im.size, box, im.crop(box)))
    sizes = [(w + 2 * EDGE, h + 2 * EDGE) for w, h in (p[3].size for p in pieces)]
    area = sum((w + PAD) * (h + PAD) for w, h in sizes)
    widest = max(w for w, _ in sizes)
    best = None
    for width in sorted({max(widest, int(area ** 0.5 * f)) for f in (0.8, 0.9, 1.0, 1.1, 1.2, 1.35, 1.5, 2.0)}):
        pos, height = _pack(sizes, width)
        used = max(x + w for (x, _), (w, _h) in zip(pos, sizes))
        # squarish textures: the longest side first (GPUs cap it), then the area
        score = (max(used, height), used * height)
        if best is None or score < best[0]:
            best = (score, pos, used, height)
    _, pos, tw, th = best
    sheet = Image.new('RGBA', (tw, th), (0, 0, 0, 0))
    entries = []
    for (name, (W, H), (x0, y0, x1, y1), crop), (x, y) in zip(pieces, pos):
        sheet.paste(extrude(crop), (x, y))
        x, y = x + EDGE, y + EDGE
        w, h = crop.size
        ox = (x0 + w / 2.0) - W / 2.0
        oy = H / 2.0 - (y0 + h / 2.0)
        entries.append((name, (x, y, w, h), (int(ox), int(oy)), (W, H), (x0, y0, w, h)))
    os.makedirs(os.path.dirname(texture_path) or '.', exist_ok=True)
    sheet.save(texture_path, optimize=True)
    write_plist(plist_path, os.path.basename(texture_path), (tw, th), entries)
    return entries


def write_plist(path, texture_name, size, entries):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name, (x, y, w, h), (ox, oy), (W, H), (sx, sy, sw, sh) in sorted(entries):
        out += ['        <key>%s</key>' % name, '        <dict>',
                '            <key>frame</key>', '            <string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key>', '            <string>{%d,%d}</string>' % (ox, oy),
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>',
                '            <string>{{%d,%d},{%d,%d}}</string>' % (sx, sy, sw, sh),
                '            <key>sourceSize</key>', '            <string>{%d,%d}</string>' % (W, H),
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>size</key>', '        <string>{%d,%d}</string>' % size,
            '        <key>textureFileName</key>', '        <string>%s</string>' % texture_name,
            '    </dict>', '</dict>', '</plist>', '']
    with open(path, 'w') as f:
        f.write('\n'.join(out))
