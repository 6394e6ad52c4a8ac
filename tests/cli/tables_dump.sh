#!/usr/bin/env bash
# Whole-program check of `idle-factory tables dump|build`.
# Usage: tables_dump.sh PATH_TO_IDLE_FACTORY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "tables_dump.sh: $*" >&2; exit 1; }

# The shipped level table dumps as JSON naming the three levels in file order.
out="$("$bin" tables dump "$src/assets/Resources/Data/LEVEL" --type LEVEL)" || fail "dump failed"
for scene in Level1 Level2 Level3; do
  grep -q "\"SCENE\": \"$scene\"" <<<"$out" || fail "dump lacks $scene"
done
first=$(grep -n '"key": 3010101' <<<"$out" | cut -d: -f1)
last=$(grep -n '"key": 3010103' <<<"$out" | cut -d: -f1)
[ -n "$first" ] && [ -n "$last" ] && [ "$first" -lt "$last" ] || fail "levels not in file order"

# A damaged file: one line on stderr naming it, exit code 2, nothing on stdout.
printf '\x0a\x05\x08' >"$work/LEVEL"
"$bin" tables dump "$work/LEVEL" --type LEVEL >"$work/stdout" 2>"$work/stderr"
rc=$?
[ "$rc" -eq 2 ] || fail "damaged file: exit $rc, expected 2"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "damaged file: expected one error line"
grep -q "$work/LEVEL" "$work/stderr" || fail "error line does not name the file"
[ ! -s "$work/stdout" ] || fail "damaged file printed output"

# Building the sources gives the shipped bytes.
"$bin" tables build "$src/assets/tables" "$work/out" >/dev/null || fail "build failed"
for table in ITEMS LEVEL; do
  cmp -s "$work/out/$table" "$src/assets/Resources/Data/$table" || fail "$table differs"
done

# A bad source: exit 2, one line naming the source, the old outputs untouched.
mkdir -p "$work/bad"
cp "$src/assets/tables/ITEMS.json" "$work/bad/"
echo '{"Para": [{"key": 1, "value": {"ID": "one"}}]}' >"$work/bad/LEVEL.json"
cp "$work/out/ITEMS" "$work/items.before"
"$bin" tables build "$work/bad" "$work/out" >/dev/null 2>"$work/stderr"
rc=$?
[ "$rc" -eq 2 ] || fail "bad source: exit $rc, expected 2"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "bad source: expected one error line"
grep -q "LEVEL.json: Para\[0\].value.ID" "$work/stderr" || fail "error does not name the place"
cmp -s "$work/out/ITEMS" "$work/items.before" || fail "bad build changed an output"
cmp -s "$work/out/LEVEL" "$src/assets/Resources/Data/LEVEL" || fail "bad build changed LEVEL"

# Bad arguments: exit 2.
"$bin" tables dump "$src/assets/Resources/Data/LEVEL" --type LEVELS >/dev/null 2>&1
rc=$?
[ "$rc" -eq 2 ] || fail "unknown --type: exit $rc, expected 2"
"$bin" tables dump "$work/missing" --type LEVEL >/dev/null 2>"$work/stderr"
rc=$?
[ "$rc" -eq 2 ] || fail "missing file: exit $rc, expected 2"
grep -q "$work/missing" "$work/stderr" || fail "missing file: error does not name it"
echo "tables_dump.sh: ok"
