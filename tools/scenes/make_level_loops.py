#!/usr/bin/env python3
"""Writes assets/scripts/level2_chain.json and level3_chain.json: a finger that walks the player
of each larger level twice round its carry loop (parts machines -> package machine -> truck ->
money) and then onto the unlock area of its third parts machine. The stops are worked out from
where the level puts its machines, with the same offsets as the first level's loop.
"""
import output
from make_carry_loop import build

# Per level: the two parts machines, the package machine, the truck (x, z of each), where the
# player starts, the x of the free lane west of the package machine and the third machine's pad.
LEVELS = {
    "level2": {"parts1": (-6.5, 4), "parts2": (-6.5, -2), "package": (2, 8), "truck": (10, -2),
               "start": (-1.5, 1.0), "lane": -3.4, "unlock": (-6.5, 10)},
    "level3": {"parts1": (-7.5, 2), "parts2": (-7.5, -4), "package": (1, 8), "truck": (12, -4),
               "start": (-2.5, -1.0), "lane": -5.0, "unlock": (-7.5, 8)},
}


def loop(level, first):
    """One round of the carry loop; the first round waits longer, nothing is in stock yet."""
    (p1x, p1z), (p2x, p2z) = level["parts1"], level["parts2"]
    kx, kz = level["package"]
    tx, tz = level["truck"]
    out_x = p1x + 2.6                      # the parts machines' output areas
    money = (tx - 1.6, tz - 3.6)           # where the truck's bundles land
    lead_in = [] if first else [("walk", money[0] - 4.0, money[1] + 1.5), ("walk", out_x + 1.4, p2z + 0.5)]
    return lead_in + [
        ("walk", out_x, p2z), ("stand", 4.0 if first else 2.0),
        ("walk", out_x, p1z), ("stand", 3.0 if first else 1.5),
        ("walk", kx - 2.8, kz), ("stand", 1.5),              # package machine input
        ("walk", kx - 2.8, kz - 2.5), ("walk", kx + 2.8, kz - 2.5),
        ("walk", kx + 2.8, kz), ("stand", 16.0),             # its output: boxes as they come
        ("walk", tx - 2.9, kz - 4.0), ("walk", tx - 3.0, tz), ("stand", 2.5),   # truck input
        ("walk", money[0], money[1]), ("stand", 9.0),
    ]


def to_unlock(level):
    tx, tz = level["truck"]
    ux, uz = level["unlock"]
    lane = level["lane"]
    return [("walk", tx - 5.6, tz - 2.0), ("walk", lane, tz + 0.5), ("walk", lane, uz + 1.0),
            ("walk", ux, uz + 1.0), ("stand", 4.0)]


def main():
    for name, level in LEVELS.items():
        events, frame = build(loop(level, True) + loop(level, False) + to_unlock(level), start=level["start"])
        output.emit(f"assets/scripts/{name}_chain.json", events)
        output.say(f"{name}: {len(events)} events, the walk ends at frame {frame}")


if __name__ == "__main__":
    main()
