"""Writes docs/levels.md and docs/levels.png from the bot players' reports.

    levels-report.py WORK_DIR RUNS SECONDS TUNED JOBS

WORK_DIR holds casual/levelN.json and expert/levelN.json. Prints every level
that misses the aims and exits 1 when there is one."""
import json
import os
import plistlib
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'content'))
import stages  # noqa: E402

PLAYERS = ['casual', 'expert']
FRUITS = ['Banana', 'Coco', 'Orange', 'Tomato', 'Carrot', 'Strawberry', 'Watermelon', 'Mangosteen']
SPECIALS = [('Peach', 'peach'), ('Crab-apple', 'crab-apple'), ('Knife', 'knife'), ('Bomb', 'bomb'),
            ('Hourglass', 'hourglass')]
# The casual player's aims: nearly every newcomer wins the first ten levels,
# at least a quarter win any level, and three stars stay rare after level 10.
FIRST_LEVELS = 10
FIRST_WINS = 90
LEAST_WINS = 25
MOST_THREE_STARS = 30


def share(count, runs):
    return 100.0 * count / runs


def level_of(n, reports):
    with open(os.path.join('Resources', 'stages', 'stage%d.plist' % n), 'rb') as f:
        stage = plistlib.load(f)
    items = stage.get('Items', {})
    ice = [int(v or 0) for v in stage.get('FrozenStatus', '').split(',')]
    frozen = sum(1 for v in ice if v > 0)
    played = {}
    for player in PLAYERS:
        with open(os.path.join(reports, player, 'level%d.json' % n)) as f:
            played[player] = json.load(f)
    return {
        'fruits': sum(1 for name in FRUITS if items.get(name, 0) > 0),
        'specials': ', '.join('%s %d' % (label, items[name]) for name, label in SPECIALS if items.get(name, 0) > 0),
        'ice': '%d cells, %d layers' % (frozen, sum(ice)) if frozen else '-',
        'played': played,
    }


def faults_of(n, played):
    casual, expert = played['casual'], played['expert']
    faults = []
    wins = share(casual['wins'], casual['runs'])
    need = FIRST_WINS if n <= FIRST_LEVELS else LEAST_WINS
    if wins < need:
        faults.append('level %d: the casual player wins %.0f %% of its runs (%d %% wanted)' % (n, wins, need))
    three = share(casual['stars']['3'], casual['runs'])
    if n > FIRST_LEVELS and three > MOST_THREE_STARS:
        faults.append('level %d: the casual player reaches three stars in %.0f %% of its runs (%d %% at most)' %
                      (n, three, MOST_THREE_STARS))
    if expert['stars']['3'] == 0:
        faults.append('level %d: the expert never reaches three stars' % n)
    # On a timed level the clock still ends a board left with nothing to
    # play; played by moves, the level would never end.
    for player in PLAYERS:
        if played[player]['stuck'] and played[player]['mode'] == 'moves':
            faults.append('level %d: the board stuck in %d of the %s player\'s runs' %
                          (n, played[player]['stuck'], player))
    return faults


def row(n, level):
    casual, expert = level['played']['casual'], level['played']['expert']
    limit = '%d s' % casual['limit'] if casual['mode'] == 'time' else '%d moves' % casual['limit']
    cells = ['%d' % n, limit, '%d' % level['fruits'], level['specials'] or '-', level['ice'],
             '%d / %d / %d' % tuple(casual['targets'])]
    for r in (casual, expert):
        s = r['stars']
        cells += ['%.0f %%' % share(r['wins'], r['runs']), '%d / %d / %d / %d' % (s['0'], s['1'], s['2'], s['3']),
                  '%d' % r['score']['median']]
    cells.append('%d / %d' % (casual['stuck'], expert['stuck']) if casual['stuck'] or expert['stuck'] else '-')
    return '| ' + ' | '.join(cells) + ' |'


