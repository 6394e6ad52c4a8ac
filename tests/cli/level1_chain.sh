#!/usr/bin/env bash
# The whole first-level chain played headless by one pointer script: the gold pays an unlock
# area in full, a new machine appears, the HR station's hire button (found in the "buttons"
# list where the script taps) hires a worker, and the worker carries goods while the player
# stands still far from the package machine whose input keeps rising; every gain on the way is
# heard in the state lines' sounds.
. "$(dirname "$0")/lib/check.sh"

script="$src/assets/scripts/level1_chain.json"
"$bin" run --headless --scene Level1 --frames 10200 --quiet --data-dir "$work/data" \
  --input "$script" --state "$work/out.jsonl" --state-every 10 2>"$work/err" ||
  fail "exited $?: $(cat "$work/err")"

python3 - "$work/out.jsonl" "$script" <<'PY' || exit 1
import json, math, sys

lines = [json.loads(l) for l in open(sys.argv[1])]
events = json.load(open(sys.argv[2]))

def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)

# An unlock area drained step by step down to done.
first = {a["name"]: a for a in lines[0]["unlockAreas"]}
done = [a for a in lines[-1]["unlockAreas"] if a["done"]]
if not done:
    fail("no unlock area reached done")
area = done[0]["name"]
rests = sorted({next(a["rest"] for a in l["unlockAreas"] if a["name"] == area) for l in lines})
if first[area]["done"] or len(rests) < 3 or rests[0] != 0:
    fail(f"{area} was not drained to 0 in steps: {rests}")

# A machine that was not there at the start.
before = {p["name"] for p in lines[0]["producers"]}
appeared = [p["name"] for p in lines[-1]["producers"] if p["name"] not in before]
if not appeared:
    fail("no new producer appeared")

# The hire tap lands on the interactable hire button of the line just before it.
tap = [e for e in events if e["action"] == "down"][-1]
at_tap = [l for l in lines if l["frame"] <= tap["frame"]][-1]
hire = [b for b in at_tap.get("buttons", []) if b["name"] == "Hire" and b["interactable"]]
if not hire:
    fail(f"no hire button on screen at frame {at_tap['frame']}")
x, y, w, h = hire[0]["rect"]
if not (x <= tap["x"] <= x + w and y <= tap["y"] <= y + h):
    fail(f"the tap {tap['x']},{tap['y']} misses the hire button {hire[0]['rect']}")
if at_tap.get("workers"):
    fail("a worker existed before the tap")

after = [l for l in lines if l["frame"] > tap["frame"] + 10]
if not after or not after[0].get("workers"):
    fail("no worker after pressing the hire button")
if not any(w["carrying"] for l in after for w in l["workers"]):
    fail("the hired worker never carried anything")
if not any("Parts" in w["carrying"] and w["target"] and w["target"].startswith("Package")
           for l in after for w in l["workers"]):
    fail("the hired worker never took parts to a package machine")

# The package machine's input rises while the player stands still far away.
def package(l):
    return next(p for p in l["producers"] if p["name"] == "PackageMachine")
rises = 0
for a, b in zip(after, after[1:]):
    if a["player"]["position"] != b["player"]["position"]:
        continue
    far = math.dist(b["player"]["position"], package(b)["inputArea"]) > 8.0
    if far and package(b)["input"] > package(a)["input"]:
        rises += 1
if rises < 3:
    fail(f"the package machine's input rose only {rises} times with the player standing still")

# Each gain is heard: a state line lists the effects started since the line before it, so a
# change between two lines comes with its effect in the second one.
def heard(line, name):
    return name in line["sounds"]
def carried(l):
    return len(l["player"]["carrying"])
moments = {"pick_up": 0, "put_down": 0, "box_made": 0, "coins_land": 0, "unlock": 0, "hire": 0}
for a, b in zip(lines, lines[1:]):
    checks = [
        ("pick_up", carried(b) > carried(a) and b["player"]["carrying"][:carried(a)] == a["player"]["carrying"]),
        ("put_down", carried(b) < carried(a)),
        ("box_made", any(pb["type"] == "Package" and pb["output"] > pa["output"]
                         for pa, pb in zip(a["producers"], b["producers"]) if pa["name"] == pb["name"])),
        ("coins_land", b["gold"] > a["gold"]),
        ("unlock", sum(x["done"] for x in b["unlockAreas"]) > sum(x["done"] for x in a["unlockAreas"])),
        ("hire", len(b.get("workers", [])) > len(a.get("workers", []))),
    ]
    for name, happened in checks:
        if happened:
            moments[name] += 1
            if not heard(b, name):
                fail(f"frame {b['frame']}: {name.replace('_', ' ')} happened without its sound: {b['sounds']}")
missing = [name for name, count in moments.items() if not count]
if missing:
    fail(f"the run never showed {missing}")
total = {name: sum(l["sounds"].count(name) for l in lines) for name in ("cash", "coins_land")}
# Every bundle cashed lands as coins on the counter; a few may still fly at the end.
if not 0 <= total["cash"] - total["coins_land"] <= 6 or not total["cash"]:
    fail(f"cashed {total['cash']} bundles, {total['coins_land']} landed")
# The first steps guide points where the chain goes next, by what the player carries: parts to
# a package machine's input, boxes to a truck's input, with empty hands and no gold to a parts
# machine's output, with gold to an unlock area; once the first unlock is done it is gone.
def near(a, b):
    return a is not None and b is not None and math.dist(a, b) < 0.01
first_unlock = next(l["frame"] for l in lines if any(x["done"] for x in l["unlockAreas"]))
kinds = set()
for a, b in zip(lines, lines[1:]):
    g = b.get("guide")
    if b["frame"] > first_unlock + 10:
        if g is not None:
            fail(f"frame {b['frame']}: the guide is still there after the first unlock: {g}")
        continue
    # The guide looks every few frames: judge a line only when the one before carried the same.
    if b["frame"] >= first_unlock or a["player"]["carrying"] != b["player"]["carrying"]:
        continue
    if g is None or g["target"] is None:
        fail(f"frame {b['frame']}: no guide before the first unlock: {g}")
    top = b["player"]["carrying"][-1] if b["player"]["carrying"] else None
    want = {"Parts": [p["inputArea"] for p in b["producers"] if p["type"] == "Package"],
            "Boxes": [p["inputArea"] for p in b["producers"] if p["type"] == "Truck"]}.get(top)
    if want is None:
        want = ([x["position"] for x in b["unlockAreas"]] if b["gold"] > 0 else
                [p["outputArea"] for p in b["producers"] if p["type"] == "Part"])
    if not any(near(g["target"], w) for w in want):
        fail(f"frame {b['frame']}: carrying {top} with {b['gold']} gold, the guide points at {g['target']}")
    kinds.add(top if top else ("gold" if b["gold"] > 0 else "empty"))
if kinds != {"Parts", "Boxes", "empty", "gold"}:
    fail(f"the guide was seen for {sorted(kinds)} only")
print(f"level1_chain: 1 passed, 0 failed ({area} done, {appeared[0]} appeared, input rose {rises} times, "
      f"{total['cash']} bundles heard)")
PY
