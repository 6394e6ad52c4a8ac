#!/usr/bin/env bash
# The level data files and their generator (tools/scenes/make_levels.py): a bad file is refused
# with one line naming the file and the line at fault, exit 2, and no scene is written; an
# edited price reaches the scene.
set -u
export IF_BIN="$1"  # the game bakes the generated scenes' navigation meshes
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$src" "$work" <<'EOF'
import json
import os
import subprocess
import sys

src, work = sys.argv[1], sys.argv[2]
generator = os.path.join(src, "tools", "scenes", "make_levels.py")
original = open(os.path.join(src, "assets", "levels", "Level1.json"), encoding="utf-8").read()
levels, out = os.path.join(work, "levels"), os.path.join(work, "out")
os.makedirs(levels)
os.makedirs(out)
failures = []


def line_of(text, needle):
    return text[:text.index(needle)].count("\n") + 1


def run(text, names=("Level1",)):
    with open(os.path.join(levels, "Level1.json"), "w", encoding="utf-8") as f:
        f.write(text)
    return subprocess.run([sys.executable, generator, "--levels", levels, "--out", out, *names],
                          capture_output=True, text=True)


price = '"price": 700'
# (what is wrong, old text, new text, words the message must hold, the text on the line at fault
# where it is not the new text)
CASES = [
    ("a price in quotes", price, '"price": "700"', "unlocks.UnlockTruck2.price must be a whole number"),
    ("a decimal price", '"price": 350', '"price": 3.5', "unlocks.UnlockPackageMachine2.price must be a whole"),
    ("a negative price", price, '"price": -5', "unlocks.UnlockTruck2.price is -5; it must be at least 0"),
    ("a misspelt field", price, '"prise": 900', "unlocks.UnlockTruck2.prise is not a field here"),
    ("no bundles", '"bundles": 5\n', '"bundles": 0\n', "machines.Truck2.bundles is 0; it must be from 1 to 50"),
    ("an unlock of no machine", '"unlocks": "Truck2"', '"unlocks": "Truck9"', "'Truck9', which is not a machine"),
    ("rows of no table", '"rows": "truck"', '"rows": "lorry"', "not a table of rows"),
    ("a missing field", '"cashValue": 2, ', "", "gold lacks the field 'cashValue'", '"gold"'),
    ("a trailing comma", '"price": 700,', '"price": 700,,', "not JSON"),
    ("a key twice", price, price + ', "price": 800', "'price' appears twice"),
    ("rows out of order", '{"level": 1,', '{"level": 2,', "rows count levels from 0"),
    ("a file named for another level", '"name": "Level1"', '"name": "Level2"', "named for \"Level1\""),
    ("a hidden machine nothing unlocks", '"unlocks": "PartsMachine3"', '"unlocks": "PartsMachine1"',
     "'PartsMachine1', which is not hidden"),
    ("a palette colour that is no colour", '"palette": {', '"palette": {"floor": "white", ',
     "theme.palette.floor must be a colour"),
    ("a palette entry that does not exist", '"palette": {', '"palette": {"flor": "#FFFFFF", ',
     "theme.palette.flor is not a colour of the palette"),
    ("goods of no known shape", '"goods": "bolts"', '"goods": "nails"', "theme.goods is \"nails\"; it must be one of"),
    ("a prop of no known kind", '{"kind": "shelf"', '{"kind": "sofa"', "theme.props.0.kind is \"sofa\""),
    ("a prop without a place", '"kind": "pallet", "position": [-7.5, 0, 20.1]', '"kind": "pallet"',
     "theme.props.1 lacks the field 'position'"),
    ("windows beyond the wall", '"windows": 6', '"windows": 99', "theme.windows is 99; it must be from 0 to 24"),
]
for what, old, new, words, *at in CASES:
    assert old in original, f"{what}: the fixture lacks {old!r}"
    text = original.replace(old, new, 1)
    at = at[0] if at else new
    result = run(text)
    expected = f"{os.path.join(levels, 'Level1.json')}:{line_of(text, at)}: "
    lines = result.stderr.strip().splitlines()
    if result.returncode != 2 or len(lines) != 1 or not lines[0].startswith(expected) or words not in lines[0]:
        failures.append(f"{what}: exit {result.returncode}, said {result.stderr.strip()!r}; "
                        f"expected one line starting {expected!r} with {words!r}")
    if os.listdir(out):
        failures.append(f"{what}: a scene was written: {os.listdir(out)}")

# Two levels, the second bad: neither scene is written, the scene already there is kept.
kept = os.path.join(out, "Level2.json")
with open(kept, "w") as f:
    f.write("kept")
with open(os.path.join(levels, "Level2.json"), "w") as f:
    f.write(open(os.path.join(src, "assets", "levels", "Level2.json")).read())
result = run(original.replace(price, '"price": true', 1), names=("Level2", "Level1"))
if result.returncode != 2 or open(kept).read() != "kept" or os.path.exists(os.path.join(out, "Level1.json")):
    failures.append(f"one bad file of two: exit {result.returncode}, files {sorted(os.listdir(out))}")

# A good edit reaches the scene: the truck's unlock area asks the new price.
result = run(original.replace(price, '"price": 777', 1))
scene = json.load(open(os.path.join(out, "Level1.json"))) if result.returncode == 0 else {}
areas = [o for o in scene.get("objects", []) if o["name"] == "UnlockTruck2"]
goal = [c["fields"]["goldForUnlock"] for o in areas for c in o["components"] if c["type"] == "UnlockArea"]
if goal != [777]:
    failures.append(f"an edited price: exit {result.returncode} {result.stderr.strip()!r}, the scene asks {goal}")

for failure in failures:
    print("FAIL:", failure)
print(f"level_data: {len(CASES) + 2 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
EOF
