#!/usr/bin/env bash
# Bad arguments of `run --headless` and `play`: each is refused with exit code 2 and one line on
# standard error saying what is allowed, before any window is asked for (play runs without a
# display here) and before anything is written.
. "$(dirname "$0")/lib/check.sh"
# Some rows make folders read-only: give them back before the scratch folder goes.
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
passed=0

touch "$work/plain_file"
mkdir "$work/read_only"
chmod a-w "$work/read_only"
mkdir "$work/no_tables"
truncate -s 65M "$work/huge_script.json"  # sparse: past the 64 MB bound without the disk

# arguments|the fragment the error line must hold
cases=(
  "--frames -1|--frames: expected a whole number of frames from 1, got \"-1\""
  "--frames abc|--frames: expected a whole number of frames from 1, got \"abc\""
  "--frames 0|expected a whole number of frames from 1"
  "--frames 2.5|expected a whole number of frames from 1"
  "--frames 99999999999999999999999|expected a whole number of frames from 1"
  "--state-every 0|--state-every: expected a whole number of frames from 1"
  "--seconds nan|--seconds: expected a number of seconds above 0"
  "--seconds inf|--seconds: expected a number of seconds above 0"
  "--seconds -1|--seconds: expected a number of seconds above 0"
  "--seconds 0|--seconds: expected a number of seconds above 0"
  "--frames 10 --seconds 1|--frames and --seconds cannot be used together"
  "--screen 99999x99999|--screen: each side must be from 16 to 8192 pixels, got \"99999x99999\""
  "--screen 8193x100|--screen: each side must be from 16 to 8192 pixels"
  "--screen 0x0|--screen: each side must be from 16 to 8192 pixels"
  "--screen 12by34|--screen: expected WIDTHxHEIGHT such as 1080x1920"
  "--screen 1080x|--screen: expected WIDTHxHEIGHT such as 1080x1920"
  "--screen x1920|--screen: expected WIDTHxHEIGHT such as 1080x1920"
  "--screen 1080x1920x2|--screen: expected WIDTHxHEIGHT such as 1080x1920"
  "--screen +1080x1920|--screen: expected WIDTHxHEIGHT such as 1080x1920"
  "--screen 1234567890x100|--screen: expected WIDTHxHEIGHT such as 1080x1920"
  "--scene Level9|--scene: no scene \"Level9\"; the scenes are: "
  "--scene $work/none.json|--scene: no scene file \"$work/none.json\""
  "--data-dir $work/plain_file|--data-dir: \"$work/plain_file\" is not a folder"
  "--seed -1|--seed: expected a whole number from 0 to 4294967295, got \"-1\""
  "--seed 4294967296|--seed: expected a whole number from 0 to 4294967295"
  "--seed 18446744073709551616|--seed: expected a whole number from 0 to 4294967295"
  "--seed 12345678901234567890123|--seed: expected a whole number from 0 to 4294967295"
  "--input $work/huge_script.json|$work/huge_script.json: the pointer script is larger than 64 MB"
  "--input /dev/zero|/dev/zero: the pointer script is larger than 64 MB"
  "--assets $work/no_tables|--assets: no level table in \"$work/no_tables\""
  "--assets $work/plain_file|--assets: \"$work/plain_file\" is not a folder"
  "--state $work/no/such/folder/s.jsonl|--state: no folder \"$work/no/such/folder\""
  "--state $work|--state: \"$work\" is a folder"
)
# The superuser may write in a read-only folder; nobody can make files in /proc/sys.
if [ "$(id -u)" -ne 0 ]; then
  cases+=("--data-dir $work/read_only|--data-dir: cannot write in \"$work/read_only\"")
fi
cases+=("--data-dir /proc/sys|--data-dir: cannot write in \"/proc/sys\"")

for row in "${cases[@]}"; do
  args="${row%%|*}"
  expected="${row#*|}"
  data=(--data-dir "$work/data")
  case "$args" in *--data-dir*) data=() ;; esac
  for command in "run --headless" "play"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin" $command --quiet "${data[@]}" $args \
      >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 2 ] || fail "$command $args exited $code, expected 2: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$command $args: expected one line, got: $(cat "$work/err")"
    grep -qF -- "$expected" "$work/err" || fail "$command $args: unexpected line: $(cat "$work/err")"
    passed=$((passed + 1))
  done
