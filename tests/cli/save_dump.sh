#!/usr/bin/env bash
# `idle-factory save dump`: prints a good copy as JSON; a damaged or missing copy gives one
# error line naming the file, exit code 2, and the file stays byte for byte as it was.
# Usage: save_dump.sh PATH-TO-idle-factory SOURCE-DIR
set -u
bin=$1
src=$2
fixture="$src/tests/cli/save_dump_fixture"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "save_dump.sh: $*" >&2
  exit 1
}

cp "$fixture/SaveData_1" "$fixture/SaveData_1_BackUp" "$work/"

# A good main copy and a good backup (the fixture's backup holds another coin count).
out=$("$bin" save dump --data-dir "$work") || fail "dump of a good main copy exited $?"
grep -q '"itemID": 2010101' <<<"$out" || fail "main dump lacks the coin entry: $out"
grep -q '"count": 4321' <<<"$out" || fail "main dump shows the wrong count: $out"
[[ $(head -n 1 <<<"$out") == "{" ]] || fail "main dump is not a JSON object: $out"
grep -q '"currentLevelID": 3010102' <<<"$out" || fail "main dump lacks the current level"
out=$("$bin" save dump --data-dir "$work" --backup) || fail "dump of a good backup exited $?"
grep -q '"count": 1234' <<<"$out" || fail "backup dump shows the wrong count: $out"

# Reports a bad copy: exit 2, exactly one stderr line naming the file, no output, file kept.
expect_refused() {
  local file=$1 what=$2
  shift 2
  cp "$file" "$work/before"
  "$bin" save dump --data-dir "$work" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  [[ $rc -eq 2 ]] || fail "$what: exit code $rc, expected 2"
  [[ ! -s "$work/out" ]] || fail "$what: printed output: $(cat "$work/out")"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$what: expected one error line, got: $(cat "$work/err")"
  grep -qF "$file" "$work/err" || fail "$what: error line does not name $file: $(cat "$work/err")"
  cmp -s "$file" "$work/before" || fail "$what: the file was changed"
}

# One flipped character in the middle of the sealed text.
main="$work/SaveData_1"
old=$(dd if="$main" bs=1 skip=200 count=1 2>/dev/null)
new=A
[[ $old == A ]] && new=B
printf '%s' "$new" | dd of="$main" bs=1 seek=200 conv=notrunc 2>/dev/null
expect_refused "$main" "flipped byte"
grep -q "authentication failed" "$work/err" || fail "flipped byte: unexpected fault: $(cat "$work/err")"

# Garbage and an empty file in place of the backup.
backup="$work/SaveData_1_BackUp"
printf 'not a save at all\n' >"$backup"
expect_refused "$backup" "garbage backup" --backup
: >"$backup"
expect_refused "$backup" "empty backup" --backup

# A copy that unseals and parses but is not a player record (a wrong field type).
other="$work/other"
mkdir -p "$other"
cp "$fixture/not_a_record/SaveData_1" "$other/"
cp "$other/SaveData_1" "$work/before"
"$bin" save dump --data-dir "$other" >"$work/out" 2>"$work/err"
rc=$?
[[ $rc -eq 2 ]] || fail "not a record: exit code $rc, expected 2"
[[ ! -s "$work/out" ]] || fail "not a record: printed output"
grep -qF "$other/SaveData_1: not a player record: saveTimeStamp: expected a text" "$work/err" ||
  fail "not a record: $(cat "$work/err")"
cmp -s "$other/SaveData_1" "$work/before" || fail "not a record: the file was changed"

# No copy at all.
rm -f "$main"
"$bin" save dump --data-dir "$work" >/dev/null 2>"$work/err"
rc=$?
[[ $rc -eq 2 ]] || fail "missing copy: exit code $rc, expected 2"
grep -qF "$main: no save file" "$work/err" || fail "missing copy: $(cat "$work/err")"
[[ ! -e "$main" ]] || fail "missing copy: dump created a file"

# An empty folder name is refused, not taken for the player's own data folder.
"$bin" save dump --data-dir "" >/dev/null 2>"$work/err"
rc=$?
[[ $rc -eq 2 ]] || fail "empty --data-dir: exit code $rc, expected 2"
grep -qF -- "--data-dir: expected a value, got an empty text" "$work/err" ||
  fail "empty --data-dir: $(cat "$work/err")"

echo "save_dump.sh: ok"
