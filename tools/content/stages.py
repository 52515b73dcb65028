"""Writes the hundred stage files.

    stages.py RESOURCES_DIR              the stage files, with the measured targets
    stages.py --uncapped RESOURCES_DIR   the same levels with targets out of reach,
                                         for the casual player to measure how far it gets
    stages.py --tune REPORTS_DIR         star targets from the casual player's measurement
                                         (levelN.json files) into stage-targets.txt

Each level is one row of LEVELS below. Its star targets come from the bot's
casual player, a model of a newcomer (tools/check-levels.sh --tune): it plays
the level with the targets out of reach, so that reaching three stars does
not end its runs, and the targets are put where the share of runs that
should miss them lies."""
import json
import math
import os
import sys

FRUITS = ['Banana', 'Coco', 'Orange', 'Tomato', 'Carrot', 'Strawberry', 'Watermelon', 'Mangosteen']

TARGETS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'stage-targets.txt')
# A score no run reaches: the level ends only when the time or moves run out.
UNCAPPED = 10000000

# The saw-tooth: the levels come in runs, each rising from a gentle opening to
# a hard close; the next run opens gently again. Levels 1-10 teach and stay generous.
RUNS = [(1, 10), (11, 15), (16, 20), (21, 25), (26, 30), (31, 35), (36, 40),
        (41, 52), (53, 64), (65, 76), (77, 88), (89, 100)]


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
    38: (7, 'm', 30, 'P3K2', 'corners2', 2), 39: (6, 't', 85, 'P3H3B2', 'centre', 2), 40: (7, 't', 90, 'P2A3K2', 'cross', 2),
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
    # eight fruits under three layers of ice left the bot's boards without a
    # link after knife cuts (which refill without a reshuffle) in a fifth of its runs
    LEVELS[87] = LEVELS[87][:5] + (2,)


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


def pressure(n):
    """0 at the opening of a level's run, 1 at its close."""
    for first, last in RUNS:
        if first <= n <= last:
            return (n - first) / float(last - first)
    raise ValueError('level %d is in no run' % n)


def star_shares(n):
    """The shares of the casual player's runs that should miss one star, two and three stars.

    Up to level 10 nearly every run wins; later the share that loses climbs
    through each run, from 1 in 12 at its opening to 1 in 4 at its close.
    Three stars stay for the best sixth or so of the runs (the best 40 % early on)."""
    if n <= 10:
        one, three = 0.02 + 0.02 * pressure(n), 0.60
    else:
        one, three = 0.08 + 0.17 * pressure(n), 0.85
    return one, (one + three) / 2, three


def quantile(values, fraction):
    """Read between neighbours of the sorted values, as the bot's report does."""
    v = sorted(values)
    at = fraction * (len(v) - 1)
    below = int(math.floor(at))
    above = min(below + 1, len(v) - 1)
    return v[below] + (v[above] - v[below]) * (at - below)


# The play screen sets the star marks along its 133-point score bar at
# target / three-star target; the marks are 18, 21 and 24 points wide (the
# 30-point star at scales 0.6, 0.7 and 0.8). Targets closer than their marks
# would put one star over the next.
SCORE_BAR = 133.0
GAP_ONE_TWO = (18 + 21) / 2.0
GAP_TWO_THREE = (21 + 24) / 2.0


def spaced(t1, t2, t3):
    """The targets with the two-star target moved (and, when the one-star and
    three-star targets lie too close for it, the three-star target raised) so
    that no star mark covers another. Rounded to tens, like the targets."""
    while True:
        low = int(math.ceil((t1 + t3 * GAP_ONE_TWO / SCORE_BAR) / 10.0)) * 10
        high = int(math.floor((t3 - t3 * GAP_TWO_THREE / SCORE_BAR) / 10.0)) * 10
        if low <= high:
            return t1, min(max(t2, low), high), t3
        t3 += 10


def tune(reports):
    """Star targets from the casual player's measured runs, one line a level."""
    lines = ['# Star targets measured by the casual player: tools/check-levels.sh --tune writes this file.',
             '# level  one star  two stars  three stars']
    for n in range(1, 101):
        with open(os.path.join(reports, 'level%d.json' % n)) as f:
            report = json.load(f)
        if report['stuck'] * 4 > report['runs']:
            raise SystemExit('level %d: the board stuck in %d of %d runs; change the level' %
                             (n, report['stuck'], report['runs']))
        # a stuck board never ends a level played by moves: such a run scored nothing
        stuck = report['stuckRuns'] if report['mode'] == 'moves' else []
        scores = [0 if i in stuck else score for i, score in enumerate(report['scores'])]
        one, two, three = (quantile(scores, q) for q in star_shares(n))
        if n <= 10:
            one *= 0.9  # a margin: the first levels must be won nearly always
        t1 = max(10, int(one // 10) * 10)
        # rounded up, so that no more runs than the share reach a star
        t2 = max(t1 + 10, int(math.ceil(two / 10.0)) * 10)
        t3 = max(t2 + 10, int(math.ceil(three / 10.0)) * 10)
        lines.append('%d %d %d %d' % ((n,) + spaced(t1, t2, t3)))
    with open(TARGETS_FILE, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def read_targets():
    targets = {}
    with open(TARGETS_FILE) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            n, t1, t2, t3 = (int(v) for v in line.split())
            targets[n] = (t1, t2, t3)
    return targets


def stage(n, targets):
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
    t1, t2, t3 = targets[n] if targets else (UNCAPPED, UNCAPPED, UNCAPPED)
    return {'Target1Star': t1, 'Target2Star': t2, 'Target3Star': t3,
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


def write(out, uncapped=False):
    later_levels()
    targets = None if uncapped else read_targets()
    d = os.path.join(out, 'stages')
    os.makedirs(d, exist_ok=True)
    for n in range(1, 101):
        with open(os.path.join(d, 'stage%d.plist' % n), 'w') as f:
            f.write(plist(stage(n, targets)))


if __name__ == '__main__':
    if sys.argv[1] == '--tune':
        tune(sys.argv[2])
    elif sys.argv[1] == '--uncapped':
        write(sys.argv[2], uncapped=True)
    else:
        write(sys.argv[1])
