#!/usr/bin/env python3
"""Writes assets/scripts/level1_chain.json: the whole first-level chain played by a finger.

Twice round the carry loop to earn gold, onto the unlock area of the third parts machine,
down to the HR station, a tap on its hire button, then the finger rests while the new worker
carries on alone. The tap lands in the middle of the hire button's rectangle as the `buttons`
state line reports it on a 1080x1920 screen (HIRE_BUTTON); tests/cli/level1_chain.sh checks
that the button is there when the tap comes.
"""

import output

from make_carry_loop import FPS, ROUTE, SECOND_ROUND, build

HIRE_BUTTON = (50.0, 110.0, 300.0, 300.0)  # x, y, width, height in screen pixels

TO_UNLOCK = [
    ("walk", 2.0, -3.0), ("walk", -3.2, -1.0), ("walk", -3.2, 9.0),
    ("walk", -6.5, 11.0), ("stand", 2.5),       # the unlock area of PartsMachine3
]
TO_HR = [
    ("walk", -3.2, 9.5), ("walk", -3.2, -6.0), ("walk", -5.0, -6.0), ("stand", 1.0),  # HR's zone
]
REST_SECONDS = 70


def main():
    walk = ROUTE + SECOND_ROUND + TO_UNLOCK + TO_HR
    events, frame = build(walk)
    x, y, w, h = HIRE_BUTTON
    tap = (round(x + w / 2, 1), round(y + h / 2, 1))
    events.append({"frame": frame, "action": "down", "x": tap[0], "y": tap[1]})
    events.append({"frame": frame + 2, "action": "up", "x": tap[0], "y": tap[1]})
    output.emit("assets/scripts/level1_chain.json", events)
    output.say(f"{len(events)} events; the tap at frame {frame}; run {frame + REST_SECONDS * FPS} frames")


if __name__ == "__main__":
    main()
