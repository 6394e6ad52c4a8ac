#!/usr/bin/env bash
# A level reloaded in place from its files while it runs headless (run --watch): a script's
# "reload" event regenerates the scene from the edited data file and keeps the player's place,
# goods, gold, unlocks and hired worker; an edit during the run shows its new price within 60 frames; a broken
# data file is shown as one line and the level plays on.
. "$(dirname "$0")/lib/check.sh"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A copy of the editor data and the generators: the runs edit and regenerate it.
tree() {
  mkdir -p "$1/assets" "$1/tools"
  cp -r "$src/assets/levels" "$src/assets/scenes" "$src/assets/tables" "$src/assets/Resources" "$1/assets/"
  cp -r "$src/tools/scenes" "$1/tools/"
}
price() { sed -i "s/\"price\": 700,/\"price\": $2,/" "$1/assets/levels/Level1.json"; }

# 1. A "reload" event at frame 7000 of the first-level chain, with UnlockTruck2 cheaper in the data.
tree "$work/a"
price "$work/a" 600
python3 - "$src/assets/scripts/level1_chain.json" "$work/reload.json" <<'PY'
import json, sys
events = json.load(open(sys.argv[1])) + [{"frame": 7000, "action": "reload"}]
json.dump(sorted(events, key=lambda e: e["frame"]), open(sys.argv[2], "w"))
PY
"$bin" run --headless --watch --scene Level1 --frames 7100 --quiet --data-dir "$work/data" \
  --assets "$work/a/assets" --input "$work/reload.json" --state "$work/a.jsonl" 2>"$work/err" ||
  fail "the reload run exited $?: $(cat "$work/err")"
python3 - "$work/a.jsonl" <<'PY' || exit 1
import json, sys
lines = {l["frame"]: l for l in map(json.loads, open(sys.argv[1]))}
before, after, later = lines[6999], lines[7001], lines[7100]
def truck2(line):
    return next(a for a in line["unlockAreas"] if a["name"] == "UnlockTruck2")
problems = []
if truck2(before)["price"] != 700 or truck2(after)["price"] != 600:
    problems.append(f"UnlockTruck2 asks {truck2(before)['price']} then {truck2(after)['price']}, not 700 then 600")
for key in ("gold",):
    if before[key] != after[key]:
        problems.append(f"{key} {before[key]} before the reload, {after[key]} after")
if before["player"]["position"] != after["player"]["position"]:
    problems.append(f"the player moved from {before['player']['position']} to {after['player']['position']}")
if not before["player"]["carrying"] or before["player"]["carrying"] != after["player"]["carrying"]:
    problems.append(f"carrying {before['player']['carrying']} before, {after['player']['carrying']} after")
done = lambda line: sorted(a["name"] for a in line["unlockAreas"] if a["done"])
if not done(before) or done(before) != done(after):
    problems.append(f"unlocked {done(before)} before, {done(after)} after")
if len(before["workers"]) != 1 or len(later["workers"]) != 1:
    problems.append(f"{len(before['workers'])} workers before, {len(later['workers'])} after")
machines = lambda line: sorted(p["name"] for p in line["producers"])
if machines(before) != machines(after) or machines(after) != machines(later):
    problems.append(f"machines {machines(before)} before, {machines(after)} after")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

# 2. Edits during a run: a broken file first (shown, the level stays), then a good one.
tree "$work/b"
"$bin" run --headless --watch --scene Level1 --frames 5000000 --quiet --data-dir "$work/data2" \
  --assets "$work/b/assets" --input "$src/assets/scripts/level1_chain.json" --state "$work/b.jsonl" \
  --state-every 5 2>"$work/err2" &
pid=$!
# The frame of the last state line if it satisfies the python condition on `l`, after waiting
# for one that does (the run writes a line every 5 frames).
wait_for() {
  for _ in $(seq 1 600); do
    tail -n 1 "$work/b.jsonl" 2>/dev/null | python3 -c "
import json, sys
try:
    l = json.loads(sys.stdin.read())
except ValueError:
    sys.exit(1)
if not ($1):
    sys.exit(1)
print(l['frame'])" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
# The first state line with the condition, as JSON. The run may be writing the last line: one
# that does not parse yet is not read.
first_line() {
  python3 -c "
import json, sys
for text in open(sys.argv[1]):
    try:
        l = json.loads(text)
    except ValueError:
        continue
    if $1:
        print(json.dumps(l))
        break" "$work/b.jsonl"
}
# The newest whole state line (the run writes on meanwhile, so the file's tail may be half a line).
last_line() {
  for _ in $(seq 1 200); do
    tail -n 1 "$work/b.jsonl" | python3 -c "
import json, sys
text = sys.stdin.read()
if not text.endswith(chr(10)):
    sys.exit(1)
json.loads(text)
print(text, end='')" 2>/dev/null && return 0
    sleep 0.01
  done
  return 1
}
truck2='next(a for a in l["unlockAreas"] if a["name"] == "UnlockTruck2")'
wait_for "l['frame'] >= 7000" >/dev/null || fail "the watched run did not reach frame 7000: $(tail -c 300 "$work/err2")"
last=$(last_line) || fail "no whole state line to compare with"
sed -i 's/"price": 700,/"price": "seven hundred",/' "$work/b/assets/levels/Level1.json"
wait_for "l.get('notice')" >/dev/null || fail "a broken data file was not shown"
python3 - "$(first_line "l.get('notice')")" "$last" <<'PY' || exit 1
import json, sys
l, before = json.loads(sys.argv[1]), json.loads(sys.argv[2])
notice = l["notice"]
truck = next(a for a in l["unlockAreas"] if a["name"] == "UnlockTruck2")
if "levels/Level1.json:" not in notice or "UnlockTruck2.price" not in notice or truck["price"] != 700:
    print(f"FAIL: a broken file shows {notice!r}, UnlockTruck2 asks {truck['price']}")
    sys.exit(1)
if l["gold"] != before["gold"] or l["player"]["position"] != before["player"]["position"]:
    print(f"FAIL: the level did not play on as it was after a broken file")
    sys.exit(1)
PY
sed -i 's/"price": "seven hundred",/"price": 600,/' "$work/b/assets/levels/Level1.json"
before=$(last_line) || fail "no whole state line after the edit"  # where the run stands now
wait_for "$truck2['price'] == 600 and not l.get('notice')" >/dev/null || fail "the new price never showed"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""
python3 - "$(first_line "$truck2['price'] == 600")" "$before" <<'PY' || exit 1
import json, sys
after, before = json.loads(sys.argv[1]), json.loads(sys.argv[2])
late = after["frame"] - before["frame"]
if late > 60:
    print(f"FAIL: the new price showed {late} frames after the edit")
    sys.exit(1)
if after["gold"] != before["gold"]:
    print(f"FAIL: gold {before['gold']} before the edit, {after['gold']} after the reload")
    sys.exit(1)
print(f"level_reload: 3 passed, 0 failed (the new price {late} frames after the edit)")
PY
