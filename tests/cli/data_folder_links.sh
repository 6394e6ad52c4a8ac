#!/usr/bin/env bash
# Symlinks planted in the data folder (and, for Debug.log, the working folder) are never written
# through: a run of the start-up flow replaces the save copies, the device id and the log with
# files of its own, refuses to append analytics through a link, and every outside file the links
# point at stays as it was.
. "$(dirname "$0")/lib/check.sh"

data="$work/data"
mkdir -p "$data" "$work/cwd" "$work/outside"
names=(SaveData_1 SaveData_1_BackUp analytics.jsonl analytics_device_id)
for name in "${names[@]}"; do
  echo "outside $name" >"$work/outside/$name"
  ln -s "$work/outside/$name" "$data/$name"
done
echo "outside Debug.log" >"$work/outside/Debug.log"
ln -s "$work/outside/Debug.log" "$work/cwd/Debug.log"

(cd "$work/cwd" && "$bin" run --headless --dev --frames 120 --data-dir "$data") \
  >"$work/out" 2>"$work/err" || fail "the run exited $?: $(cat "$work/err")"

for name in "${names[@]}" Debug.log; do
  [ "$(cat "$work/outside/$name")" = "outside $name" ] || fail "$name was written through its link"
done
for name in SaveData_1 SaveData_1_BackUp analytics_device_id; do
  [ -f "$data/$name" ] && [ ! -L "$data/$name" ] || fail "$name was not replaced by a file of its own"
done
[ -f "$work/cwd/Debug.log" ] && [ ! -L "$work/cwd/Debug.log" ] || fail "Debug.log is still a link"
grep -q "Brenvo" "$work/cwd/Debug.log" || fail "Debug.log holds no log lines"
[ -L "$data/analytics.jsonl" ] || fail "the analytics link was replaced rather than refused"
grep -q "service reports cannot be written" "$work/out" ||
  fail "the refused analytics file was not told"
echo "data_folder_links: ${#names[@]} data files and the log kept off their links"
