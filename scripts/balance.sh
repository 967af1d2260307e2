#!/usr/bin/env bash
# Balancing figures: autoplay battles on every battlefield and difficulty, then one traced
# Medium battle per battlefield for the enemies' first shots. Prints the README's table.
#
#   bash scripts/balance.sh [--bin PATH] [--content DIR] [--battles N] [--seed S] [--jobs J]
#                           [--worlds "A B"] [--difficulties "Easy Hard"] [--out DIR]
#
# Needs a built game (default build/ci; a release build is as good). At most --jobs runs at a
# time (default 4): every run keeps one core busy.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/ci/src/app/tankbattle
content=content
battles=20
seed=1
jobs=4
worlds="Battlefield TankDesertScene Summertank Winter"
difficulties="Easy Medium Hard"
out=$(mktemp -d /tmp/tankbattle-balance.XXXXXX)
while [[ $# -gt 0 ]]; do
    case "$1" in
    --bin) bin=$2; shift 2 ;;
    --content) content=$2; shift 2 ;;
    --battles) battles=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --worlds) worlds=$2; shift 2 ;;
    --difficulties) difficulties=$2; shift 2 ;;
    --out) out=$2; mkdir -p "$out"; shift 2 ;;
    *) echo "balance.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ -x $bin ]] || { echo "balance.sh: no game at $bin (build it first)" >&2; exit 2; }

export bin content battles seed out
runs=()
for w in $worlds; do
    for d in $difficulties; do runs+=("battles $w $d"); done
    runs+=("trace $w Medium")
done
echo "balance.sh: ${#runs[@]} runs, $jobs at a time, results in $out" >&2
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c '
    set -e
    what=$0 w=$1 d=$2
    if [[ $what == battles ]]; then
        "$bin" --headless --autoplay --content "$content" --world "$w" --difficulty "$d" \
            --battles "$battles" --seed "$seed" > "$out/$w-$d.jsonl"
    else
        # A traced battle is a single scene run; the game stops when the battle ends.
        "$bin" --headless --autoplay --content "$content" --scene "$w" --difficulty "$d" \
            --seed "$seed" --max-frames 36000 --prefs "$out/$w.prefs" \
            --trace "$out/$w-$d.trace.jsonl" > "$out/$w-$d.summary.json"
    fi
    echo "  done: $what $w $d" >&2'

python3 - "$out" "$worlds" "$difficulties" <<'EOF'
import json, statistics, sys
out, worlds, difficulties = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
goal = {"Easy": (0.85, 1.0), "Medium": (0.50, 0.80), "Hard": (0.20, 0.55)}

def battles(world, difficulty):
    with open(f"{out}/{world}-{difficulty}.jsonl") as f:
        rows = [json.loads(line) for line in f if line.strip()]
    return [r for r in rows if not r.get("summary")]

print("| battlefield | difficulty | wins | losses | time-outs | win rate | goal | median length (s) |")
print("|---|---|---|---|---|---|---|---|")
lengths = []
for w in worlds:
    for d in difficulties:
        rows = battles(w, d)
        n = len(rows)
        wins = sum(r["outcome"] == "win" for r in rows)
        losses = sum(r["outcome"] == "loss" for r in rows)
        timeouts = sum(r["outcome"] == "timeout" for r in rows)
        times = [r["gameTime"] for r in rows]
        lengths += times
        lo, hi = goal.get(d, (0, 1))
        rate = wins / n if n else 0
        mark = "ok" if lo <= rate <= hi else "MISSED"
        print(f"| {w} | {d} | {wins} | {losses} | {timeouts} | {rate:.0%} | {lo:.0%}-{hi:.0%} {mark} "
              f"| {statistics.median(times):.0f} |")
print(f"\nMedian battle length over all {len(lengths)} battles: {statistics.median(lengths):.0f} s "
      f"(goal 60-150 s)\n")

# First shots: from the first moment an enemy sees the player (in its range, nothing between)
# to that enemy's next shot.
print("| battlefield (Medium, traced) | enemies that saw the player | fired within 10 s | "
      "delays (s) | outcome |")
print("|---|---|---|---|---|")
for w in worlds:
    sees, fired = {}, {}
    try:
        events = [json.loads(l) for l in open(f"{out}/{w}-Medium.trace.jsonl") if l.strip()]
        summary = json.loads(open(f"{out}/{w}-Medium.summary.json").read().splitlines()[-1])
    except (OSError, ValueError):
        print(f"| {w} | no trace | | | |")
        continue
    for e in events:
        if e["kind"] == "ai_sees_player" and e.get("side") == "Enemy":
            sees.setdefault(e["ai"], e["time"])
        elif e["kind"] == "ai_shot" and e["ai"] in sees and e["ai"] not in fired:
            fired[e["ai"]] = e["time"] - sees[e["ai"]]
    delays = [fired.get(a) for a in sees]
    within = sum(1 for d in delays if d is not None and d <= 10)
    shown = ", ".join("never" if d is None else f"{d:.1f}" for d in delays)
    print(f"| {w} | {len(sees)} | {within} | {shown} | {summary.get('outcome')} "
          f"{summary.get('gameTime', 0):.0f} s |")
EOF
