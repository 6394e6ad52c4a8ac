#!/usr/bin/env bash
# The real mix: Level1 in a window plays the chain script with OpenAL Soft writing its output to
# a wave file (its "wave" backend), and the money effect is found in the recording by its tone
# (1760 Hz, which no other sound of the game has) beside its first note (E6). A headless run of
# the same script finds the frame of the first cashing first; the window then draws only the
# frames from there, so the run is quick until the cashing and plays in real time after it.
. "$(dirname "$0")/lib/check.sh"

script="$src/assets/scripts/level1_chain.json"
common=(--scene Level1 --quiet --screen 540x960 --input "$script")
"$bin" run --headless "${common[@]}" --frames 4000 --data-dir "$work/probe" --state "$work/probe.jsonl" \
  2>"$work/err" || fail "the headless probe exited $?: $(cat "$work/err")"
cash=$(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    line = json.loads(line)
    if "cash" in line["sounds"]:
        print(line["frame"]); break
' "$work/probe.jsonl")
[ -n "$cash" ] || fail "no cash sound in the headless run"

# Drawing about 100 frames from the cashing on keeps the device playing for a while after it.
shots=$(seq -s, "$cash" $((cash + 100)))
cat >"$work/alsoft.conf" <<CONF
[general]
drivers = wave
frequency = 22050
channels = mono
sample-type = int16
[wave]
file = $work/mix.wav
CONF
ALSOFT_CONF="$work/alsoft.conf" ALSOFT_DRIVERS=wave sh "$src/tests/render/run_with_display.sh" \
  "$bin" play "${common[@]}" --fixed-step --frames $((cash + 100)) --data-dir "$work/play" \
  --screenshot "$work/shot{frame}.png" --screenshot-at "$shots" 2>"$work/err" ||
  fail "the windowed run exited $?: $(cat "$work/err")"
[ -s "$work/mix.wav" ] || fail "OpenAL wrote no wave file"

python3 - "$work/mix.wav" <<'PY' || exit 1
import math, struct, sys
# OpenAL Soft writes WAVE_FORMAT_EXTENSIBLE, which Python's wave module does not read.
data = open(sys.argv[1], "rb").read()
rate = channels = bits = 0
raw = b""
at = 12
while at + 8 <= len(data):
    cid, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
    body = data[at + 8:at + 8 + size]
    if cid == b"fmt ":
        channels, rate = struct.unpack("<HI", body[2:8])
        bits = struct.unpack("<H", body[14:16])[0]
    elif cid == b"data":
        raw = body
    at += 8 + size + (size & 1)
if bits != 16 or not rate:
    print(f"FAIL: a recording of {bits}-bit samples at {rate} Hz"); sys.exit(1)
samples = struct.unpack(f"<{len(raw) // 2}h", raw[:len(raw) // 2 * 2])
if channels > 1:
    samples = [sum(samples[i:i + channels]) / channels for i in range(0, len(samples), channels)]

def power(block, freq):
    """Goertzel: the block's power at one frequency, relative to its energy."""
    k = 2 * math.cos(2 * math.pi * freq / rate)
    s1 = s2 = 0.0
    for x in block:
        s1, s2 = x + k * s1 - s2, s1
    energy = sum(x * x for x in block) or 1.0
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / (energy * len(block) / 2)

size = 1024
loud = [i for i in range(0, len(samples) - size, size // 2)
        if max(abs(x) for x in samples[i:i + size]) > 2000]
best = max((power(samples[i:i + size], 1760.0), i) for i in loud) if loud else (0.0, 0)
second = max((power(samples[i:i + size], 1318.5), i) for i in loud) if loud else (0.0, 0)
if best[0] < 0.3:
    print(f"FAIL: no cash tone in {len(samples) / rate:.1f} s of mix (best share {best[0]:.2f})")
    sys.exit(1)
if second[0] < 0.2:
    print(f"FAIL: the cash tone without its first note (share {second[0]:.2f})")
    sys.exit(1)
print(f"sound_mix: 1 passed, 0 failed (cash at {best[1] / rate:.2f} s of {len(samples) / rate:.1f} s, "
      f"share {best[0]:.2f})")
PY
