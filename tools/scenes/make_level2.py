#!/usr/bin/env python3
"""Writes assets/scenes/Level2.json, the second factory floor: larger than the first, with two
more locked machines, four levels a machine and dearer tracks.

    parts machines 3, 4 (locked)     package machines 2, 3 (locked)
    parts machines 1, 2 (west)       package machine (north)          truck 2 (locked, east)
    Director, HR (south-west)        start                             truck (east)
"""
from level_kit import level_objects, package_machine, parts_machine, producer_rows, truck, write_scene
from worker_template import add_workers

CASH_VALUE = 3
HIRE_PRICES = [80, 200, 400, 700, 0]
WORKER_CAPACITY = [(4, 150), (6, 300), (8, 600), (10, 0)]
WORKER_SPEED = [(3.0, 150), (3.6, 300), (4.2, 600), (4.8, 0)]
# The player starts between the parts machines, so the first screen shows the work to begin with.
PLAYER = {"pos": (-4.5, 0, 1), "capacities": ((10, 150), (14, 300), (18, 600), (22, 0)),
          "speeds": ((5.0, 120), (6.0, 240), (7.0, 480), (8.0, 0))}


def machines():
    parts = producer_rows(1.0, 90, 1, 10, levels=4)
    parts_columns = producer_rows(0.9, 90, 1, 12, levels=4)
    package = producer_rows(1.8, 180, 14, 10, levels=4)
    trucks = producer_rows(1.0, 220, 12, 1, levels=4)
    return [
        parts_machine("PartsMachine1", (-8, 0, 4), parts),
        parts_machine("PartsMachine2", (-8, 0, -2), parts_columns, columns=3),
        package_machine("PackageMachine", (2, 0, 8), package),
        truck("Truck", (10, 0, -2), trucks, bundles=6),
        parts_machine("PartsMachine3", (-8, 0, 10), parts, hidden=True),
        parts_machine("PartsMachine4", (-8, 0, 16), parts_columns, columns=3, hidden=True),
        package_machine("PackageMachine2", (2, 0, 15), package, hidden=True),
        package_machine("PackageMachine3", (2, 0, 22), package, hidden=True),
        truck("Truck2", (12, 0, 10), trucks, hidden=True, bundles=6, upgrade_at=(0, 0, -3.4)),
    ]


UNLOCKS = [("UnlockPartsMachine3", (-8, 0, 10), 120, "PartsMachine3", (3.4, 1.0, 3.4)),
           ("UnlockPackageMachine2", (2, 0, 15), 600, "PackageMachine2", (3.4, 1.0, 3.4)),
           ("UnlockTruck2", (12, 0, 10), 1000, "Truck2", (3.4, 1.0, 5.4)),
           ("UnlockPartsMachine4", (-8, 0, 16), 1300, "PartsMachine4", (3.4, 1.0, 3.4)),
           ("UnlockPackageMachine3", (2, 0, 22), 1300, "PackageMachine3", (3.4, 1.0, 3.4))]


def scene():
    objects = level_objects(CASH_VALUE, (-18, 18), (-10, 28), machines(), UNLOCKS, director_at=(-14, 0, -7),
                            hr_at=(-7, 0, -7), player_tracks=PLAYER)
    add_workers(objects, spawn=(-2, 0, -8), hire_prices=HIRE_PRICES, capacity_levels=WORKER_CAPACITY,
                speed_levels=WORKER_SPEED)
    return objects


if __name__ == "__main__":
    write_scene("Level2", scene())
