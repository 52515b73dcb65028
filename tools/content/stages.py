"""Writes the hundred stage files.

Each level is one row of LEVELS below; the targets are first guesses from a
rough score model (the bot measures and tunes them later)."""
import os
import sys

FRUITS = ['Banana', 'Coco', 'Orange', 'Tomato', 'Carrot', 'Strawberry', 'Watermelon', 'Mangosteen']

# points a move is worth on average with k fruit kinds: fewer kinds, longer links
PER_MOVE = {4: 18.0, 5: 12.0, 6: 8.5, 7: 6.0, 8: 4.6}
SECONDS_PER_MOVE = 2.6


def ice_pattern(name, strength):
    """49 frozen levels, entry 7 * row + column, row 0 at the bottom."""
    cells = set()
    for r in range(7):
        for c in range(7):
            if name == 'corners' and (r in (0, 6) and c in (0, 6)):
                cells.add((r, c))
            elif name == 'corners2' and (min(r, 6 - r) + min(c, 6 - c) <= 1):
                cells.add((r, c))
            elif name == 'bottom' and r == 0:
                cells.add((r, c))
            elif name == 'bottom2' and r <= 1:
                cells.add((r, c))
            elif name == 'centre' and 2 <= r <= 4 and 2 <= c <= 4:
                cells.add((r, c))
            elif name == 'cross' and (r == 3 or c == 3):
                cells.add((r, c))
            elif name == 'ring' and (r in (1, 5) and 1 <= c <= 5 or c in (1, 5) and 1 <= r <= 5):
                cells.add((r, c))
            elif name == 'diamond' and abs(r - 3) + abs(c - 3) == 2:
                cells.add((r, c))
            elif name == 'sides' and c in (0, 6):
                cells.add((r, c))
            elif name == 'checker' and (r + c) % 4 == 0:
                cells.add((r, c))
            elif name == 'stripes' and r in (1, 4):
                cells.add((r, c))
            elif name == 'x' and (r == c or r + c == 6):
                cells.add((r, c))
    levels = [0] * 49
    for r, c in cells:
        # the middle of a pattern is a layer thicker when strength allows
        s = strength
        if strength > 1 and abs(r - 3) + abs(c - 3) > 3:
            s = strength - 1
        levels[7 * r + c] = s
    return levels


# level: (fruit kinds, 'm' moves or 't' seconds, limit, specials, ice pattern, ice strength)
# specials: P peach, A crab-apple, K knife, B bomb, H hourglass (timed levels only);
# a digit after a letter is its weight (default 2)
LEVELS = {
    1: (4, 'm', 20, '', None, 0), 2: (4, 't', 60, '', None, 0), 3: (4, 'm', 22, '', None, 0),
    4: (4, 'm', 22, 'B4', None, 0), 5: (5, 'm', 25, '', None, 0), 6: (5, 't', 70, 'B2', None, 0),
    7: (5, 'm', 25, '', 'corners', 1), 8: (5, 't', 75, 'B2', None, 0), 9: (5, 'm', 25, 'B2', 'bottom', 1),
    10: (6, 'm', 28, 'B2', None, 0), 11: (5, 'm', 25, 'K4', None, 0), 12: (5, 'm', 25, 'K3A3', None, 0),
    13: (5, 't', 75, 'K2', 'centre', 1), 14: (5, 'm', 26, 'K3B3', None, 0), 15: (6, 'm', 28, 'K2A2', 'corners', 1),
    16: (5, 'm', 25, 'P4', None, 0), 17: (6, 't', 80, 'P3B2', None, 0), 18: (6, 'm', 26, 'P3A3', None, 0),
    19: (6, 'm', 28, 'P2K2B2', 'bottom', 1), 20: (6, 'm', 25, 'P3A3K2', 'diamond', 1),
    # winter: ice becomes the theme
    21: (5, 'm', 26, 'B2', 'bottom2', 1), 22: (5, 't', 80, 'K2', 'corners2', 1), 23: (5, 'm', 26, 'P2', 'ring', 1),
    24: (6, 'm', 28, 'B2K2', 'cross', 1), 25: (6, 't', 85, 'P2A2', 'centre', 2), 26: (5, 'm', 25, 'K2B2', 'ring', 2),
    27: (6, 'm', 28, 'P3', 'sides', 2), 28: (6, 'm', 26, 'A3K2', 'checker', 2), 29: (6, 't', 85, 'P3B2', 'bottom2', 2),
    30: (7, 'm', 30, 'P2K2B2', 'centre', 2), 31: (6, 'm', 26, 'P2', 'corners', 1),
    32: (5, 't', 90, 'P4H2', None, 0), 33: (6, 't', 90, 'P3H2', 'corners', 1), 34: (6, 'm', 28, 'A2K2', 'x', 2),
    35: (6, 'm', 27, 'P2B2', 'stripes', 2), 36: (6, 't', 90, 'P3H2K2', 'ring', 2), 37: (6, 'm', 28, 'A3B2', 'diamond', 2),
    38: (7, 'm', 30, 'P3K2', 'corners2', 2), 39: (6, 't', 85, 'P3H3B2', 'centre', 2), 40: (7, 't', 90, 'P2A3K2', 'cross', 3),
}


