#!/usr/bin/env python3
"""Writes assets/scenes/Level3.json, the third and largest factory floor: five parts machines,
four package machines and three trucks, most of them locked, five levels a machine.

    parts machines 3-5 (locked)      package machines 2-4 (locked)    trucks 2, 3 (locked, east)
    parts machines 1, 2 (west)       package machine (north)          truck (east)
    Director, HR (south-west)        start
"""
from level_kit import level_objects, package_machine, parts_machine, producer_rows, truck, write_scene
from worker_template import add_workers

CASH_VALUE = 4
HIRE_PRICES = [120, 300, 600, 1000, 1500, 0]
WORKER_CAPACITY = [(4, 200), (6, 400), (8, 800), (10, 1400), (12, 0)]
WORKER_SPEED = [(3.0, 200), (3.5, 400), (4.0, 800), (4.5, 1400), (5.0, 0)]
# The player starts between the parts machines, so the first screen shows the work to begin with.
PLAYER = {"pos": (-6.5, 0, -1), "capacities": ((10, 200), (14, 400), (18, 800), (22, 1400), (26, 0)),
          "speeds": ((5.0, 160), (5.8, 320), (6.6, 640), (7.4, 1200), (8.2, 0))}


def machines():
    parts = producer_rows(1.0, 120, 1, 10, levels=5)
    parts_columns = producer_rows(0.9, 120, 1, 12, levels=5)
    package = producer_rows(1.8, 240, 14, 10, levels=5)
    trucks = producer_rows(1.0, 300, 12, 1, levels=5)
    side = (0, 0, -3.4)  # trucks on the east wall keep their upgrade area in front
    return [
        parts_machine("PartsMachine1", (-10, 0, 2), parts),
        parts_machine("PartsMachine2", (-10, 0, -4), parts_columns, columns=3),
        package_machine("PackageMachine", (1, 0, 8), package),
        truck("Truck", (12, 0, -4), trucks, bundles=6),
        parts_machine("PartsMachine3", (-10, 0, 8), parts, hidden=True),
        parts_machine("PartsMachine4", (-10, 0, 14), parts_columns, columns=3, hidden=True),
        parts_machine("PartsMachine5", (-10, 0, 20), parts, hidden=True),
        package_machine("PackageMachine2", (1, 0, 15), package, hidden=True),
        package_machine("PackageMachine3", (1, 0, 22), package, hidden=True),
        package_machine("PackageMachine4", (1, 0, 29), package, hidden=True),
        truck("Truck2", (14, 0, 10), trucks, hidden=True, bundles=6, upgrade_at=side),
        truck("Truck3", (14, 0, 24), trucks, hidden=True, bundles=6, upgrade_at=side),
    ]


UNLOCKS = [("UnlockPartsMachine3", (-10, 0, 8), 150, "PartsMachine3", (3.4, 1.0, 3.4)),
           ("UnlockPackageMachine2", (1, 0, 15), 800, "PackageMachine2", (3.4, 1.0, 3.4)),
           ("UnlockTruck2", (14, 0, 10), 1400, "Truck2", (3.4, 1.0, 5.4)),
           ("UnlockPartsMachine4", (-10, 0, 14), 1600, "PartsMachine4", (3.4, 1.0, 3.4)),
           ("UnlockPackageMachine3", (1, 0, 22), 2200, "PackageMachine3", (3.4, 1.0, 3.4)),
           ("UnlockPartsMachine5", (-10, 0, 20), 2200, "PartsMachine5", (3.4, 1.0, 3.4)),
           ("UnlockTruck3", (14, 0, 24), 2400, "Truck3", (3.4, 1.0, 5.4)),
           ("UnlockPackageMachine4", (1, 0, 29), 2400, "PackageMachine4", (3.4, 1.0, 3.4))]


def scene():
    objects = level_objects(CASH_VALUE, (-22, 22), (-12, 35), machines(), UNLOCKS, director_at=(-16, 0, -9),
                            hr_at=(-8, 0, -9), player_tracks=PLAYER)
    add_workers(objects, spawn=(-2, 0, -10), hire_prices=HIRE_PRICES, capacity_levels=WORKER_CAPACITY,
                speed_levels=WORKER_SPEED)
    return objects


if __name__ == "__main__":
    write_scene("Level3", scene())
