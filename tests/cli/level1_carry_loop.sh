#!/usr/bin/env bash
# The first level played headless by the carry-loop pointer script: the gold rises, and a
# second run with the same seed writes the same state lines byte for byte.
. "$(dirname "$0")/lib/check.sh"

play() {
  "$bin" run --headless --scene Level1 --frames 7200 --quiet --seed 7 --data-dir "$work/data$1" \
    --input "$src/assets/scripts/carry_loop.json" --state "$work/out$1.jsonl" --state-every 60 \
    2>"$work/err" || fail "run $1 exited $?: $(cat "$work/err")"
}
play 1
play 2
cmp -s "$work/out1.jsonl" "$work/out2.jsonl" ||
  fail "two runs with the same seed differ: $(diff "$work/out1.jsonl" "$work/out2.jsonl" | head -n 4)"
mv "$work/out1.jsonl" "$work/out.jsonl"
first=$(head -n 1 "$work/out.jsonl" | grep -o '"gold":[0-9]*' | cut -d: -f2)
last=$(tail -n 1 "$work/out.jsonl" | grep -o '"gold":[0-9]*' | cut -d: -f2)
[ -n "$first" ] && [ -n "$last" ] || fail "no gold in the state lines"
[ "$first" -eq 0 ] || fail "gold starts at $first"
[ "$last" -ge 100 ] || fail "gold only reached $last"
grep -q '"carrying":\["Parts"' "$work/out.jsonl" || fail "the player never carried parts"
grep -q '"carrying":\["Boxes"' "$work/out.jsonl" || fail "the player never carried boxes"
echo "level1_carry_loop: 2 passed, 0 failed (gold $first -> $last)"
