#!/usr/bin/env bash
# Screenshots of every shipped level as a player sees it, through the start-up flow with the
# shell's panels (a save at that level, "Start" tapped where the screen shows it), at fixed
# moments of the level's pointer script, at both phone sizes, into build/shots/, plus
# build/shots/contact.png, a sheet of all of them side by side. The pictures are opaque, as the
# screen shows them.
#
#   tools/shots.sh [BIN]     (BIN: the idle-factory command, default build/bin/idle-factory)
#
# A level's script is assets/scripts/levelN_chain.json (make_chain_script.py writes Level1's,
# make_level_loops.py the others'), played from a second after the tap. The moments come from a
# headless run of the same taps and script at the same size: "prepare" (the level's panel with
# "Start", before the tap), "start" (just after it),
# "carrying" (the player holds four goods or more), "cashing" (just after the gold first rises)
# and "unlocked" (just after the first unlock area completes).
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
found = {"prepare": 60, "start": 190}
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
for name in ("prepare", "start", "carrying", "cashing", "unlocked"):
    if name in found and found[name] <= last:
        print(f"{name}={found[name]}")
PY
}

# A player's script for one level at one size: tap "Start" where this size's state line shows it,
# then the level's chain script from the next second on, its finger moved to this screen's own
# centre (the drags keep their pixel lengths, as a finger's do on any phone).
flow_script() {  # probe state file, chain script, width, height, output
  python3 - "$@" <<'PY'
import json, sys
probe, chain, w, h, out = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
buttons = json.loads(open(probe).readlines()[-1])["buttons"]
x, y, bw, bh = next(b["rect"] for b in buttons if b["name"] == "StartButton")
tap = 100
events = [{"frame": tap, "action": "down", "x": x + bw / 2, "y": y + bh / 2},
          {"frame": tap + 2, "action": "up", "x": x + bw / 2, "y": y + bh / 2}]
events += [dict(e, frame=e["frame"] + tap + 60, x=e["x"] - 540 + w / 2, y=e["y"] - 960 + h / 2)
           for e in json.load(open(chain))]
json.dump(events, open(out, "w"))
PY
}

shots=()
for scene_file in assets/scenes/Level*.json; do
  level=$(basename "$scene_file" .json)
  number=${level#Level}
  id=$((3010100 + number))
  chain="assets/scripts/level${number}_chain.json"
  [ -f "$chain" ] || { echo "shots.sh: $chain is missing" >&2; exit 2; }
  frames=$(python3 -c "import json,sys; print(max(e['frame'] for e in json.load(open(sys.argv[1]))) + 460)" "$chain")
  # A save at this level, as a player who got there has: the start-up flow opens it.
  rm -rf "$work/save_$level"
  "$bin" autoplay --start-level "$id" --minutes 0.001 --data-dir "$work/save_$level" >/dev/null
  for size in 1080x1920 540x960; do
    w=${size%x*}
    h=${size#*x}
    data="$work/data_${level}_$size"
    rm -rf "$data" && cp -r "$work/save_$level" "$data"
    "$bin" run --headless --frames 90 --screen "$size" --quiet --data-dir "$data" \
      --state "$work/probe.jsonl" --state-every 90
    flow_script "$work/probe.jsonl" "$chain" "$w" "$h" "$work/${level}_$size.json"
    rm -rf "$data" && cp -r "$work/save_$level" "$data"
    "$bin" run --headless --frames "$frames" --screen "$size" --quiet --data-dir "$data" \
      --input "$work/${level}_$size.json" --state "$work/$level.jsonl" --state-every 1
    mapfile -t found < <(moments "$work/$level.jsonl")
    at=$(printf '%s\n' "${found[@]}" | cut -d= -f2 | paste -sd, -)
    last=$(printf '%s\n' "${found[@]}" | cut -d= -f2 | sort -n | tail -1)
    rm -rf "$data" && cp -r "$work/save_$level" "$data"
    xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" \
      "$bin" play --fixed-step --frames "$last" --screen "$size" --quiet \
      --data-dir "$data" --input "$work/${level}_$size.json" \
      --screenshot "$work/${level}_${size}_{frame}.png" --screenshot-at "$at"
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
montage -font DejaVu-Sans -label '%t' -pointsize 18 -geometry 270x480+6+6 -tile 10x -background '#20242c' \
  -fill white "${shots[@]}" "$out/contact.png"
echo "$out/contact.png"
