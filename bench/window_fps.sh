#!/usr/bin/env bash
# Frames the desktop window shows in 10 s of wall clock at 1080x1920 under Xvfb, two programs
# interleaved round by round over Level1 (the carry loop), Level2 and Level3 (their chain
# scripts), so both see the same moments of a shared machine.
#
#   bench/window_fps.sh OLD_PROG NEW_PROG [rounds]     (rounds: 3 unless given)
#
# Prints one line per run (round, program, level, frames, CPU seconds of the whole process)
# and then the median frames per program and level. The window is paced to 60 frames a
# second, so 600 frames is the most a run can show. Extra arguments for both programs can be
# given in IF_PLAY_ARGS (e.g. IF_PLAY_ARGS="--render-scale 1").
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: bench/window_fps.sh OLD_PROG NEW_PROG [rounds]" >&2
  exit 2
fi
old=$1
new=$2
rounds=${3:-3}
for prog in "$old" "$new"; do
  if [[ ! -x $prog ]]; then
    echo "bench/window_fps.sh: $prog: not an executable program" >&2
    exit 2
  fi
done
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
  echo "bench/window_fps.sh: rounds must be a whole number from 1, got \"$rounds\"" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script_for() {
  case $1 in
    Level1) echo "$root/assets/scripts/carry_loop.json" ;;
    *) echo "$root/assets/scripts/$(echo "$1" | tr 'L' 'l')_chain.json" ;;
  esac
}

# One run: prints "frames cpu_seconds".
run_once() {
  local prog=$1 level=$2 state="$work/state.jsonl" times="$work/times"
  rm -f "$state"
  # shellcheck disable=SC2086
  /usr/bin/env time -f "%U %S" -o "$times" \
    xvfb-run -a -s "-screen 0 1200x2000x24 -nolisten tcp" "$prog" play --scene "$level" \
    --screen 1080x1920 --seconds 10 --input "$(script_for "$level")" --state "$state" \
    --state-every 60 --quiet ${IF_PLAY_ARGS:-} >"$work/out" 2>&1 || {
    echo "bench/window_fps.sh: $prog failed on $level:" >&2
    cat "$work/out" >&2
    exit 1
  }
  local frames
  frames=$(tail -n 1 "$state" | sed -E 's/^\{"frame":([0-9]+),.*/\1/')
  echo "$((frames + 1)) $(awk '{printf "%.1f", $1 + $2}' "$times")"
}

echo "# load before: $(cut -d' ' -f1-3 /proc/loadavg)"
results="$work/results"
: >"$results"
for ((round = 1; round <= rounds; ++round)); do
  for level in Level1 Level2 Level3; do
    # The order alternates so neither program always runs first.
    if ((round % 2)); then pair=(old new); else pair=(new old); fi
    for which in "${pair[@]}"; do
      if [[ $which == old ]]; then prog=$old; else prog=$new; fi
      read -r frames cpu < <(run_once "$prog" "$level")
      echo "round $round  $which  $level  frames $frames  cpu ${cpu}s  load $(cut -d' ' -f1 /proc/loadavg)"
      echo "$which $level $frames $cpu" >>"$results"
    done
  done
done
echo "# load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# median frames in 10 s (median CPU seconds of the process)"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for which in old new; do
  for level in Level1 Level2 Level3; do
    frames=$(awk -v w="$which" -v l="$level" '$1 == w && $2 == l { print $3 }' "$results" | median)
    cpu=$(awk -v w="$which" -v l="$level" '$1 == w && $2 == l { print $4 }' "$results" | median)
    printf "%-4s %-7s %6s frames  (%s s CPU)\n" "$which" "$level" "$frames" "$cpu"
  done
done
