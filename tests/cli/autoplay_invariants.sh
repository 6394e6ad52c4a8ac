#!/usr/bin/env bash
# Each invariant of the bot's run, broken on purpose through the test hook, stops the run with
# exit 1 and one line naming the frame, the invariant and the objects involved; an unbroken run
# of the same length passes, and an unknown fault name is refused as a bad argument.
. "$(dirname "$0")/lib/check.sh"

# fault | extra arguments | what the line must name
cases=(
  "counters||counters: PackageMachine: input counter"
  "carried||carried and stacked: good "
  "goods||goods: parts: "
  "objects||objects: "
  "nan||position: Player at (nan"
  "floor||position: Player at ("
  "save|--all|save: SaveData_1: does not load"
)
for row in "${cases[@]}"; do
  IFS='|' read -r fault extra expected <<<"$row"
  # shellcheck disable=SC2086
  "$bin" autoplay --minutes 0.3 $extra --plant "$fault" --data-dir "$work/$fault" \
    >"$work/$fault.out" 2>"$work/$fault.err"
  code=$?
  [ "$code" = 1 ] || fail "$fault: exited $code, expected 1: $(cat "$work/$fault.err")"
  [ "$(wc -l <"$work/$fault.err")" = 1 ] || fail "$fault: expected one line: $(cat "$work/$fault.err")"
  grep -q "^idle-factory: invariant broken at frame [0-9]*: " "$work/$fault.err" ||
    fail "$fault: no frame in: $(cat "$work/$fault.err")"
  grep -qF "$expected" "$work/$fault.err" || fail "$fault: expected \"$expected\" in: $(cat "$work/$fault.err")"
done

# The same minute unbroken, passing every level at once so each pass's save is read back.
"$bin" autoplay --all --minutes 0.3 --plant quick-pass --data-dir "$work/clean" \
  >"$work/clean.out" 2>"$work/clean.err" || fail "the unbroken run exited $?: $(cat "$work/clean.err")"
[ "$(grep -c " won in " "$work/clean.out")" = 3 ] || fail "expected three passes: $(cat "$work/clean.out")"
"$bin" autoplay --minutes 0.3 --data-dir "$work/play" >/dev/null 2>"$work/play.err" ||
  fail "a minute of play exited $?: $(cat "$work/play.err")"

"$bin" autoplay --minutes 0.3 --plant nothing >/dev/null 2>"$work/bad.err"
code=$?
[ "$code" = 2 ] || fail "--plant nothing exited $code, expected 2"
echo PASS
