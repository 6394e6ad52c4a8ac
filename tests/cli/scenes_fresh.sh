#!/usr/bin/env bash
# Every committed scene and pointer script is still its generator's output (tools/scenes/make_*.py
# --check), and the check itself notices a file that was edited by hand.
. "$(dirname "$0")/lib/check.sh"
passed=0

for generator in "$src"/tools/scenes/make_*.py; do
  out=$(python3 "$generator" --check 2>&1) || fail "$(basename "$generator"): $out"
  [ -z "$out" ] || fail "$(basename "$generator") --check printed: $out"
  passed=$((passed + 1))
done

# A copy of the tree with one scene changed by hand: the check names that file and exits 1.
mkdir -p "$work/tools" "$work/assets"
cp -r "$src/tools/scenes" "$work/tools/"
cp -r "$src/assets/scenes" "$src/assets/scripts" "$src/assets/levels" "$work/assets/"
sed -i '0,/"name": "Level1"/s//"name": "Level1 "/' "$work/assets/scenes/Level1.json"
out=$(python3 "$work/tools/scenes/make_levels.py" --check 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "a hand-edited Level1.json: exit $status, expected 1"
case "$out" in
  "assets/scenes/Level1.json: differs"*) ;;
  *) fail "a hand-edited Level1.json: '$out' does not name the file" ;;
esac
rm "$work/assets/scripts/carry_loop.json"
python3 "$work/tools/scenes/make_carry_loop.py" --check >/dev/null 2>&1 && fail "a missing carry_loop.json passed"
passed=$((passed + 2))
echo "scenes_fresh: $passed passed, 0 failed"
