#!/usr/bin/env bash
# A short clip of each level (or of the levels named) as a player sees it: its pointer script
# played with the fixed 1/60 s step, every other frame written as a picture, and the pictures
# made into build/clips/LEVEL.mp4 with ffmpeg (30 frames a second). The clip starts a little
# before the level's first unlock completes, so it shows carrying, coins flying to the counter,
# the unlocked machine rising into place and the camera widening.
#
#   tools/clip.sh [--seconds S] [--size WxH] [LEVEL...]   (default: 12 s at 540x960, every level)
#
# Clips are build output: they stay out of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${IF_BIN:-build/bin/idle-factory}"
seconds=12
size=540x960
levels=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    -*) echo "clip.sh: unknown option $1" >&2; exit 2 ;;
    *) levels+=("$1"); shift ;;
  esac
done
command -v ffmpeg >/dev/null || { echo "clip.sh: ffmpeg is missing: run scripts/setup" >&2; exit 2; }
[ -x "$bin" ] || { echo "clip.sh: $bin is missing: run scripts/build first" >&2; exit 2; }
if [ ${#levels[@]} -eq 0 ]; then
  for f in assets/scenes/Level*.json; do levels+=("$(basename "$f" .json)"); done
fi
out=build/clips
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for level in "${levels[@]}"; do
  [ -f "assets/scenes/$level.json" ] || { echo "clip.sh: no scene assets/scenes/$level.json" >&2; exit 2; }
  script="assets/scripts/$(echo "$level" | tr 'L' 'l')_chain.json"
  input=()
  [ -f "$script" ] && input=(--input "$script")
  last=$(python3 -c "import json,sys; print(max(e['frame'] for e in json.load(open(sys.argv[1]))) + 300)" "$script" 2>/dev/null || echo 3600)
  # Where the first unlock completes, from a headless run of the same script.
  "$bin" run --headless --scene "$level" --frames "$last" --quiet --data-dir "$work/data" \
    "${input[@]}" --state "$work/$level.jsonl" --state-every 1
  first=$(python3 - "$work/$level.jsonl" "$seconds" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
done = next((l["frame"] for l in lines if any(a.get("done") for a in l.get("unlockAreas", []))), None)
length = int(float(sys.argv[2]) * 60)
start = max(1, (done - length // 2) if done else 60)
print(start)
PY
)
  frames=$(python3 -c "import sys; a=int(sys.argv[1]); n=int(float(sys.argv[2])*60); print(','.join(str(f) for f in range(a, a+n, 2)))" "$first" "$seconds")
  end=$((first + ${seconds%.*} * 60))
  rm -f "$work"/frame_*.png
  xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" \
    "$bin" play --scene "$level" --fixed-step --frames "$end" --screen "$size" --quiet \
    --data-dir "$work/data" "${input[@]}" --screenshot "$work/frame_{frame}.png" --screenshot-at "$frames"
  # The pictures in order as one numbered sequence for ffmpeg.
  i=0
  for f in $(echo "$frames" | tr ',' ' '); do
    mv "$work/frame_$f.png" "$(printf '%s/seq_%05d.png' "$work" "$i")"
    i=$((i + 1))
  done
  ffmpeg -loglevel error -y -framerate 30 -i "$work/seq_%05d.png" -pix_fmt yuv420p \
    -vf "scale=trunc(iw/2)*2:trunc(ih/2)*2" "$out/$level.mp4"
  rm -f "$work"/seq_*.png
  echo "$out/$level.mp4 (frames $first to $end)"
done
