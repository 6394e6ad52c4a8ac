#!/usr/bin/env bash
# The bot plays the first minutes of the game through the pointer alone: it earns gold and
# pays the first unlock area, the same seed gives the same report byte for byte, the plot is
# an SVG document, a short soak keeps every invariant, and a bad argument is refused.
. "$(dirname "$0")/lib/check.sh"
# Under the sanitizers the game runs several times slower: one run of 2.5 minutes and a one-minute
# soak there; the release tree plays two runs of 3 minutes (compared byte for byte) and 3 minutes
# of soak.
runs="a b" minutes=3 soak_hours=0.05
if [ "${IF_SANITIZED:-0}" = 1 ]; then runs="a" minutes=2.5 soak_hours=0.017; fi

for run in $runs; do
  "$bin" autoplay --minutes "$minutes" --seed 7 --data-dir "$work/data-$run" --report "$work/$run.json" \
    --plot "$work/$run.svg" >"$work/$run.out" 2>"$work/$run.err" ||
    fail "run $run exited $?: $(cat "$work/$run.err")"
done
if [ "$runs" = "a b" ]; then
  cmp -s "$work/a.json" "$work/b.json" || fail "two runs with seed 7 wrote different reports"
fi
grep -q "^level 3010101: " "$work/a.out" || fail "no summary line: $(cat "$work/a.out")"
head -c 200 "$work/a.svg" | grep -q "<svg" || fail "the plot is not an SVG document"

python3 - "$work/a.json" <<'PY' || exit 1
import json, sys
report = json.load(open(sys.argv[1]))
level = report["levels"][0]
def fail(msg):
    print("FAIL:", msg); sys.exit(1)
unlocks = [p for p in level["purchases"] if p["what"].startswith("unlock ")]
if not unlocks:
    fail(f"the bot paid no unlock area: {level['purchases']}")
if unlocks[0]["time"] > 120:
    fail(f"the first unlock came at {unlocks[0]['time']} s")
if max(g for _, g in level["gold"]) <= 0:
    fail("the gold never rose")
made = {name: m["made"] for name, m in level["machines"].items()}
if not all(made.get(n, 0) > 0 for n in ("PartsMachine1", "PackageMachine", "Truck")):
    fail(f"a machine of the chain made nothing: {made}")
for name, m in level["machines"].items():
    if not 0.0 <= m["idleShare"] <= 1.0:
        fail(f"{name}: idle share {m['idleShare']} outside 0..1")
PY

# A short soak: every invariant holds for a few simulated minutes.
"$bin" autoplay --hours "$soak_hours" --data-dir "$work/soak" >"$work/soak.out" 2>"$work/soak.err" ||
  fail "the soak exited $?: $(cat "$work/soak.err")"

# Bad options are refused up front (a soak must not lose its report at the end), each in one
# line with exit code 2, and nothing is made in the data folder.
touch "$work/plain_file"
# arguments|the fragment the error line must hold
bad=(
  "--minutes -1|--minutes: expected a number of seconds above 0"
  "--seed -1|--seed: expected a whole number from 0 to 4294967295"
  "--level 999|--level: no level with the ID \"999\" in the level table"
  "--level first|--level: no level with the ID \"first\""
  "--data-dir $work/plain_file|--data-dir: \"$work/plain_file\" is not a folder"
  "--report $work/missing/report.json|--report: no folder \"$work/missing\""
  "--plot $work/missing/plot.svg|--plot: no folder \"$work/missing\""
  "--state $work/missing/s.jsonl|--state: no folder \"$work/missing\""
  "--assets $work/missing|--assets: \"$work/missing\" is not a folder"
)
for row in "${bad[@]}"; do
  args="${row%%|*}"
  expected="${row#*|}"
  data=(--data-dir "$work/refused_data")
  case "$args" in *--data-dir*) data=() ;; esac
  # shellcheck disable=SC2086
  "$bin" autoplay "${data[@]}" $args >/dev/null 2>"$work/bad.err"
  code=$?
  [ "$code" = 2 ] || fail "autoplay $args exited $code, expected 2: $(cat "$work/bad.err")"
  [ "$(wc -l <"$work/bad.err")" = 1 ] || fail "autoplay $args: expected one error line, got: $(cat "$work/bad.err")"
  grep -qF -- "$expected" "$work/bad.err" || fail "autoplay $args: unexpected line: $(cat "$work/bad.err")"
  [ ! -e "$work/refused_data" ] || fail "autoplay $args made the data folder"
done
"$bin" autoplay --data-dir "" >/dev/null 2>"$work/bad.err"
[ $? = 2 ] && grep -qF -- '--data-dir: expected a value, got an empty text' "$work/bad.err" ||
  fail "autoplay --data-dir \"\" was not refused: $(cat "$work/bad.err")"
echo PASS
