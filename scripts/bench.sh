#!/usr/bin/env bash
# Builds the benchmarks and the program with optimisation (build-bench) and
# measures, in one run: the headless frame of a play screen mid-level, the
# software-drawn frame beside a plain SDL2 program drawing the same quads,
# start-up to the first frame, simulation speed and peak memory. Prints the
# figures against their aims; the raw results stay in build-bench/bench-results/.
# Usage: bash scripts/bench.sh [repetitions]   (default 3: each benchmark runs
# that many times and the medians are shown; start-up runs ten times as often)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-3}
if ! [[ $reps =~ ^[0-9]+$ ]] || [ "$reps" -lt 1 ]; then
  echo "usage: bash scripts/bench.sh [repetitions]" >&2
  exit 2
fi

bash scripts/install-deps.sh
build="build-bench"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORY_TESTS=OFF -DPELLORY_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target pellory bench_engine_frame bench_board bench_play_frame bench_render_frame \
  bench_capture_frame bench_sdl_baseline bench_startup bench_simulation >/dev/null

out=$build/bench-results
rm -rf "$out"
mkdir -p "$out"
bin=$build/bench
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
gb=(--benchmark_repetitions="$reps" --benchmark_out_format=json)

{
  echo "date $(date -Is)"
  echo "commit $(git rev-parse --short HEAD 2>/dev/null || echo none)$(git diff --quiet 2>/dev/null || echo ' (with local changes)')"
  echo "cpu $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //') x $(nproc)"
  echo "load-before $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/machine.txt"

echo "== frames, headless (counting backend) =="
"$bin/bench_engine_frame" "${gb[@]}" --benchmark_out="$out/engine_frame.json" >"$out/engine_frame.log" 2>&1
"$bin/bench_play_frame" "${gb[@]}" --benchmark_out="$out/play_frame.json" >"$out/play_frame.log" 2>&1

echo "== the board alone: one hand cut and its refill, the two searches =="
"$bin/bench_board" "${gb[@]}" --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median' || true

echo "== frames, software-drawn at 540 x 960, and the plain SDL2 baseline =="
# The engine and the baseline take turns, so that a busy machine weighs on
# both alike; each engine process times the captured frames first.
one=(--benchmark_out_format=json)
for level in 2 25; do
  "$bin/bench_capture_frame" "$out/frame-level$level.capture" --level "$level" >"$out/capture-level$level.log" 2>&1
  grep '^captured' "$out/capture-level$level.log" >>"$out/captures.txt"
  for ((i = 0; i < reps; i++)); do
    "$bin/bench_render_frame" "${one[@]}" --benchmark_filter="/$level/" \
      --benchmark_out="$out/render_frame-level$level-$i.json" >"$out/render_frame-level$level-$i.log" 2>&1
    pictures=
    [ "$i" -eq 0 ] && pictures=$out
    FRAME_CAPTURES="$out/frame-level$level.capture" FRAME_PICTURES=$pictures "$bin/bench_sdl_baseline" "${one[@]}" \
      --benchmark_out="$out/sdl_baseline-level$level-$i.json" >"$out/sdl_baseline-level$level-$i.log" 2>&1
  done
done

echo "== start-up =="
runs=$((10 * reps))
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for ((i = 0; i < runs; i++)); do
  {
    "$bin/bench_startup" --level 2 2>/dev/null | grep -E '^(step|total|peak)' | sed 's/^/launch-level2 /'
    "$bin/bench_startup" 2>/dev/null | grep -E '^(step|total|peak)' | sed 's/^/launch-logo /'
    "$bin/bench_startup" --steps --level 2 2>/dev/null | grep -E '^(step|total)' | sed 's/^/steps-level2 /'
  } >>"$out/startup.txt"
done
# The whole process, and (when strace is there) the moment its first frame
# is done: the program logs its frame count right after the frame loop.
for ((i = 0; i < runs; i++)); do
  for args in "" "--level 2"; do
    name=${args:+level2}
    name=${name:-logo}
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    "$build/app/pellory" --headless --frames 1 --fixed-dt --data-dir "$data" $args >/dev/null 2>&1
    echo "process-$name $(( ($(date +%s%N) - start) / 1000 ))" >>"$out/process.txt"
    if command -v strace >/dev/null; then
      # shellcheck disable=SC2086
      strace --seccomp-bpf -f -e trace=execve,write,exit_group -ttt -o "$out/strace.tmp" \
        "$build/app/pellory" --headless --frames 1 --fixed-dt --data-dir "$data" $args >/dev/null 2>&1
      awk -v name="$name" 'NR == 1 { t0 = $2 } /[0-9] frames [(,]/ && !f { f = $2 } /exit_group/ { e = $2 }
        END { printf "traced-%s %d %d\n", name, (f - t0) * 1e6, (e - t0) * 1e6 }' "$out/strace.tmp" >>"$out/process.txt"
    fi
  done
done
rm -f "$out/strace.tmp"
if command -v hyperfine >/dev/null; then
  hyperfine -N -w 2 -r "$runs" --export-json "$out/hyperfine.json" \
    "$build/app/pellory --headless --frames 1 --fixed-dt --data-dir $data" >"$out/hyperfine.log" 2>&1 || true
fi

echo "== simulation and memory =="
for ((i = 0; i < 3 * reps; i++)); do
  /usr/bin/time -v "$bin/bench_simulation" --backend counting --levels 2,25,30 --untouched \
    >"$out/simulation-counting-$i.txt" 2>"$out/simulation-counting-$i.time"
done
# The same play drawn as `pellory --headless` draws it, recorded, then
# replayed by the program itself from the same starting progress.
"$bin/bench_simulation" --prepare-data "$data/start" >/dev/null 2>&1
cp -r "$data/start" "$data/inprocess"
cp -r "$data/start" "$data/program"
/usr/bin/time -v "$bin/bench_simulation" --backend sdl --levels 2 --data-dir "$data/inprocess" \
  --record "$out/level2.script" --screenshot "$out/level2-inprocess.png" \
  >"$out/simulation-sdl.txt" 2>"$out/simulation-sdl.time"
frames=$(awk '/^program frames/ { print $3 }' "$out/simulation-sdl.txt")
/usr/bin/time -v "$build/app/pellory" --headless --fixed-dt --level 2 --data-dir "$data/program" \
  --script "$out/level2.script" --frames "$frames" --screenshot "$out/level2-program.png" \
  >"$out/replay.log" 2>"$out/replay.time"
if cmp -s "$out/level2-inprocess.png" "$out/level2-program.png"; then
  echo "replay identical" >"$out/replay.txt"
else
  echo "replay differs" >"$out/replay.txt"
fi
echo "frames $frames" >>"$out/replay.txt"
# The program's own bot, when it has one: whole processes, nothing drawn.
usage=$("$build/app/pellory" --help 2>/dev/null || true)
if [[ $usage == *--autoplay* ]]; then
  for ((i = 0; i < 3 * reps; i++)); do
    /usr/bin/time -v "$build/app/pellory" --autoplay --level 2 --runs 10 --data-dir "$data/bot" \
      --report "$out/autoplay-$i.json" >"$out/autoplay-$i.log" 2>"$out/autoplay-$i.time" || true
  done
fi
echo "load-after $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/machine.txt"

python3 - "$out" <<'EOF'
import glob, json, os, re, statistics, sys

out = sys.argv[1]
BUDGET_US = 1e6 / 60


def read(name):
    with open(os.path.join(out, name)) as f:
        return f.read()


def medians(name):
    """Median aggregates of a Google Benchmark JSON file by run name (the
    single run when there was one repetition)."""
    rows, single = {}, {}
    for b in json.loads(read(name))["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
            rows[b["run_name"]] = b
        elif b.get("run_type") == "iteration":
            single[b["run_name"]] = b
    return rows or single


def ok(value, aim, below=True):
    return "meets" if (value < aim if below else value > aim) else "MISSES"


print()
print(read("machine.txt").strip())
print()

engine = medians("engine_frame.json")
print("Engine frame, headless, sprites with one action each")
for name, b in engine.items():
    print(f"  {name:38} {b['real_time']:8.1f} {b['time_unit']}")
print()

# 1. Headless frame of the play screen.
play = medians("play_frame.json")
print("Headless frame of the play screen (counting backend), median of repetitions")
print(f"  {'run':38} {'p50 us':>8} {'p99 us':>8} {'max us':>8} {'p50 %':>6} {'p99 %':>6} {'cpu us':>7} "
      f"{'allocs':>7} {'quads':>6}")
worst_p99 = 0.0
for name, b in play.items():
    worst_p99 = max(worst_p99, b["p99_us"])
    print(f"  {name.split('/iter')[0]:38} {b['p50_us']:8.1f} {b['p99_us']:8.1f} {b['max_us']:8.0f} "
          f"{b['p50_budget_%']:6.2f} {b['p99_budget_%']:6.2f} {b['cpu_p50_us']:7.1f} {b['allocs/frame']:7.2f} "
          f"{b.get('quads', 0):6.0f}")
idle = [b["allocs/frame"] for n, b in play.items() if "Idle" in n]
print(f"  steady state (board idle, mid-level): {min(idle):.2f} to {max(idle):.2f} heap allocations a frame")
print(f"  aim: under 1 % of 16.7 ms (167 us): worst p99 {worst_p99:.1f} us = {100 * worst_p99 / BUDGET_US:.2f} % "
      f"-> {ok(worst_p99, BUDGET_US / 100)}")
print()

# 2. Software frame against plain SDL2, in pairs run one after the other.
def runs(name):
    return [b for b in json.loads(read(name))["benchmarks"] if b.get("run_type") == "iteration"]

print("Software-drawn frame at 540 x 960 against plain SDL2 drawing the same captured frames")
for level in (2, 25):
    pairs = len(glob.glob(os.path.join(out, f"render_frame-level{level}-*.json")))
    engine = {}
    wall, cpu = [], []
    for i in range(pairs):
        for b in runs(f"render_frame-level{level}-{i}.json"):
            engine.setdefault(b["run_name"].split("/iter")[0], []).append(b)
        base = runs(f"sdl_baseline-level{level}-{i}.json")[0]
        idle = next(b for b in runs(f"render_frame-level{level}-{i}.json") if "Idle" in b["run_name"])
        wall.append(idle["p50_us"] / base["p50_us"])
        cpu.append(idle["cpu_p50_us"] / base["cpu_p50_us"])
        engine.setdefault("plain SDL2, the same frames", []).append(base)
    for name, rows in engine.items():
        p50 = statistics.median(r["p50_us"] for r in rows) / 1000
        p99 = statistics.median(r["p99_us"] for r in rows) / 1000
        print(f"  {name:38} p50 {p50:6.2f} ms  p99 {p99:6.2f} ms  ({100 * p50 * 1000 / BUDGET_US:.0f} % / "
              f"{100 * p99 * 1000 / BUDGET_US:.0f} % of the budget)")
    ratio = statistics.median(cpu)
    print(f"  level {level}: engine / plain SDL2 = {ratio:.3f} in CPU time (pairs: "
          f"{', '.join(f'{r:.3f}' for r in cpu)}), {statistics.median(wall):.3f} in wall time (pairs: "
          f"{', '.join(f'{r:.3f}' for r in wall)}) -> aim under 1.3: {ok(ratio, 1.3)}")
print("  " + read("captures.txt").strip().replace("\n", "\n  "))
print()

# 3. Start-up.
steps = {}
for line in read("startup.txt").splitlines():
    m = re.match(r"(\S+) (step|total) (.+?)\s+([0-9.]+) ms", line)
    if m:
        steps.setdefault((m.group(1), m.group(3)), []).append(float(m.group(4)))
print("Start-up, in-process (median of runs, ms)")
for (mode, step), values in steps.items():
    if mode == "steps-level2" or step.startswith("to the"):
        print(f"  {mode:14} {step:26} {statistics.median(values):8.2f}")
process = {}
for line in read("process.txt").splitlines():
    parts = line.split()
    process.setdefault(parts[0], []).append([int(v) / 1000 for v in parts[1:]])
print("Start-up, the whole program (median of runs, ms)")
for name, rows in process.items():
    if name.startswith("process-"):
        print(f"  pellory --headless --frames 1 ({name[8:]}): process {statistics.median(r[0] for r in rows):7.1f}")
    else:
        print(f"  pellory ({name[7:]}): exec to first frame {statistics.median(r[0] for r in rows):7.1f}, "
              f"to exit {statistics.median(r[1] for r in rows):7.1f}")
first = [r[0] for r in process.get("traced-level2", [])] or [r[0] for r in process["process-level2"]]
print(f"  aim: under 300 ms -> {ok(statistics.median(first), 300)}")
print()

# 4. Simulation and memory.
def wall_seconds(name):
    m = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([0-9.]+)", read(name))
    return int(m.group(1) or 0) * 3600 + int(m.group(2)) * 60 + float(m.group(3))

def cpu_seconds(name):
    text = read(name)
    return sum(float(re.search(rf"{kind} time \(seconds\): ([0-9.]+)", text).group(1)) for kind in ("User", "System"))

def max_rss_mib(name):
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", read(name))
    return int(m.group(1)) / 1024 if m else float("nan")

print("Simulation, game seconds per wall second (fixed 1/60 s)")
speeds, cpu_speeds, files = [], [], []
for path in sorted(glob.glob(os.path.join(out, "simulation-counting-*.txt"))):
    for line in open(path):
        m = re.match(r"played\s+all levels: .*: (\d+) x real time \((\d+) x in CPU time\)", line)
        if m:
            speeds.append(int(m.group(1)))
            cpu_speeds.append(int(m.group(2)))
            files.append(os.path.basename(path))
print(f"  in-process, nothing drawn, levels 2, 25, 30 played: median {statistics.median(speeds)} x "
      f"(runs: {', '.join(map(str, speeds))}; in CPU time {statistics.median(cpu_speeds)} x) "
      f"-> aim over 500 x: {ok(statistics.median(speeds), 500, below=False)}")
median_run = files[sorted(range(len(speeds)), key=lambda i: speeds[i])[len(speeds) // 2]]
print(f"  the run at the median, level by level ({median_run}):")
for line in read(median_run).splitlines():
    if line.startswith(("played", "untouched")) and "level " in line and "all levels" not in line:
        print("    " + line)
sdl = read("simulation-sdl.txt")
m = re.search(r"played\s+all levels: game ([0-9.]+) s in ([0-9.]+) s wall: (\d+) x", sdl)
print(f"  in-process, drawn in software at 393 x 700 as pellory --headless does: {m.group(3)} x")
replay = read("replay.txt").split("\n")[0]
wall_s = wall_seconds("replay.time")
frames = int(read("replay.txt").split("\n")[1].split()[1])
program_speed = frames / 60 / wall_s
print(f"  pellory --headless --fixed-dt --script (level 2 played, {replay}): {frames / 60:.1f} game s "
      f"in {wall_s:.1f} s = {program_speed:.1f} x -> aim over 500 x: {ok(program_speed, 500, below=False)}")
bot = []
for path in sorted(glob.glob(os.path.join(out, "autoplay-*.json"))):
    try:
        report = json.load(open(path))
        game = report["runs"] * report["seconds"]["median"]
        time_file = os.path.basename(path)[:-5] + ".time"
        bot.append((game / wall_seconds(time_file), game, game / cpu_seconds(time_file)))
    except (KeyError, TypeError, ValueError, AttributeError):
        pass
if bot:
    speed = statistics.median(b[0] for b in bot)
    print(f"  pellory --autoplay --level 2 --runs 10 (the bot, whole process, about {bot[0][1]:.0f} game s): "
          f"{speed:.0f} x (runs: {', '.join(f'{b[0]:.0f}' for b in bot)}; in CPU time "
          f"{statistics.median(b[2] for b in bot):.0f} x) -> aim over 500 x: {ok(speed, 500, below=False)}")
print()
print("Peak memory (maximum resident set size)")
peaks = {
    "pellory replaying level 2 played to its end": max_rss_mib("replay.time"),
    **({"pellory --autoplay, ten runs of level 2": max_rss_mib("autoplay-0.time")} if bot else {}),
    "in-process, level 2 drawn in software": max_rss_mib("simulation-sdl.time"),
    "in-process, levels 2, 25, 30 played, nothing drawn": max_rss_mib("simulation-counting-0.time"),
}
for name, value in peaks.items():
    print(f"  {name:52} {value:6.1f} MiB")
worst = max(peaks.values())
print(f"  aim: under 120 MB -> {ok(worst * 1.048576, 120)}")
EOF
