#!/usr/bin/env bash
# The game as a tester starts it (--dev, for the win button), driven only by a pointer script: the
# start-up scene loads the first level in the prepare state; the start button (found through the
# state lines' buttons) starts play; the carry loop earns gold; the test win button and the next
# button lead to the second level in the prepare state. A second run with the same data folder starts on the
# second level with the gold of the first. Extra arguments go to every run (e.g. --assets).
. "$(dirname "$0")/lib/check.sh"
shift 2
[ -n "${KEEP:-}" ] && trap - EXIT && echo "work: $work"

# run DATA FRAMES SCRIPT STATE: one headless run from the start-up scene.
run() {
  local data="$1" frames="$2" script="$3" state="$4"
  shift 4
  "$bin" run --headless --dev --frames "$frames" --quiet --data-dir "$data" --input "$script" \
    --state "$state" "${extra[@]+"${extra[@]}"}" 2>"$work/err" >/dev/null || fail "run exited $?: $(cat "$work/err")"
}
extra=("$@")

# The pointer script is built in steps: each step's presses are found in the state lines of a
# trial run of the script so far, with a throw-away data folder.
py() { python3 - "$work" "$src" "$@"; }

echo '[]' >"$work/script.json"
step() {  # step NAME STATE FRAMES BUTTON: press BUTTON once STATE is reached in a trial run
  rm -rf "$work/trial"
  run "$work/trial" "$3" "$work/script.json" "$work/trial.jsonl"
  py "$1" "$2" "$4" <<'PY' || fail "step $1 ($2 / $4)"
import json, sys
work, src, name, state, button = sys.argv[1:6]
lines = [json.loads(l) for l in open(f"{work}/trial.jsonl")]
script = json.load(open(f"{work}/script.json"))
try:
    after = json.load(open(f"{work}/pressed.json"))  # the frame of the last press so far
except FileNotFoundError:
    after = 0
for line in lines:
    if line["frame"] <= after + 5 or line.get("gameState") != state:
        continue
    if name == "win" and line.get("gold", 0) <= 0:  # win once the carrying has earned gold
        continue
    rects = [b["rect"] for b in line.get("buttons", []) if b["name"] == button and b["interactable"]]
    if not rects:
        continue
    x, y, w, h = rects[0]
    f = line["frame"] + 2
    # The finger lets go of any walk before the press.
    script = [e for e in script if e["frame"] < f - 1]
    if script and script[-1]["action"] != "up":
        script.append(dict(script[-1], frame=f - 1, action="up"))
    json.dump(f, open(f"{work}/pressed.json", "w"))
    script += [{"frame": f, "action": "down", "x": x + w / 2, "y": y + h / 2},
               {"frame": f + 2, "action": "up", "x": x + w / 2, "y": y + h / 2}]
    if name == "start":  # then walk the carry loop, shifted behind the press
        loop = json.load(open(f"{src}/assets/scripts/carry_loop.json"))
        script += [dict(e, frame=e["frame"] + f + 10) for e in loop]
    json.dump(script, open(f"{work}/script.json", "w"))
    sys.exit(0)
print(f"no {button} while {state} after frame {after}", file=sys.stderr)
sys.exit(1)
PY
}
step start GamePrepare 120 StartButton
step win GamePlaying 4500 WinButton
step next GameWin $(($(cat "$work/pressed.json") + 300)) Button
last=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[-1]['frame'])" "$work/script.json")

# The real runs: the whole script, then a second run that only looks.
run "$work/data" $((last + 120)) "$work/script.json" "$work/first.jsonl"
echo '[]' >"$work/none.json"
run "$work/data" 60 "$work/none.json" "$work/second.jsonl"

py <<'PY' || exit 1
import json, sys
work = sys.argv[1]
def load(name):
    return [json.loads(l) for l in open(f"{work}/{name}")]
first, second = load("first.jsonl"), load("second.jsonl")
def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)
states = []  # (state, level scene) at each change of state
for line in first:
    state = line.get("gameState")
    if state not in (None, "None") and (not states or states[-1][0] != state):
        states.append((state, (line.get("level") or {}).get("scene")))
want = [("GamePrepare", "Level1"), ("GamePlaying", "Level1"), ("GameWin", "Level1"), ("GamePrepare", "Level2")]
if states != want:
    fail(f"states {states}")
won = [l for l in first if l.get("gameState") == "GameWin"]
if won[0]["gold"] <= 0:
    fail("no gold earned before the win")
if "win" not in won[0]["sounds"]:
    fail(f"the win was not heard: {won[0]['sounds']}")
playing = [l for l in first if l.get("gameState") == "GamePlaying"]
if any(l["music"] != {"name": "music", "muted": False} for l in playing):
    fail(f"the music is not on while playing: {playing[0]['music']}")
switches = {t["name"]: t["isOn"] for t in playing[0]["toggles"]}
if switches.get("Sound") is not True or switches.get("Music") is not True:
    fail(f"the sound switches of a new save: {switches}")
gold = first[-1]["gold"]  # money still landing after the win counts too; it is all saved
if gold < won[0]["gold"]:
    fail(f"gold fell from {won[0]['gold']} to {gold} on the way to the next level")
ready = [l for l in second if l.get("gameState") == "GamePrepare"]
if not ready:
    fail("the second run never reached GamePrepare")
if ready[0]["level"] != {"ID": 3010102, "scene": "Level2"}:
    fail(f"second run starts on {ready[0]['level']}")
if ready[0]["gold"] != gold:
    fail(f"second run has gold {ready[0]['gold']}, the first earned {gold}")
reports = [json.loads(l) for l in open(f"{work}/data/analytics.jsonl")]
services = {r["service"] for r in reports}
if services != {"TalkingData", "GA", "Adjust", "Facebook"}:
    fail(f"services {sorted(services)}")
# The start of the game, and the start and completion of level index 1, as the services that
# report them write them.
def has(**fields):
    return any(all(r.get(k) == v for k, v in fields.items()) for r in reports)
for want in [dict(service="GA", operation="progression", status="Start", name="event_start_game"),
             dict(service="GA", operation="progression", status="Start", name="event_start_level1"),
             dict(service="GA", operation="progression", status="Complete", name="event_finish_level1"),
             dict(service="TalkingData", operation="missionBegin", missionId="1"),
             dict(service="TalkingData", operation="missionCompleted", missionId="1"),
             dict(service="Facebook", operation="activateApp"),
             dict(service="Adjust", operation="start")]:
    if not has(**want):
        fail(f"no report {want}")
print(f"shell_flow: 1 passed, 0 failed (gold {gold}, {len(reports)} reports)")
PY
