#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json, the first factory floor.

The scene is editor data; this script is how it is edited: change a value here, run it, and
commit both files. Layout (world units, y up; the camera looks along +z):

    parts machine 3 (locked)       package machine 2 (locked)
    parts machines (west)          package machine (north)       truck 2 (locked, east)
    Director, HR (south-west)      start                          truck (east)

The first unlock (a third parts machine) costs a few loads of boxes; the second package
machine and the second truck need workers to be paid for in reasonable time.
"""
from level_kit import level_objects, package_machine, parts_machine, producer_rows, truck, write_scene
from worker_template import add_workers

CASH_VALUE = 2
HIRE_PRICES = [50, 120, 250, 0]
WORKER_CAPACITY = [(4, 80), (6, 160), (8, 0)]
WORKER_SPEED = [(3.0, 80), (3.8, 160), (4.6, 0)]


def machines():
    parts = producer_rows(1.0, 60, 1, 8)
    parts_columns = producer_rows(1.0, 60, 1, 10)
    package = producer_rows(2.0, 120, 12, 8)
    trucks = producer_rows(1.0, 150, 10, 1)
    return [
        parts_machine("PartsMachine1", (-6.5, 0, 6), parts),
        parts_machine("PartsMachine2", (-6.5, 0, 0), parts_columns, columns=2),
        package_machine("PackageMachine", (2, 0, 9), package),
        truck("Truck", (7.5, 0, -1), trucks),
        # Behind unlock areas: each switches on when its area has been paid.
        parts_machine("PartsMachine3", (-6.5, 0, 12), parts, hidden=True),
        package_machine("PackageMachine2", (2, 0, 16), package, hidden=True),
        truck("Truck2", (10.5, 0, 9), trucks, hidden=True, upgrade_at=(0, 0, -3.4)),
    ]


UNLOCKS = [("UnlockPartsMachine3", (-6.5, 0, 12), 60, "PartsMachine3", (3.4, 1.0, 3.4)),
           ("UnlockPackageMachine2", (2, 0, 16), 450, "PackageMachine2", (3.4, 1.0, 3.4)),
           ("UnlockTruck2", (10.5, 0, 9), 900, "Truck2", (3.4, 1.0, 5.4))]
# The player starts between the parts machines, so the first screen shows the work to begin with.
PLAYER = {"pos": (-3, 0, 3), "capacities": ((8, 80), (12, 160), (16, 0)),
          "speeds": ((5.0, 60), (6.0, 120), (7.0, 0))}


def scene():
    objects = level_objects(CASH_VALUE, (-14, 14), (-8, 21), machines(), UNLOCKS, director_at=(-11, 0, -5),
                            hr_at=(-5, 0, -5), player_tracks=PLAYER)
    add_workers(objects, spawn=(-2, 0, -6), hire_prices=HIRE_PRICES, capacity_levels=WORKER_CAPACITY,
                speed_levels=WORKER_SPEED)
    return objects


if __name__ == "__main__":
    write_scene("Level1", scene())
