#!/usr/bin/env bash
# A player's start (no --dev) played by the bot through the pointer alone: no state line ever
# lists a test tool, the first steps guide points the way until the first unlock, the level's
# goal bar fills as the unlock areas are done, Level1 enters the
# win state by itself once its last area is done, and the next button leads to Level2. Under the
# sanitizers only the first minutes are played (no win), which still shows the screen.
. "$(dirname "$0")/lib/check.sh"

minutes=15 want_win=1
if [ "${IF_SANITIZED:-0}" = 1 ]; then minutes=2 want_win=0; fi
"$bin" autoplay --all --minutes "$minutes" --seed 1 --data-dir "$work/data" --state "$work/s.jsonl" \
  >"$work/out" 2>"$work/err" || fail "autoplay exited $?: $(cat "$work/err")"

python3 - "$work/s.jsonl" "$want_win" <<'PY' || exit 1
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
want_win = sys.argv[2] == "1"
def fail(msg):
    print("FAIL:", msg); sys.exit(1)
TOOLS = {"WinButton", "LoseButton", "AddCoinButton", "ReduceCoinButton", "DebugButton", "ShowInfo",
         "ScreenShape", "Joystick", "LevelItemTemplate"}
for line in lines:
    shown = {w["name"] for w in line.get("buttons", []) + line.get("toggles", [])}
    if shown & TOOLS:
        fail(f"frame {line['frame']}: test tools on a player's screen: {sorted(shown & TOOLS)}")
level1 = [l for l in lines if (l.get("level") or {}).get("scene") == "Level1"]
goals = [l["goal"] for l in level1 if l.get("goal")]
if not goals or goals[0]["done"] != 0 or goals[0]["total"] < 2:
    fail(f"no goal on Level1 at the start: {goals[:1]}")
if any(b["done"] < a["done"] for a, b in zip(goals, goals[1:])):
    fail("the goal went back")
# The first steps guide shows from the start of play until the level's first unlock, then never.
playing1 = [l for l in level1 if l.get("gameState") == "GamePlaying"]
unlocked = [l for l in playing1 if any(a["done"] for a in l["unlockAreas"])]
before = [l for l in playing1 if not unlocked or l["frame"] < unlocked[0]["frame"]]
if not before or any(not l.get("guide") or l["guide"]["target"] is None for l in before[1:]):
    fail("Level1 played without the guide before its first unlock")
if not any(l["guide"]["arrow"] for l in before[1:]):
    fail("the guide's arrow never showed")
if any(l.get("guide") is not None for l in unlocked):
    fail("the guide stayed after the first unlock")
if not want_win:
    print(f"player_start: 1 passed, 0 failed (goal {goals[-1]})")
    sys.exit(0)
# The bot looks once a simulated second and taps the next button at once, so the win panel may
# fall between two looks: the win shows as the last Level1 look with the goal reached, then Level2.
last = level1[-1]
if not last["goal"]["reached"] or not all(a["done"] for a in last["unlockAreas"]):
    fail(f"Level1 left before its goal: {last['goal']}")
level2 = [l for l in lines if (l.get("level") or {}).get("scene") == "Level2"]
if not level2 or level2[0]["frame"] < last["frame"]:
    fail("Level1 did not pass to Level2")
if level2[0]["goal"] != {"done": 0, "total": level2[0]["goal"]["total"], "reached": False}:
    fail(f"Level2 starts with goal {level2[0]['goal']}")
print(f"player_start: 1 passed, 0 failed (Level1 won at {last['time']:.0f} s)")
PY
