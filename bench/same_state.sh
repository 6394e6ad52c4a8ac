#!/bin/bash
# Whether two programs play Level1's carry loop alike: each writes the state line of every frame
# (72,000 frames unless told), and the lines are compared byte for byte.
#   bench/same_state.sh OLD_PROGRAM NEW_PROGRAM [FRAMES]
# Both read the assets/ of the current folder (run it from the source tree). Exit 0 and "same"
# when the lines match, 1 and the first differing line otherwise.
set -u
[ $# -ge 2 ] || { echo "usage: bench/same_state.sh OLD_PROGRAM NEW_PROGRAM [FRAMES]" >&2; exit 2; }
old=$1 new=$2 frames=${3:-72000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for which in old new; do
  prog=$old; [ $which = new ] && prog=$new
  "$prog" run --headless --scene Level1 --frames "$frames" --quiet --seed 7 --assets assets \
    --data-dir "$scratch/data-$which" --input assets/scripts/carry_loop.json \
    --state "$scratch/$which.jsonl" || { echo "$which program exited $?" >&2; exit 1; }
done
if cmp -s "$scratch/old.jsonl" "$scratch/new.jsonl"; then
  echo "same: $(wc -l <"$scratch/new.jsonl") state lines"
  exit 0
fi
line=$(cmp "$scratch/old.jsonl" "$scratch/new.jsonl" | grep -o 'line [0-9]*' | cut -d' ' -f2)
echo "differ from line $line:"
sed -n "${line}p" "$scratch/old.jsonl" | cut -c1-400
sed -n "${line}p" "$scratch/new.jsonl" | cut -c1-400
exit 1
