#!/usr/bin/env bash
# Balance sweeps (autoplay --sweep): a bad sweep file is refused with one line naming the file
# and the line before anything runs; a small sweep plays every variant on every seed in
# parallel and writes the table, the comparison report and the plot (PNG and SVG) from it.
. "$(dirname "$0")/lib/check.sh"
minutes=1.5
if [ "${IF_SANITIZED:-0}" = 1 ]; then minutes=1; fi

# (what is wrong, the sweep file's second line, words of the error)
while IFS='|' read -r what line words; do
  printf '{"seeds": 2,\n %s\n}\n' "$line" >"$work/bad.json"
  rm -rf "$work/bad-dir"
  "$bin" autoplay --sweep "$work/bad.json" --sweep-dir "$work/bad-dir" --report "$work/bad-report.json" \
    >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$what: exit $status, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: more than one error line: $(cat "$work/err")"
  grep -q "bad.json:2: .*$words" "$work/err" || fail "$what: '$(cat "$work/err")' lacks 'bad.json:2: ... $words'"
  [ ! -e "$work/bad-report.json" ] && [ ! -e "$work/bad-dir/runs" ] || fail "$what: something ran"
done <<'CASES'
a misspelt field|"vary": {"Level1.unlocks.UnlockTruck2.prise": [800]}|prise is not a field here
a level that does not exist|"vary": {"Level9.unlocks.UnlockTruck2.price": [800]}|no level "Level9"
a value the schema refuses|"variants": {"free": {"Level1.unlocks.UnlockTruck2.price": -1}}|must be at least 0
a single value to vary|"vary": {"Level1.unlocks.UnlockTruck2.price": 800}|must be a list of values
an unknown sweep field|"varry": {}|is not a field of a sweep
CASES

# A report with no folder to go to is refused before the first run, too.
printf '{"seeds": 1, "variants": {"shipped": {}}}\n' >"$work/ok.json"
"$bin" autoplay --sweep "$work/ok.json" --sweep-dir "$work/ok-dir" --report "$work/none/cmp.json" \
  >/dev/null 2>"$work/err"
[ $? -eq 2 ] && grep -q -- "--report: no folder" "$work/err" && [ ! -e "$work/ok-dir/runs" ] ||
  fail "a report without its folder: $(cat "$work/err")"

cat >"$work/sweep.json" <<JSON
{
  "seeds": [1, 2],
  "level": "3010101",
  "minutes": $minutes,
  "vary": {"Level1.unlocks.UnlockPartsMachine3.price": [30, 60]}
}
JSON
"$bin" autoplay --sweep "$work/sweep.json" --jobs 4 --report "$work/cmp.json" --plot "$work/cmp.svg" \
  >"$work/table" 2>"$work/progress" || fail "the sweep exited $?: $(tail -n 3 "$work/progress")"
grep -q "4/4 runs done" "$work/progress" || fail "no progress shown: $(cat "$work/progress")"
grep -q "to go" "$work/progress" || fail "no time to go shown"
[ "$(grep -c '^Level1.unlocks.UnlockPartsMachine3.price=[36]0 ' "$work/table")" -eq 2 ] ||
  fail "the table lacks a row a variant: $(cat "$work/table")"
for picture in cmp.svg cmp.png; do [ -s "$work/$picture" ] || fail "no $picture"; done
grep -q "minutes into the level" "$work/cmp.svg" || fail "the plot has no labelled time axis"
grep -q "unlock UnlockPartsMachine3" "$work/cmp.svg" || fail "the plot does not name the unlock"
python3 - "$work/cmp.json" <<'PY' || exit 1
import json, sys
cmp = json.load(open(sys.argv[1]))
variants = {v["name"]: v for v in cmp["variants"]}
cheap = variants["Level1.unlocks.UnlockPartsMachine3.price=30"]
dear = variants["Level1.unlocks.UnlockPartsMachine3.price=60"]
for v in (cheap, dear):
    if sorted(r["seed"] for r in v["runs"]) != [1, 2] or any(r["exitCode"] for r in v["runs"]):
        print("FAIL: runs", [(r["seed"], r["exitCode"]) for r in v["runs"]]); sys.exit(1)
first = lambda v: v["levels"][0]["firstUnlockSeconds"]["median"]
# Half the price is paid sooner: the variant's data reached its scene.
if not first(cheap) < first(dear):
    print(f"FAIL: first unlock at {first(cheap)} s for 30 gold, {first(dear)} s for 60"); sys.exit(1)
PY
echo "sweep: 8 passed, 0 failed"
