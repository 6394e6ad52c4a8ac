#!/usr/bin/env bash
# What is bought in a level survives quitting, and the factory earns while the game is closed.
# A run from the start-up scene presses Start and plays the first level's chain script (an
# unlock area paid in full, a worker hired who then carries on alone), and quits:
# - a second run on the same data folder shows the level as the first left it;
# - a start with the wall clock an hour later (faketime) shows the welcome-back card with the
#   workers' saved rate times an hour; Collect raises the gold by exactly that, and a start
#   with no new time away shows nothing and pays nothing;
# - a save written before purchases were kept opens on its level, started fresh.
. "$(dirname "$0")/lib/check.sh"
shift 2
command -v faketime >/dev/null || fail "faketime is missing (scripts/setup installs it)"
# faketime's preloaded clock hangs a sanitized program at start (both hook the clock before
# main), so sanitized runs leave the clock alone and check what needs no shift; the away
# earnings are checked under the sanitizers by the game tests through the wall-clock seam.
shifted=1
[ "${IF_SANITIZED:-0}" = 1 ] && shifted=0

extra=("$@")
run() {  # run DATA FRAMES SCRIPT STATE [CLOCK]: CLOCK shifts the wall clock (faketime -f)
  local clock=()
  [ -n "${5:-}" ] && clock=(faketime -f "$5")
  "${clock[@]+"${clock[@]}"}" "$bin" run --headless --frames "$2" --quiet --data-dir "$1" \
    --input "$3" --state "$4" --state-every 5 "${extra[@]+"${extra[@]}"}" 2>"$work/err" \
    >/dev/null || fail "run exited $?: $(cat "$work/err")"
}
echo '[]' >"$work/none.json"

# press STATE BUTTON SCRIPT: a script pressing BUTTON (first seen in STATE's lines) at its centre.
press() {
  python3 - "$1" "$2" "$3" <<'PY' || fail "no $2 in $1"
import json, sys
state, button, out = sys.argv[1:4]
for line in (json.loads(l) for l in open(state)):
    rects = [b["rect"] for b in line.get("buttons", []) if b["name"] == button and b["interactable"]]
    if rects:
        x, y, w, h = rects[0]
        f = line["frame"] + 2
        json.dump([{"frame": f, "action": "down", "x": x + w / 2, "y": y + h / 2},
                   {"frame": f + 2, "action": "up", "x": x + w / 2, "y": y + h / 2}], open(out, "w"))
        sys.exit(0)
sys.exit(1)
PY
}

run "$work/look" 120 "$work/none.json" "$work/look.jsonl"
press "$work/look.jsonl" StartButton "$work/start.json"
python3 - "$work" "$src" <<'PY'
import json, sys
work, src = sys.argv[1:3]
script = json.load(open(f"{work}/start.json"))
chain = json.load(open(f"{src}/assets/scripts/level1_chain.json"))
script += [dict(e, frame=e["frame"] + script[-1]["frame"] + 8) for e in chain]
json.dump(script, open(f"{work}/play.json", "w"))
open(f"{work}/frames", "w").write(str(script[-1]["frame"] + 1800))  # 30 s of workers alone
PY
run "$work/data" "$(cat "$work/frames")" "$work/play.json" "$work/play.jsonl"
run "$work/data" 60 "$work/none.json" "$work/second.jsonl"
"$bin" save dump --data-dir "$work/data" >"$work/save.json" || fail "save dump exited $?"

if [ "$shifted" = 1 ]; then
  run "$work/data" 60 "$work/none.json" "$work/back.jsonl" "+1h"
  press "$work/back.jsonl" CollectButton "$work/collect.json"
  run "$work/data" 90 "$work/collect.json" "$work/collect.jsonl" "+1h"
  run "$work/data" 60 "$work/none.json" "$work/again.jsonl" "+1h"
fi

mkdir -p "$work/old"
cp "$src/tests/cli/save_dump_fixture/SaveData_1" "$src/tests/cli/save_dump_fixture/SaveData_1_BackUp" "$work/old/"
run "$work/old" 60 "$work/none.json" "$work/old.jsonl"

python3 - "$work" "$shifted" <<'PY' || exit 1
import json, os, sys
work, shifted = sys.argv[1], sys.argv[2] == "1"
def load(name):  # the lines from the moment the level is there (the first frames load it)
    if not os.path.exists(f"{work}/{name}"):
        return []
    return [l for l in (json.loads(t) for t in open(f"{work}/{name}")) if "away" in l and "gold" in l]
def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)
def bought(line):
    return ({a["name"]: (a["rest"], a["done"]) for a in line["unlockAreas"]},
            sorted(p["name"] for p in line["producers"]), len(line.get("workers", [])),
            line["gold"])
play, second, back, collect, again, old = (
    load(n) for n in ("play.jsonl", "second.jsonl", "back.jsonl", "collect.jsonl", "again.jsonl", "old.jsonl"))

# Purchases kept.
areas, machines, workers, gold = bought(play[-1])
if not any(done for _, done in areas.values()):
    fail(f"the first run paid no unlock area in full: {areas}")
if workers < 1:
    fail("the first run hired no worker")
ready = [l for l in second if l.get("gameState") == "GamePrepare"]
if not ready or bought(ready[-1]) != (areas, machines, workers, gold):
    fail(f"the second run shows {bought(ready[-1]) if ready else None}, "
         f"the first left {(areas, machines, workers, gold)}")
start = [l for l in old if l.get("gameState") == "GamePrepare"]
if not start or start[-1]["level"]["ID"] != 3010102 or start[-1]["gold"] != 4321:
    fail(f"an older save did not open on its level and gold: {start[-1] if start else None}")
if any(a["done"] or a["rest"] != a["price"] for a in start[-1]["unlockAreas"]):
    fail(f"an older save did not start its level fresh: {start[-1]['unlockAreas']}")

# Earned while away.
if any(l["away"]["shown"] for l in play + second):
    fail("a welcome back without time away")
if not shifted:
    print("progress_kept: 1 passed, 0 failed (the hour away is not run under the sanitizers)")
    sys.exit(0)
saved = json.load(open(f"{work}/save.json"))["levelProgress"]
rate = saved["workerGold"] * 1000 / saved["workerMillis"] if saved["workerMillis"] else 0
if rate <= 0:
    fail(f"the workers earned nothing while played: {saved}")
away = back[-1]["away"]
want = rate * 3600
if not away["shown"] or abs(away["seconds"] - 3600) > 2 or abs(away["gold"] - want) > want * 0.01:
    fail(f"an hour later: {away}, expected about {want:.0f} gold for 3600 s")
before = [l for l in collect if l["away"]["shown"]]
after = [l for l in collect if before and l["frame"] > before[-1]["frame"]]
if not before or not after:
    fail("Collect did not close the card")
paid = before[-1]["away"]["gold"]
if paid != away["gold"] or after[0]["gold"] != before[-1]["gold"] + paid:
    fail(f"gold {before[-1]['gold']} -> {after[0]['gold']} on collecting {paid}")
if after[-1]["away"] != {"seconds": 0, "gold": 0, "shown": False}:
    fail(f"after Collect: {after[-1]['away']}")
if again[-1]["away"]["shown"] or again[-1]["gold"] != after[-1]["gold"]:
    fail(f"a start with no new time away: {again[-1]['away']}, gold {again[-1]['gold']}")
print(f"progress_kept: 2 passed, 0 failed ({sum(d for _, d in areas.values())} areas done, "
      f"{workers} workers; {paid} gold for an hour away at {rate:.3f} gold/s)")
PY