def later_levels():
    """41-100: five runs of twelve, each rising from a gentle opening to a hard close."""
    patterns = ['corners', 'bottom', 'ring', 'centre', 'diamond', 'sides', 'checker', 'stripes', 'x',
                'cross', 'bottom2', 'corners2']
    specials = ['B2', 'K2', 'P2', 'A2K2', 'P3B2', 'K2B2', 'P2A3', 'P3K2B2', 'A3B2', 'P2K2', 'P3A2K2', 'P2B3']
    for n in range(41, 101):
        run, step = divmod(n - 41, 12)
        winter = ((n - 1) // 20) % 2 == 1
        kinds = 5 + (step >= 4) + (step >= 8) + (run >= 3 and step >= 10)
        kinds = min(8, kinds + (run >= 2 and step >= 6))
        timed = step % 3 == 1
        sp = specials[(step + run * 5) % 12]
        if timed and step in (1, 7):
            sp += 'H2' if 'P' in sp else 'P2H2'
        ice, strength = None, 0
        if step >= 2 or winter:
            ice = patterns[(step + run * 7) % 12]
            strength = 1 + (step >= 6) + (winter and step >= 9) + (run >= 3 and step >= 9)
            strength = min(3, strength)
        if timed:
            limit = 90 - 2 * step + (5 if kinds >= 7 else 0) - run
        else:
            limit = 28 - step // 3 + (2 if kinds >= 7 else 0) - run // 2
        LEVELS[n] = (kinds, 't' if timed else 'm', limit, sp, ice, strength)


def parse_specials(s):
    out, i = {}, 0
    names = {'P': 'Peach', 'A': 'Crab-apple', 'K': 'Knife', 'B': 'Bomb', 'H': 'Hourglass'}
    while i < len(s):
        k = names[s[i]]
        i += 1
        w = ''
        while i < len(s) and s[i].isdigit():
            w += s[i]
            i += 1
        out[k] = int(w) if w else 2
    return out


def stage(n):
    kinds, mode, limit, sp, ice, strength = LEVELS[n]
    specials = parse_specials(sp)
    if mode == 'm':
        assert 'Hourglass' not in specials, 'hourglasses belong on timed levels (level %d)' % n
    # a different set of fruits each level, so every fruit gets its turn
    start = (n * 3) % 8
    fruits = [FRUITS[(start + k) % 8] for k in range(kinds)]
    weights = {f: 10 for f in fruits}
    weights.update(specials)
    frozen = ice_pattern(ice, strength) if ice else [0] * 49
    moves = limit if mode == 'm' else limit / SECONDS_PER_MOVE
    expect = moves * PER_MOVE[kinds]
    expect *= 1 + 0.08 * specials.get('Peach', 0)
    expect *= 1 - 0.04 * specials.get('Crab-apple', 0)
    expect *= 1 - 0.006 * sum(frozen)
    r10 = lambda v: int(max(10, round(v / 10.0) * 10))
    t1, t2, t3 = r10(expect * 0.55), r10(expect * 0.85), r10(expect * 1.2)
    return {'Target1Star': t1, 'Target2Star': max(t2, t1 + 10), 'Target3Star': max(t3, t2 + 20),
            'Time' if mode == 't' else 'Action': limit, 'Items': weights,
            'FrozenStatus': ','.join(str(v) for v in frozen)}


def plist(d):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for k in ('Target1Star', 'Target2Star', 'Target3Star', 'Time', 'Action', 'Items', 'FrozenStatus'):
        if k not in d:
            continue
        v = d[k]
        lines.append('    <key>%s</key>' % k)
        if isinstance(v, dict):
            lines.append('    <dict>')
            for name, w in v.items():
                lines.append('        <key>%s</key>' % name)
                lines.append('        <integer>%d</integer>' % w)
            lines.append('    </dict>')
        elif isinstance(v, int):
            lines.append('    <integer>%d</integer>' % v)
        else:
            lines.append('    <string>%s</string>' % v)
    lines += ['</dict>', '</plist>', '']
    return '\n'.join(lines)


def write(out):
    later_levels()
    d = os.path.join(out, 'stages')
    os.makedirs(d, exist_ok=True)
    for n in range(1, 101):
        with open(os.path.join(d, 'stage%d.plist' % n), 'w') as f:
            f.write(plist(stage(n)))


if __name__ == '__main__':
    write(sys.argv[1])
