#!/usr/bin/env bash
# The headless run: a good scene exits 0 and writes state lines; bad input exits 2 with one
# line on standard error naming the file.
. "$(dirname "$0")/lib/check.sh"
dir="$src/tests/cli/fixtures"

"$bin" run --headless --scene "$dir/Tiny.json" --frames 60 --quiet --data-dir "$work/data" \
  --state "$work/state.jsonl" --state-every 10 >"$work/out" 2>"$work/err" || fail "good scene exited $?: $(cat "$work/err")"
[ "$(wc -l <"$work/state.jsonl")" -eq 6 ] || fail "expected 6 state lines, got $(wc -l <"$work/state.jsonl")"
grep -q '"frame":60' "$work/state.jsonl" || fail "no line for frame 60"

"$bin" run --headless --scene "$dir/BadField.json" --frames 10 --quiet --data-dir "$work/data" 2>"$work/err"
code=$?
[ "$code" -eq 2 ] || fail "bad scene exited $code, expected 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one error line, got: $(cat "$work/err")"
grep -q 'BadField.json: object "Factory/Box": field "transform.scale"' "$work/err" || fail "unexpected line: $(cat "$work/err")"

cp "$work/state.jsonl" "$work/kept.jsonl"
"$bin" run --headless --scene "$dir/BadField.json" --frames 10 --quiet --state "$work/kept.jsonl" 2>/dev/null
cmp -s "$work/state.jsonl" "$work/kept.jsonl" || fail "a refused run changed an earlier state file"

"$bin" run --headless --scene NoSuchScene --frames 10 --quiet 2>"$work/err"
[ $? -eq 2 ] || fail "missing scene must exit 2"
grep -q 'no scene "NoSuchScene"; the scenes are: .*Level1' "$work/err" || fail "unexpected line: $(cat "$work/err")"

"$bin" run --headless --scene "$dir/Tiny.json" --screen 12by34 --quiet 2>"$work/err"
[ $? -eq 2 ] || fail "bad --screen must exit 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one error line for --screen"

"$bin" run --headless --frames=-3 --quiet 2>"$work/err"
[ $? -eq 2 ] || fail "bad --frames must exit 2"

printf '[{"frame": 1, "action": "down", "x": 1, "y": 2}, {"frame": 2, "action": "jump", "x": 1, "y": 2}]' >"$work/bad_input.json"
"$bin" run --headless --scene "$dir/Tiny.json" --input "$work/bad_input.json" --quiet 2>"$work/err"
[ $? -eq 2 ] || fail "a malformed pointer script must exit 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one error line for the pointer script"
grep -q 'bad_input.json: event 1: "action" must be' "$work/err" || fail "unexpected line: $(cat "$work/err")"

printf '[{"frame": 5, "action": "down", "x": 540, "y": 960}, {"frame": 6, "action": "move", "x": 600, "y": 960}, {"frame": 30, "action": "up", "x": 600, "y": 960}]' >"$work/drag.json"
"$bin" run --headless --scene "$dir/Tiny.json" --frames 90 --input "$work/drag.json" --quiet 2>"$work/err" ||
  fail "a good pointer script must play: $(cat "$work/err")"

"$bin" --version | grep -q '^idle-factory ' || fail "--version"
"$bin" --help >/dev/null || fail "--help"
echo "run_headless: 1 passed, 0 failed"