done

# An empty value is refused rather than taken for the default.
for option in --scene --input --state --data-dir --screen --assets; do
  data=(--data-dir "$work/data")
  [ "$option" = --data-dir ] && data=()
  for command in "run --headless" "play"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin" $command --quiet "${data[@]}" "$option" "" \
      >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 2 ] || fail "$command $option \"\" exited $code, expected 2"
    grep -qF -- "$option: expected a value, got an empty text" "$work/err" ||
      fail "$command $option \"\": unexpected line: $(cat "$work/err")"
    passed=$((passed + 1))
  done
done

# A name holding control characters stays inside its one error line, written out.
"$bin" run --headless --quiet --scene $'Level\n\e[2J9' 2>"$work/err"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a scene name with a newline split the line: $(cat "$work/err")"
grep -qF 'no scene "Level\n\x1b[2J9"' "$work/err" || fail "the name was not written out: $(cat "$work/err")"
printf '[{"frame": 1, "action": "down", "x": 0, "y": 0, "k\\n\\u001b[31m": 1}]' >"$work/keyed.json"
"$bin" run --headless --quiet --input "$work/keyed.json" --data-dir "$work/keyed_data" 2>"$work/err"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a script key with a newline split the line: $(cat "$work/err")"
grep -qF 'unknown field "k\n\x1b[31m"' "$work/err" || fail "the key was not written out: $(cat "$work/err")"
# ... and a refused input leaves no data folder behind.
[ ! -e "$work/keyed_data" ] || fail "a refused pointer script made the data folder"

# The unknown scene's line lists the scenes that exist.
"$bin" run --headless --quiet --scene Level9 2>"$work/err"
for scene in "$src"/assets/scenes/*.json; do
  name=$(basename "$scene" .json)
  grep -q "$name" "$work/err" || fail "the scene list lacks $name: $(cat "$work/err")"
done

# A missing data folder is made, parents and all.
"$bin" run --headless --quiet --scene Level1 --frames 2 --data-dir "$work/new/deeper" 2>"$work/err" ||
  fail "a missing data folder must be made: $(cat "$work/err")"
[ -d "$work/new/deeper" ] || fail "the data folder was not made"

# A refused run leaves an earlier state file alone.
echo "earlier" >"$work/state.jsonl"
"$bin" run --headless --quiet --frames 5 --seconds 1 --state "$work/state.jsonl" 2>/dev/null
[ "$(cat "$work/state.jsonl")" = "earlier" ] || fail "a refused run changed the state file"

# --seconds alone sets the run's length: 0.5 s at 60 frames per second.
"$bin" run --headless --quiet --scene Level1 --seconds 0.5 --state "$work/s.jsonl" --state-every 1000 2>"$work/err" ||
  fail "--seconds 0.5: $(cat "$work/err")"
grep -q '"frame":30' "$work/s.jsonl" || fail "--seconds 0.5 must end at frame 30: $(tail -1 "$work/s.jsonl")"

# A length of a fraction of a frame is one frame, not the default 600.
"$bin" run --headless --quiet --scene Level1 --seconds 0.001 --state "$work/s1.jsonl" 2>"$work/err" ||
  fail "--seconds 0.001: $(cat "$work/err")"
[ "$(wc -l <"$work/s1.jsonl")" -eq 1 ] && grep -q '"frame":1,' "$work/s1.jsonl" ||
  fail "--seconds 0.001 must run one frame: $(wc -l <"$work/s1.jsonl") lines"

# Every option of run and play is in the README with its default.
for option in --scene --frames --seconds --input --state --state-every --seed --data-dir --screen \
  --assets --quiet --dev --screenshot --headless; do
  grep -q -- "\`$option" "$src/README.md" || fail "README does not list $option"
done
grep -q '540×960\|540x960' "$src/README.md" || fail "README lacks the window's default size"
grep -q '600 frames' "$src/README.md" || fail "README lacks the default length of run"
echo "run_arguments: $passed refusals checked"