def plot(levels, path):
    data = path + '.dat'
    with open(data, 'w') as f:
        for n in range(1, 101):
            values = []
            for player in PLAYERS:
                r = levels[n]['played'][player]
                values += [share(r['wins'], r['runs']), share(r['stars']['3'], r['runs'])]
            f.write('%d %s\n' % (n, ' '.join('%.1f' % v for v in values)))
    bands = ''.join('set object rect from %.1f, graph 0 to %.1f, graph 1 behind fc rgb "%s" fs solid 1 noborder\n' %
                    (first - 0.5, last + 0.5, '#f2f2f2' if i % 2 else '#ffffff')
                    for i, (first, last) in enumerate(stages.RUNS))
    script = '''set terminal pngcairo size 1500,520 font "Sans,11"
set output "%s"
set title "Share of runs won and of runs with three stars, per level"
set xlabel "level (shaded: the runs of levels)"
set ylabel "%% of runs"
set xrange [0.5:100.5]
set yrange [0:105]
set xtics 5
set ytics 10
set grid ytics lc rgb "#dddddd"
set key outside right top
%sset arrow from graph 0, first %d to graph 1, first %d nohead lc rgb "#cc3333" dt 2
set arrow from graph 0, first %d to graph 1, first %d nohead lc rgb "#3366cc" dt 2
set label "fewest casual wins allowed" at 101.5, first %d left tc rgb "#cc3333" font "Sans,9"
set label "most casual three stars (after level 10)" at 101.5, first %d left tc rgb "#3366cc" font "Sans,9"
plot "%s" using 1:2 with linespoints pt 7 ps 0.6 lw 2 lc rgb "#2a7f2a" title "casual: won", \\
     "" using 1:3 with linespoints pt 5 ps 0.5 lw 2 lc rgb "#e08a00" title "casual: three stars", \\
     "" using 1:4 with lines lw 1 dt 3 lc rgb "#2a7f2a" title "expert: won", \\
     "" using 1:5 with lines lw 1 dt 3 lc rgb "#e08a00" title "expert: three stars"
''' % (path, bands, LEAST_WINS, LEAST_WINS, MOST_THREE_STARS, MOST_THREE_STARS, LEAST_WINS, MOST_THREE_STARS,
       data)
    try:
        subprocess.run(['gnuplot'], input=script.encode(), check=True)
    finally:
        os.remove(data)


def band_text(levels, player, key):
    lines = []
    for first, last in [(1, FIRST_LEVELS), (FIRST_LEVELS + 1, 100)]:
        values = [share(levels[n]['played'][player][key] if key == 'wins' else
                        levels[n]['played'][player]['stars']['3'], levels[n]['played'][player]['runs'])
                  for n in range(first, last + 1)]
        lines.append('levels %d-%d %.0f to %.0f %%' % (first, last, min(values), max(values)))
    return '; '.join(lines)


