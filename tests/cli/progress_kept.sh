#!/usr/bin/env bash
# What is bought in a level survives quitting: a run from the start-up scene presses Start and
# plays the first level's chain script (an unlock area paid in full, a worker hired), quits, and a second run on the same data folder shows the level as the
# first left it. A save written before purchases were kept opens on its level, started fresh.
set -u
bin="$1"
src="$2"
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

extra=("$@")
run() {  # run DATA FRAMES SCRIPT STATE
  "$bin" run --headless --frames "$2" --quiet --data-dir "$1" --input "$3" --state "$4" \
    --state-every 10 "${extra[@]+"${extra[@]}"}" 2>"$work/err" >/dev/null || fail "run exited $?: $(cat "$work/err")"
}
echo '[]' >"$work/none.json"

# The Start button's centre, from the state lines of a run that only looks.
run "$work/look" 120 "$work/none.json" "$work/look.jsonl"
python3 - "$work" "$src" <<'PY' || fail "no script"
import json, sys
work, src = sys.argv[1:3]
lines = [json.loads(l) for l in open(f"{work}/look.jsonl")]
ready = [l for l in lines if l.get("gameState") == "GamePrepare"]
start = [b for b in ready[-1]["buttons"] if b["name"] == "StartButton"][0]
x, y, w, h = start["rect"]
f = ready[-1]["frame"]
chain = json.load(open(f"{src}/assets/scripts/level1_chain.json"))
script = [{"frame": f, "action": "down", "x": x + w / 2, "y": y + h / 2},
          {"frame": f + 2, "action": "up", "x": x + w / 2, "y": y + h / 2}]
script += [dict(e, frame=e["frame"] + f + 10) for e in chain]
json.dump(script, open(f"{work}/play.json", "w"))
print(script[-1]["frame"] + 120, file=open(f"{work}/frames", "w"))
PY

run "$work/data" "$(cat "$work/frames")" "$work/play.json" "$work/first.jsonl"
run "$work/data" 60 "$work/none.json" "$work/second.jsonl"
cp "$src/tests/cli/save_dump_fixture/SaveData_1" "$src/tests/cli/save_dump_fixture/SaveData_1_BackUp" \
  "$work/" && mkdir -p "$work/old" && mv "$work/SaveData_1" "$work/SaveData_1_BackUp" "$work/old/"
run "$work/old" 60 "$work/none.json" "$work/old.jsonl"

python3 - "$work" <<'PY' || exit 1
import json, sys
work = sys.argv[1]
def load(name):
    return [json.loads(l) for l in open(f"{work}/{name}")]
def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)
def bought(line):
    return ({a["name"]: (a["rest"], a["done"]) for a in line["unlockAreas"]},
            sorted(p["name"] for p in line["producers"]), len(line.get("workers", [])),
            line["gold"])
first, second, old = load("first.jsonl"), load("second.jsonl"), load("old.jsonl")
areas, machines, workers, gold = bought(first[-1])
if not any(done for _, done in areas.values()):
    fail(f"the first run paid no unlock area in full: {areas}")
if workers < 1:
    fail("the first run hired no worker")
ready = [l for l in second if l.get("gameState") == "GamePrepare"]
if not ready:
    fail("the second run never reached GamePrepare")
again = bought(ready[-1])
if again != (areas, machines, workers, gold):
    fail(f"the second run shows {again}, the first left {(areas, machines, workers, gold)}")
start = [l for l in old if l.get("gameState") == "GamePrepare"]
if not start or start[-1]["level"]["ID"] != 3010102 or start[-1]["gold"] != 4321:
    fail(f"an older save did not open on its level and gold: {start[-1] if start else old[-1]}")
if any(a["done"] or a["rest"] != a["price"] for a in start[-1]["unlockAreas"]):
    fail(f"an older save did not start its level fresh: {start[-1]['unlockAreas']}")
print(f"progress_kept: 1 passed, 0 failed ({sum(d for _, d in areas.values())} areas done, "
      f"{workers} workers, gold {gold})")
PY
