#!/usr/bin/env bash
# Bad arguments of `run --headless` and `play`: each is refused with exit code 2 and one line on
# standard error saying what is allowed, before any window is asked for (play runs without a
# display here) and before anything is written.
set -u
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
passed=0

touch "$work/plain_file"
mkdir "$work/read_only"
chmod a-w "$work/read_only"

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

# Every option of run and play is in the README with its default.
for option in --scene --frames --seconds --input --state --state-every --seed --data-dir --screen \
  --assets --quiet --dev --screenshot --headless; do
  grep -q -- "\`$option" "$src/README.md" || fail "README does not list $option"
done
grep -q '540×960\|540x960' "$src/README.md" || fail "README lacks the window's default size"
grep -q '600 frames' "$src/README.md" || fail "README lacks the default length of run"
echo "run_arguments: $passed refusals checked"
