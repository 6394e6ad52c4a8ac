#!/usr/bin/env bash
# Dead ends and untold failures, as a player meets them: a saved level whose scene is missing,
# or whose ID is no longer in the level table, starts the last good level (here the first) in
# the prepare state with a notice on screen, the save back on it, and the run exits 1; a save
# that cannot be written is one line on standard error, even with --quiet, its repeats counted,
# and the run exits 1.
. "$(dirname "$0")/lib/check.sh"

# A save on the second level: the bot passes the first one with the tester's win button.
save_on_level2() {
  "$bin" autoplay --plant quick-pass --level 3010102 --data-dir "$1" --minutes 5 >/dev/null 2>&1 ||
    fail "the bot could not pass the first level"
  "$bin" save dump --data-dir "$1" | grep -q '"currentLevelID": 3010102' || fail "no save on level 2"
}

# check NAME STATE_FILE EXPECTED_NOTICE: the run ended on the first level, prepared, with the notice.
check() {
  python3 - "$@" <<'PY' || exit 1
import json, sys
name, path, notice = sys.argv[1:4]
last = [json.loads(l) for l in open(path)][-1]
if last.get("gameState") != "GamePrepare" or last.get("level") != {"ID": 3010101, "scene": "Level1"}:
    sys.exit(f"FAIL: {name}: ended in {last.get('gameState')} on {last.get('level')}")
if last.get("notice") != notice:
    sys.exit(f"FAIL: {name}: notice {last.get('notice')!r}, expected {notice!r}")
PY
}

# expect_failed_run NAME LINE ARGS...: exit 1 and exactly LINE on standard error.
expect_failed_run() {
  local name="$1" line="$2"
  shift 2
  "$bin" run --headless --quiet "$@" >/dev/null 2>"$work/err"
  code=$?
  [ "$code" -eq 1 ] || fail "$name: exited $code, expected 1: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "idle-factory: $line" ] || fail "$name: standard error: $(cat "$work/err")"
}

# 1. The saved level's scene is missing.
save_on_level2 "$work/data"
cp -r "$src/assets" "$work/no_level2"
rm "$work/no_level2/scenes/Level2.json"
notice='level Packing Hall could not be loaded (no scene named "Level2"); playing First Factory'
expect_failed_run "missing scene" "$notice" --frames 400 --data-dir "$work/data" \
  --assets "$work/no_level2" --state "$work/missing.jsonl"
check "missing scene" "$work/missing.jsonl" "$notice"
"$bin" save dump --data-dir "$work/data" | grep -q '"currentLevelID": 3010101' ||
  fail "the save was left on the broken level"

# 2. The saved level's ID is no longer in the level table.
save_on_level2 "$work/data2"
cp -r "$src/assets" "$work/one_level"
python3 - "$work/one_level/tables/LEVEL.json" <<'PY'
import json, sys
path = sys.argv[1]
table = json.load(open(path))
table["Para"] = [e for e in table["Para"] if e["key"] == 3010101]
table["Para"][0]["value"]["NEXT_ID"] = 0
json.dump(table, open(path, "w"), indent=2)
PY
"$bin" tables build "$work/one_level/tables" "$work/one_level/Resources/Data" >/dev/null ||
  fail "the one-level table did not build"
notice='level 3010102 could not be loaded (no level has this ID); playing First Factory'
expect_failed_run "unknown level" "$notice" --frames 400 --data-dir "$work/data2" \
  --assets "$work/one_level" --state "$work/unknown.jsonl"
check "unknown level" "$work/unknown.jsonl" "$notice"

# 3. Every save fails, as on a full disk (files are held to 1 KB; a save copy is about 2 KB):
# two pauses and the quit make one line and its count on standard error, --quiet or not, and the
# run exits 1. (The notice on screen is checked by the save's own tests.)
printf '[%s]' '{"frame": 100, "action": "pause"}, {"frame": 101, "action": "resume"},
  {"frame": 150, "action": "pause"}, {"frame": 151, "action": "resume"}' >"$work/pauses.json"
mkdir "$work/full"
(cd "$work/full" && trap '' XFSZ && ulimit -f 1 &&
  exec "$bin" run --headless --quiet --frames 200 --data-dir "$work/full/data" \
    --input "$work/pauses.json") >/dev/null 2>"$work/err"
code=$?
[ "$code" -eq 1 ] || fail "failed saves: exited $code, expected 1: $(cat "$work/err")"
line="idle-factory: progress not saved: $work/full/data/SaveData_1: cannot write: File too large"
[ "$(cat "$work/err")" = "$line"$'\n'"$line (2 more times)" ] ||
  fail "failed saves: standard error: $(cat "$work/err")"
[ ! -e "$work/full/data/SaveData_1" ] || fail "a failed save left a copy"
echo "level_fallback: a missing scene, an unknown level and failed saves each exit 1 and are told"
