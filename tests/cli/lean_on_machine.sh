#!/usr/bin/env bash
# A player who keeps walking into a working parts machine stands still: the machine's work
# cycle animates its model, never the collider the player leans on.
. "$(dirname "$0")/lib/check.sh"
scene="${3:-Level1}"

# Drag left from the middle of the screen and hold: the player walks west into PartsMachine2.
cat >"$work/lean.json" <<'JSON'
[{"frame": 5, "action": "down", "x": 540, "y": 960},
 {"frame": 6, "action": "move", "x": 460, "y": 960}]
JSON
"$bin" run --headless --scene "$scene" --frames 720 --quiet --data-dir "$work/data" \
  --input "$work/lean.json" --state "$work/out.jsonl" --state-every 1 2>"$work/err" ||
  fail "exited $?: $(cat "$work/err")"
python3 - "$work/out.jsonl" <<'PY' || exit 1
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
late = [l for l in lines if l["frame"] >= 300]
xs = [l["player"]["position"][0] for l in late]
zs = [l["player"]["position"][2] for l in late]
if not xs or late[-1]["player"]["speed"] <= 0:
    sys.exit("FAIL: no player in the state lines")
if xs[0] > -4.0:
    sys.exit(f"FAIL: the player never reached the machine (x = {xs[0]:.3f})")
spread = max(max(xs) - min(xs), max(zs) - min(zs))
if spread > 0.002:
    sys.exit(f"FAIL: the player leaning on the machine moved {spread * 100:.1f} cm")
print(f"lean_on_machine: 1 passed, 0 failed (player at x {xs[0]:.3f}, spread {spread * 1000:.2f} mm)")
PY
