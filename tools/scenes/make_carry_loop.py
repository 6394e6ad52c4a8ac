#!/usr/bin/env python3
"""Writes assets/scripts/carry_loop.json: a finger that walks the player of Level1 round the
carry loop (parts machines -> package machine -> truck -> money) by dragging, as a person
would. Each walk is one press: down, a drag of DRAG pixels in the walking direction (screen
right = world +x, screen up = world +z), held for as long as the walk takes, then up.
"""
import math

import output

SPEED = 5.0          # the player's moveSpeed at level 0 (Level1.json)
DRAG = 80.0          # pixels; beyond maxSwipeDistance, so full speed
CENTRE = (540.0, 960.0)
FPS = 60
START = (-1.0, 3.0)  # where Level1 puts the player (assets/levels/Level1.json)

# (kind, x, z) walks to a world point; (kind, seconds) stands still.
ROUTE = [
    ("walk", -3.9, 0.0), ("stand", 4.0),        # parts machine 2 (column layout)
    ("walk", -3.9, 6.0), ("stand", 3.0),        # parts machine 1
    ("walk", -0.8, 9.0), ("stand", 1.5),        # package machine input
    ("walk", -0.8, 6.5), ("walk", 4.8, 6.5),    # round the package machine
    ("walk", 4.8, 9.0), ("stand", 16.0),        # package machine output: boxes as they come
    ("walk", 4.6, 4.0), ("walk", 4.5, -1.0), ("stand", 2.5),   # truck input
    ("walk", 5.9, -4.6), ("stand", 9.0),        # where the money lands
]
# The second time round the machines have stock waiting, so the stops are shorter.
SECOND_ROUND = [
    ("walk", 2.0, -3.0), ("walk", -2.5, -1.5),
    ("walk", -3.9, 0.0), ("stand", 2.0),
    ("walk", -3.9, 6.0), ("stand", 1.5),
    ("walk", -0.8, 9.0), ("stand", 1.5),
    ("walk", -0.8, 6.5), ("walk", 4.8, 6.5),
    ("walk", 4.8, 9.0), ("stand", 16.0),
    ("walk", 4.6, 4.0), ("walk", 4.5, -1.0), ("stand", 2.5),
    ("walk", 5.9, -4.6), ("stand", 9.0),
]


def build(route, start=START, first_frame=10):
    events = []
    frame = first_frame
    x, z = start
    for leg in route:
        if leg[0] == "stand":
            frame += int(round(leg[1] * FPS))
            continue
        tx, tz = leg[1], leg[2]
        dx, dz = tx - x, tz - z
        dist = math.hypot(dx, dz)
        if dist < 1e-6:
            continue
        frames = int(round(dist / SPEED * FPS))
        px = CENTRE[0] + DRAG * dx / dist
        py = CENTRE[1] + DRAG * dz / dist
        events.append({"frame": frame, "action": "down", "x": CENTRE[0], "y": CENTRE[1]})
        events.append({"frame": frame + 1, "action": "move", "x": round(px, 2), "y": round(py, 2)})
        events.append({"frame": frame + 1 + frames, "action": "up", "x": round(px, 2), "y": round(py, 2)})
        frame += frames + 3
        x, z = tx, tz
    return events, frame


if __name__ == "__main__":
    events, end = build(ROUTE + SECOND_ROUND)
    output.emit("assets/scripts/carry_loop.json", events)
    output.say(f"{len(events)} events, the loop ends at frame {end}")
