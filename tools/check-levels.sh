#!/usr/bin/env bash
# Lets the bot play every level and writes docs/levels.md: one row a level
# with its mode, items and ice and how the bot's runs went. Fails when a
# level misses its aims: the bot wins at least 60 % of its runs (95 % on
# levels 1 to 10) and reaches three stars on some of them.
#
#   tools/check-levels.sh [--runs N] [--jobs J] [--tune [--measure-runs M]]
#
# --tune first measures every level with its targets out of reach (M runs,
# 40 unless given), puts the star targets where the measured runs say
# (tools/content/stage-targets.txt), writes Resources/stages again and then
# checks them. The bot is built in build-bot (BUILD_DIR overrides).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20
jobs=$(nproc)
tune=0
measure_runs=40
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --tune) tune=1; shift ;;
    --measure-runs) measure_runs=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--jobs J] [--tune [--measure-runs M]]" >&2; exit 2 ;;
  esac
done

started=$(date +%s)
build=${BUILD_DIR:-build-bot}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pellory -j "$jobs" >/dev/null
bot=$build/app/pellory

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play_all RUNS OUT_DIR [RESOURCES_DIR]: one bot per level, $jobs at a time.
play_all() {
  mkdir -p "$2"
  seq 1 100 | PELLORY_RESOURCES_DIR=${3:-} xargs -P "$jobs" -I{} \
    sh -c '"$0" --autoplay --level {} --runs "$1" --report "$2/level{}.json" >"$2/level{}.log" 2>&1 ||
           { echo "level {}: the bot failed (see its log)" >&2; exit 255; }' "$bot" "$1" "$2"
}

if [ "$tune" = 1 ]; then
  echo "measuring: $measure_runs runs a level, targets out of reach"
  /usr/bin/python3 tools/content/stages.py --uncapped "$work/uncapped"
  play_all "$measure_runs" "$work/measured" "$work/uncapped"
  /usr/bin/python3 tools/content/stages.py --tune "$work/measured"
  /usr/bin/python3 tools/content/stages.py Resources
fi

echo "checking: $runs runs a level"
play_all "$runs" "$work/checked"
seconds=$(( $(date +%s) - started ))

/usr/bin/python3 - "$work/checked" "$runs" "$seconds" "$tune" "$jobs" <<'EOF'
import json
import os
import plistlib
import sys

sys.path.insert(0, 'tools/content')
import stages  # noqa: E402

reports, runs, seconds, tuned, jobs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == '1', sys.argv[5]
FRUITS = ['Banana', 'Coco', 'Orange', 'Tomato', 'Carrot', 'Strawberry', 'Watermelon', 'Mangosteen']
SPECIALS = [('Peach', 'peach'), ('Crab-apple', 'crab-apple'), ('Knife', 'knife'), ('Bomb', 'bomb'),
            ('Hourglass', 'hourglass')]

rows, faults, wins_of = [], [], {}
for n in range(1, 101):
    with open(os.path.join(reports, 'level%d.json' % n)) as f:
        r = json.load(f)
    with open(os.path.join('Resources', 'stages', 'stage%d.plist' % n), 'rb') as f:
        stage = plistlib.load(f)
    items = stage.get('Items', {})
    fruits = sum(1 for name in FRUITS if items.get(name, 0) > 0)
    specials = ', '.join('%s %d' % (label, items[name]) for name, label in SPECIALS if items.get(name, 0) > 0)
    ice = [int(v or 0) for v in stage.get('FrozenStatus', '').split(',')]
    frozen = sum(1 for v in ice if v > 0)
    ice_text = '%d cells, %d layers' % (frozen, sum(ice)) if frozen else '-'
    wins = 100.0 * r['wins'] / r['runs']
    wins_of[n] = wins
    stars = r['stars']
    score = r['score']
    unit = 'seconds' if r['mode'] == 'time' else 'moves'
    used = r[unit]
    need = 95 if n <= 10 else 60
    if wins < need:
        faults.append('level %d: the bot wins %.0f %% of its runs (%d %% wanted)' % (n, wins, need))
    if stars['3'] == 0:
        faults.append('level %d: no run reaches three stars' % n)
    limit = '%d s' % r['limit'] if r['mode'] == 'time' else '%d moves' % r['limit']
    rows.append('| %d | %s | %d | %s | %s | %d / %d / %d | %.0f %% | %d / %d / %d / %d | %d | %d | %d | %.0f | %s |' % (
        n, limit, fruits, specials or '-', ice_text, r['targets'][0], r['targets'][1], r['targets'][2], wins,
        stars['0'], stars['1'], stars['2'], stars['3'], score['p25'], score['median'], score['p75'],
        used['median'], r['stuck'] or '-'))

out = ['# Levels', '',
       'What the bot (`pellory --autoplay`) makes of each level: %d runs a level, run *i* dealt from' % runs,
       'seed *i*, so the table comes out the same every time. Written by `tools/check-levels.sh`',
       '(this time in %d min %02d s of wall time%s, %s bots at a time).' % (
           seconds // 60, seconds % 60, ', measuring and tuning included' if tuned else '', jobs),
       '',
       'The bot plays with the first finger at a player\'s pace: it waits for the board to settle,',
       'looks for a second, then drags the most valuable move cell by cell: the longest link (peaches',
       'as wild cards, ice cracks counted in), a knife along its fullest line (short of any bomb) or',
       'a bomb held until it goes off; on timed levels it also brings peaches beside hourglasses.',
       'It finds longer links than most players will, so the targets ask more than a first look suggests.',
       '',
       'The star targets come from `tools/check-levels.sh --tune`: it lets the bot play every level',
       'with its targets out of reach (by default 40 runs a level), so that no run ends at three stars, and',
       'puts the targets where the share of those runs that should miss them lies',
       '(`star_shares` in `tools/content/stages.py`).',
       '',
       'The aims: the bot wins at least 60 % of its runs (95 % on levels 1 to 10), some runs reach',
       'three stars, and the share of runs that lose climbs through each run of levels (1-10, 11-15,',
       '16-20, 21-25, 26-30, 31-35, 36-40, then runs of twelve from 41) and falls back at the next.',
       'A level ends at three stars, so the scores of a level stop near its three-star target.',
       '"Used" is the median of the seconds played or the moves made; "stuck" counts runs whose',
       'board was left with nothing to play and the level did not end (none should be).',
       '',
       '| level | limit | fruits | specials (weight) | ice | targets | wins | stars 0 / 1 / 2 / 3 | score p25 | median | p75 | used | stuck |',
       '| ---: | ---: | ---: | --- | --- | --- | ---: | --- | ---: | ---: | ---: | ---: | ---: |']
out += rows
out += ['', '## The saw-tooth', '', 'The bot\'s wins through each run of levels, from its opening to its close:', '',
        '| levels | wins |', '| --- | --- |']
out += ['| %d-%d | %s |' % (first, last, ' · '.join('%.0f' % wins_of[n] for n in range(first, last + 1)))
        for first, last in stages.RUNS]
out += ['', 'Every level meets the aims.' if not faults else 'Levels that miss the aims:', '']
out += ['- ' + fault for fault in faults]
with open('docs/levels.md', 'w') as f:
    f.write('\n'.join(out).rstrip() + '\n')
print('docs/levels.md written; %d s' % seconds)
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
