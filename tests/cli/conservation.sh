#!/usr/bin/env bash
# The conservation check: each level played by the bot from a fresh save at that level with
# some gold, the player and hired workers carrying together until every unlock area (and so
# every purchase the bot makes on the way) is done. Every frame the run checks its rules, the
# goods ledger among them (every part, box and bundle made is on a stack, in a hand, on an
# input or the floor, or was used) and the worker watch (no worker stands still ten seconds
# while a job is open); a broken one stops the run with exit 1. The report's accounts, read
# from the machines themselves, must chain: no machine takes in more than the one before made.
# The three levels run side by side.
. "$(dirname "$0")/lib/check.sh"

# level | gold in the save | simulated minutes at most
levels=("3010101|1000|15" "3010102|1500|20" "3010103|6000|32")
# Under the sanitizers the game runs several times slower: the first level only, shorter.
if [ "${IF_SANITIZED:-0}" = 1 ]; then levels=("3010101|1000|6"); fi

pids=()
for row in "${levels[@]}"; do
  IFS='|' read -r level gold minutes <<<"$row"
  "$bin" autoplay --start-level "$level" --start-gold "$gold" --level "$level" \
    --minutes "$minutes" --seed 5 --data-dir "$work/data-$level" --report "$work/$level.json" \
    >"$work/$level.out" 2>"$work/$level.err" &
  pids+=("$!:$level")
done
for entry in "${pids[@]}"; do
  wait "${entry%%:*}" || fail "level ${entry#*:} exited $?: $(cat "$work/${entry#*:}.err")"
done

for row in "${levels[@]}"; do
  IFS='|' read -r level gold minutes <<<"$row"
  python3 - "$work/$level.json" "$level" "${IF_SANITIZED:-0}" <<'PY' || exit 1
import json, sys
report, level_id, sanitized = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3] == "1"
def fail(msg):
    print(f"FAIL: level {level_id}: {msg}"); sys.exit(1)
levels = [l for l in report["levels"] if l["level"] == level_id]
if len(levels) != 1:
    fail(f"expected one record of the level, got {[l['level'] for l in report['levels']]}")
level = levels[0]
whats = [p["what"] for p in level["purchases"]]
if not sanitized:
    if not level["finished"]:
        fail(f"not won in time; purchases: {whats}")
    for kind in ("unlock ", "upgrade ", "hire worker ", "capacity "):
        if not any(w.startswith(kind) for w in whats):
            fail(f"no purchase of the kind '{kind.strip()}': {whats}")
machines = level["machines"]
def total(kind, key):
    return sum(m.get(key, 0) for name, m in machines.items() if name.startswith(kind))
parts, boxes = total("PartsMachine", "made"), total("PackageMachine", "made")
if min(parts, boxes, total("Truck", "made")) <= 0:
    fail(f"a kind of machine made nothing: {machines}")
if total("PackageMachine", "taken") > parts or total("Truck", "taken") > boxes:
    fail(f"a machine took in more than the machines before it made: {machines}")
if level["cashed"] > total("Truck", "made"):
    fail(f"{level['cashed']} bundles cashed of {total('Truck', 'made')} thrown")
PY
done

# A data folder that holds a save is refused (and keeps it); so is a level the table lacks.
"$bin" autoplay --start-level 3010101 --data-dir "$work/data-3010101" >/dev/null 2>"$work/again.err"
code=$?
[ "$code" = 2 ] || fail "a second start save exited $code, expected 2"
[ "$(wc -l <"$work/again.err")" = 1 ] || fail "expected one line: $(cat "$work/again.err")"
"$bin" save dump --data-dir "$work/data-3010101" >/dev/null 2>&1 || fail "the refused run spoiled the save"
"$bin" autoplay --start-level 99 --data-dir "$work/none" >/dev/null 2>"$work/level.err"
code=$?
[ "$code" = 2 ] || fail "an unknown level exited $code, expected 2"
grep -q "level 99" "$work/level.err" || fail "the line does not name the level: $(cat "$work/level.err")"
echo PASS