def main():
    reports, runs, seconds, tuned, jobs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == '1', sys.argv[5]
    levels = {n: level_of(n, reports) for n in range(1, 101)}
    faults = [fault for n in range(1, 101) for fault in faults_of(n, levels[n]['played'])]
    plot(levels, 'docs/levels.png')

    out = ['# Levels', '',
           'What the two bot players make of each level: %d runs a level each, run *i* dealt from seed *i*,' % runs,
           'so the table comes out the same every time. Written by `tools/check-levels.sh`',
           '(this time in %d min %02d s of wall time%s, %s bots at a time).' % (
               seconds // 60, seconds % 60, ', measuring and tuning included' if tuned else '', jobs),
           '',
           '![Share of runs won and with three stars, per level, for both players](levels.png)',
           '',
           '## The players',
           '',
           'Both play with the first finger at a person\'s pace (`pellory --autoplay --player NAME`): they wait',
           'for the board to settle, think, then drag the move cell by cell. On level 1 they first follow the',
           'hand tutorial\'s two links, as every newcomer does; its two moves count.',
           '',
           '- `casual`, a person new to the game. The eye goes to the three places where fruit of one kind',
           '  crowd together most (ties drawn at random) and takes in two cells to every side of them (the',
           '  whole board only when it sees nothing there); it links the best it finds there, content once',
           '  the link holds four to six fruit (drawn for each move), and takes a longer link only when it',
           '  runs straight along a row, column or diagonal anywhere on the board. When a knife or bomb would',
           '  bring more, it uses it half the time. It brings a peach to an hourglass only from two cells',
           '  away or nearer. On timed levels it thinks 1.5 to 3 s before each move (1 s on levels played',
           '  by moves), and one link in eight of four or more fruit is let go a cell early.',
           '- `expert`, the default: weighs every link on the board and takes the most valuable (the longest,',
           '  peaches as wild cards, ice cracks counted in), a knife along its fullest line (short of any bomb)',
           '  or a bomb held until it goes off; on timed levels it brings peaches beside hourglasses. It thinks',
           '  1 s before each move.',
           '',
           'The star targets are made for people, so they come from the casual player:',
           '`tools/check-levels.sh --tune` lets it play every level with the targets out of reach (by default',
           '60 runs a level), so that no run ends at three stars, and puts the targets where the share of those',
           'runs that should miss them lies (`star_shares` in `tools/content/stages.py`). The two-star target',
           'is then moved, and where need be the three-star target raised, so that the three star marks on',
           'the score bar stand apart (`spaced`).',
           '',
           'The aims, for the casual player: it wins at least %d %% of its runs on levels 1 to %d and at least' % (
               FIRST_WINS, FIRST_LEVELS),
           '%d %% on every level; beyond level %d at most %d %% of its runs reach three stars; and the share' % (
               LEAST_WINS, FIRST_LEVELS, MOST_THREE_STARS),
           'of runs that lose climbs through each run of levels (1-10, 11-15, 16-20, 21-25, 26-30, 31-35, 36-40,',
           'then runs of twelve from 41) and falls back at the next, where a new element comes in. The expert',
           'reaches three stars on every level in some runs. A level ends at three stars, so the scores stop',
           'near the three-star target. "Stuck" counts the runs (casual / expert) whose board was left with',
           'nothing to play while the level went on: none may be on a level played by moves, which would',
           'never end; on a timed level the clock ends it.',
           '',
           'Measured this time: the casual player wins %s;' % band_text(levels, 'casual', 'wins'),
           'it reaches three stars %s.' % band_text(levels, 'casual', 'three'),
           'The expert wins %s; it reaches three stars %s.' % (
               band_text(levels, 'expert', 'wins'), band_text(levels, 'expert', 'three')),
           '',
           '| level | limit | fruits | specials (weight) | ice | targets | casual wins | stars 0 / 1 / 2 / 3 | median score | expert wins | stars 0 / 1 / 2 / 3 | median score | stuck |',
           '| ---: | ---: | ---: | --- | --- | --- | ---: | --- | ---: | ---: | --- | ---: | ---: |']
    out += [row(n, levels[n]) for n in range(1, 101)]
    out += ['', '## The saw-tooth', '', 'The casual player\'s wins through each run of levels, from its opening to its close:',
            '', '| levels | wins |', '| --- | --- |']
    out += ['| %d-%d | %s |' % (first, last, ' · '.join(
        '%.0f' % share(levels[n]['played']['casual']['wins'], levels[n]['played']['casual']['runs'])
        for n in range(first, last + 1))) for first, last in stages.RUNS]
    out += ['', 'Every level meets the aims.' if not faults else 'Levels that miss the aims:', '']
    out += ['- ' + fault for fault in faults]
    with open('docs/levels.md', 'w') as f:
        f.write('\n'.join(out).rstrip() + '\n')
    print('docs/levels.md and docs/levels.png written; %d s' % seconds)
    for fault in faults:
        print(fault, file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
