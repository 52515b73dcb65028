"""Builds skeleton files (.json + .atlas + page .png) in the engine's format."""
import json
import os
import tempfile

from PIL import Image

import pack
from svg import render_all


def key(t, curve=None, **v):
    k = {'time': round(t, 4)}
    k.update({a: (round(b, 3) if isinstance(b, float) else b) for a, b in v.items()})
    if curve:
        k['curve'] = curve
    return k


class Skeleton:
    def __init__(self, stem):
        self.stem = stem  # e.g. spines/item/Bom
        self.bones = [{'name': 'root'}]
        self.slots = []
        self.attachments = []
        self.pictures = {}  # region -> (svg, pixel w, pixel h)
        self.animations = {}

    def bone(self, name, parent='root', **kw):
        b = {'name': name, 'parent': parent}
        b.update(kw)
        self.bones.append(b)
        return name

    def slot(self, name, bone, attachment=None, color=None):
        s = {'name': name, 'bone': bone, 'attachment': attachment}
        if color:
            s['color'] = color
        self.slots.append(s)
        return name

    def attach(self, slot, name, svg, w, h, density=1.0, **kw):
        """A picture of w x h points drawn at 'density' pixels per point."""
        region = '%s-%s' % (slot, name)
        self.pictures[region] = (svg, int(round(w * density)), int(round(h * density)))
        a = {'slot': slot, 'name': name, 'region': region, 'width': w, 'height': h}
        a.update(kw)
        self.attachments.append(a)

    def anim(self, name, bones=None, slots=None, duration=None):
        a = {}
        if duration is not None:
            a['duration'] = duration
        if bones:
            a['bones'] = bones
        if slots:
            a['slots'] = slots
        self.animations[name] = a

    def write(self, root):
        base = os.path.join(root, self.stem)
        os.makedirs(os.path.dirname(base), exist_ok=True)
        page = os.path.basename(self.stem) + '.png'
        with tempfile.TemporaryDirectory() as tmp:
            jobs = [(svg, os.path.join(tmp, r + '.png'), w, h) for r, (svg, w, h) in self.pictures.items()]
            render_all(jobs)
            frames = [(r, os.path.join(tmp, r + '.png')) for r in self.pictures]
            entries = pack.pack(frames, base + '.png', os.path.join(tmp, 'unused.plist'))
        tw, th = Image.open(base + '.png').size
        lines = ['# %s.atlas' % self.stem, 'page %s %d %d' % (page, tw, th)]
        for name, (x, y, w, h), _off, (W, H), (sx, sy, _sw, _sh) in sorted(entries):
            line = 'region %s %d %d %d %d' % (name, x, y, w, h)
            if (W, H) != (w, h):
                line += ' offset %d %d original %d %d' % (sx, sy, W, H)
            lines.append(line)
        with open(base + '.atlas', 'w') as f:
            f.write('\n'.join(lines) + '\n')
        doc = {'bones': self.bones, 'slots': self.slots, 'attachments': self.attachments,
               'animations': self.animations}
        with open(base + '.json', 'w') as f:
            json.dump(doc, f, indent=1)
            f.write('\n')
