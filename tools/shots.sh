#!/usr/bin/env bash
# Screenshots of every shipped level at fixed moments of its pointer script, at both phone
# sizes, into build/shots/, plus build/shots/contact.png, a sheet of all of them side by side.
#
#   tools/shots.sh [BIN]     (BIN: the idle-factory command, default build/bin/idle-factory)
#
# A level's script is assets/scripts/levelN_chain.json when there is one (make_chain_script.py
# writes Level1's, make_level_loops.py the others'); a level without one is shot at its start only. The moments come from a headless run of
# the same script: "start", "carrying" (the player holds four goods or more), "cashing" (just
# after the gold first rises) and "unlocked" (just after the first unlock area completes).
# Pictures are drawn with the fixed 1/60 s step, so they repeat run to run.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/bin/idle-factory}"
out=build/shots
mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

moments() {  # state file -> "name=frame" lines
  python3 - "$1" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
found = {"start": 30}
gold = lines[0].get("gold", 0) if lines else 0
for l in lines:
    f = l["frame"]
    if "carrying" not in found and len(l.get("player", {}).get("carrying", [])) >= 4:
        found["carrying"] = f
    if "cashing" not in found and l.get("gold", 0) > gold:
        found["cashing"] = f + 12
    if "unlocked" not in found and any(a.get("done") for a in l.get("unlockAreas", [])):
        found["unlocked"] = f + 40
last = lines[-1]["frame"] if lines else 30
for name in ("start", "carrying", "cashing", "unlocked"):
    if name in found and found[name] <= last:
        print(f"{name}={found[name]}")
PY
}

shots=()
for scene_file in assets/scenes/Level*.json; do
  level=$(basename "$scene_file" .json)
  script="assets/scripts/$(echo "$level" | tr 'L' 'l')_chain.json"
  input=()
  frames=60
  if [ -f "$script" ]; then
    input=(--input "$script")
    frames=$(python3 -c "import json,sys; print(max(e['frame'] for e in json.load(open(sys.argv[1]))) + 300)" "$script")
  fi
  "$bin" run --headless --scene "$level" --frames "$frames" --quiet --data-dir "$work/data" \
    "${input[@]}" --state "$work/$level.jsonl" --state-every 1
  mapfile -t found < <(moments "$work/$level.jsonl")
  at=$(printf '%s\n' "${found[@]}" | cut -d= -f2 | paste -sd, -)
  last=$(printf '%s\n' "${found[@]}" | cut -d= -f2 | sort -n | tail -1)
  for size in 1080x1920 540x960; do
    xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" \
      "$bin" play --scene "$level" --fixed-step --frames "$last" --screen "$size" --quiet \
      --data-dir "$work/data" "${input[@]}" --screenshot "$work/${level}_${size}_{frame}.png" \
      --screenshot-at "$at"
    for m in "${found[@]}"; do
      name=${m%%=*}
      frame=${m##*=}
      dest="$out/${level}_${name}_${size}.png"
      mv "$work/${level}_${size}_${frame}.png" "$dest"
      shots+=("$dest")
      echo "$dest (frame $frame)"
    done
  done
done

# The sheet: each picture scaled to one height, labelled with its file name.
montage -font DejaVu-Sans -label '%t' -pointsize 18 -geometry 270x480+6+6 -tile 8x -background '#20242c' \
  -fill white "${shots[@]}" "$out/contact.png"
echo "$out/contact.png"
