#!/usr/bin/env python3
"""Writes the game's sounds: short effects and a quiet music loop, synthesised here from sine
tones, sweeps and a little seeded noise, as 16-bit mono WAVE files under
assets/Resources/Sounds/ (or the folder given as the first argument).

    tools/sounds/make_sounds.py [OUT_DIR]
    tools/sounds/make_sounds.py --check [OUT_DIR]   # exit 1 naming each file that differs

The sounds are editor data and this script is how they are edited: change a recipe, run it and
commit the script with the files it writes. The output is the same bytes on every run.

The money effect ("cash") is the only sound with a tone at 1760 Hz, so a recording of the mix
can tell it from the rest (tests/render/sound_mix.sh looks for it there).
"""

import io
import math
import os
import random
import struct
import sys
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 16000
CASH_TONE = 1760.0


def note(name):
    """The frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((steps[pitch] + 12 * (octave - 4)) / 12)


def silence(seconds, rate=EFFECT_RATE):
    return [0.0] * int(seconds * rate)


def tone(freq, seconds, rate=EFFECT_RATE, attack=0.004, decay=8.0, harmonics=((1, 1.0),), to_freq=None):
    """A tone with a short attack and an exponential decay (`decay` per second); `to_freq`
    sweeps the pitch linearly; `harmonics` are (multiple, weight) pairs."""
    out = []
    phase = [0.0] * len(harmonics)
    n = int(seconds * rate)
    for i in range(n):
        t = i / rate
        f = freq if to_freq is None else freq + (to_freq - freq) * i / max(1, n - 1)
        env = min(1.0, t / attack) * math.exp(-decay * t)
        value = 0.0
        for k, (multiple, weight) in enumerate(harmonics):
            phase[k] += 2 * math.pi * f * multiple / rate
            value += weight * math.sin(phase[k])
        out.append(env * value)
    return out


def noise(seconds, seed, decay=30.0, rate=EFFECT_RATE, smooth=0.6):
    """A burst of seeded low-passed noise (a knock or a thud)."""
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(seconds * rate)):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(last * math.exp(-decay * i / rate))
    return out


def mix(*parts):
    """Adds (offset_seconds, samples, gain) parts into one buffer."""
    length = max(int(off * EFFECT_RATE) + len(s) for off, s, _ in parts)
    out = [0.0] * length
    for off, samples, gain in parts:
        start = int(off * EFFECT_RATE)
        for i, v in enumerate(samples):
            out[start + i] += gain * v
    return out


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


BELL = ((1, 1.0), (2, 0.35), (3, 0.12))


def effects():
    """name -> samples in -1..1, at EFFECT_RATE."""
    return {
        "pick_up": normalise(tone(620, 0.09, decay=30, to_freq=980, harmonics=((1, 1.0), (2, 0.2))), 0.55),
        "put_down": normalise(tone(520, 0.09, decay=30, to_freq=330, harmonics=((1, 1.0), (2, 0.2))), 0.5),
        "box_made": normalise(mix((0, tone(150, 0.16, decay=22, harmonics=((1, 1.0), (3, 0.3))), 1.0),
                                  (0, noise(0.08, seed=3), 0.6)), 0.7),
        "cash": normalise(mix((0, tone(note("E6"), 0.14, decay=14, harmonics=((1, 1.0),)), 0.8),
                              (0.07, tone(CASH_TONE, 0.3, decay=9, harmonics=((1, 1.0),)), 1.0)), 0.8),
        "coins_land": normalise(mix((0, tone(note("E7"), 0.06, decay=45, harmonics=BELL), 1.0),
                                    (0.05, tone(note("B6"), 0.08, decay=40, harmonics=BELL), 0.8)), 0.5),
        "unlock": normalise(mix(*[(0.07 * i, tone(note(n), 0.35, decay=7, harmonics=BELL), 1.0)
                                  for i, n in enumerate(["C5", "E5", "G5", "C6"])]), 0.8),
        "hire": normalise(mix((0, tone(note("G4"), 0.3, decay=8, harmonics=BELL), 1.0),
                              (0.14, tone(note("C5"), 0.4, decay=7, harmonics=BELL), 1.0)), 0.75),
        "upgrade": normalise(mix((0, tone(400, 0.26, decay=6, to_freq=1200, harmonics=((1, 1.0), (2, 0.25))), 1.0),
                                 (0.2, tone(note("G5"), 0.25, decay=10, harmonics=BELL), 0.7)), 0.7),
        "win": normalise(mix(*[(0.12 * i, tone(note(n), 0.5 if i < 3 else 0.9, decay=4, harmonics=BELL), 1.0)
                               for i, n in enumerate(["C5", "E5", "G5", "C6"])],
                             (0.36, tone(note("E5"), 0.9, decay=3.5, harmonics=BELL), 0.6),
                             (0.36, tone(note("G4"), 0.9, decay=3.5, harmonics=BELL), 0.5)), 0.85),
    }


def music():
    """An eight-second loop: a soft pad of four chords and a plucked line over it, all below
    800 Hz so the effects stand out. Each note fades out inside its bar, so the loop joins."""
    rate, bar = MUSIC_RATE, 2.0
    chords = [["C3", "G3", "E4"], ["A2", "E3", "C4"], ["F2", "C3", "A3"], ["G2", "D3", "B3"]]
    line = [["E4", "G4", "C5", "G4"], ["E4", "A4", "C5", "A4"], ["F4", "A4", "C5", "A4"], ["D4", "G4", "B4", "G4"]]
    out = [0.0] * int(len(chords) * bar * rate)
    for b, chord in enumerate(chords):
        start = int(b * bar * rate)
        for name in chord:
            pad = tone(note(name), bar, rate=rate, attack=0.4, decay=0.9)
            for i, v in enumerate(pad):
                fade = min(1.0, (len(pad) - i) / (0.2 * rate))
                out[start + i] += 0.22 * v * fade
        for k, name in enumerate(line[b]):
            pluck = tone(note(name), bar / 4, rate=rate, attack=0.01, decay=6, harmonics=((1, 1.0), (2, 0.15)))
            at = start + int(k * bar / 4 * rate)
            for i, v in enumerate(pluck):
                fade = min(1.0, (len(pluck) - i) / (0.02 * rate))
                out[at + i] += 0.25 * v * fade
    return normalise(out, 0.6)


def wave_bytes(samples, rate):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
    return out.getvalue()


def sounds():
    """file name -> WAVE bytes."""
    files = {name + ".wav": wave_bytes(samples, EFFECT_RATE) for name, samples in effects().items()}
    files["music.wav"] = wave_bytes(music(), MUSIC_RATE)
    return files


def main(argv):
    args = argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = args[0] if args else os.path.join(root, "assets", "Resources", "Sounds")
    stale = 0
    if not check:
        os.makedirs(out, exist_ok=True)
    for name, data in sounds().items():
        path = os.path.join(out, name)
        if not check:
            with open(path, "wb") as f:
                f.write(data)
            continue
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            print(f"{os.path.relpath(path, root)}: differs from what tools/sounds/make_sounds.py writes")
            stale += 1
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
