#!/bin/bash
# Interleaved whole-process runs of an old and a new program: mean wall ms of each.
#   bench/start_pairs.sh RUNS ARGS...   (old: build/base-src, a build of the tree compared with,
#   with its own assets/; new: build/bin/idle-factory with this tree's assets/). The old tree:
#   mkdir -p build/base-src && git archive REV | tar -x -C build/base-src, then its release build.
set -u
runs=$1; shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ob=0; nb=0
for i in $(seq $runs); do
  for which in old new; do
    if [ $which = old ]; then P=build/base-src/build/bin/idle-factory; A=build/base-src/assets; else P=build/bin/idle-factory; A=assets; fi
    rm -rf "$scratch/data"
    s=$(date +%s%N); $P run --headless --data-dir "$scratch/data" --quiet --assets $A "$@" >/dev/null 2>&1; e=$(date +%s%N)
    if [ $which = old ]; then ob=$((ob+(e-s)/1000)); else nb=$((nb+(e-s)/1000)); fi
  done
done
echo "old $(echo "scale=1; $ob/$runs/1000" | bc) ms, new $(echo "scale=1; $nb/$runs/1000" | bc) ms"
