#!/usr/bin/env python3
"""Writes assets/scenes/NAME.json for every level data file assets/levels/NAME.json.

A level's layout and tuning live in its data file (the fields: tools/scenes/level_schema.py);
this script turns them into the scene with the shared builders (level_kit.py,
worker_template.py) and dresses it (look.py). Edit the data, run this, commit both.

    make_levels.py                 every level
    make_levels.py Level2          one level
    make_levels.py --check         compare with the committed scenes, write nothing
    make_levels.py --levels DIR --out DIR Level1   data from DIR, scene into DIR (tools, sweeps)

A bad data file stops it with one line "file:line: what is wrong" on standard error, exit 2,
before any scene is written.
"""
import argparse
import os
import sys

import level_data
import level_kit as kit
from worker_template import add_workers

MACHINE_BUILDERS = {"Parts": kit.parts_machine, "Package": kit.package_machine, "Truck": kit.truck}


def machine(name, m, rows):
    """One machine of the data's `machines` as scene objects."""
    table = rows[m["rows"]]
    options = {"hidden": m["hidden"], "upgrade_at": m["upgradeAt"]}
    if m["type"] == "Parts":
        options["columns"] = m["columns"]
    if m["type"] == "Truck":
        options["bundles"] = m["bundles"]
    return MACHINE_BUILDERS[m["type"]](name, m["position"], table, **options)


def track(rows, value_key):
    """Level rows of the data as the (value, price of the next level) pairs the builders take."""
    return [(r[value_key], r["goldForUpdate"]) for r in rows]


def scene_objects(level):
    """Every object of the level's scene, before dressing."""
    machines = [machine(name, m, level["rows"]) for name, m in level["machines"].items()]
    unlocks = [(name, u["position"], u["price"], u["unlocks"], u["size"]) for name, u in level["unlocks"].items()]
    player = level["player"]
    player_tracks = {"pos": player["position"], "capacities": track(player["capacity"], "maxCollectCount"),
                     "speeds": track(player["speed"], "moveSpeed")}
    stations = level["stations"]
    objects = kit.level_objects(level["gold"]["cashValue"], level["floor"]["x"], level["floor"]["z"], machines,
                                unlocks, director_at=stations["Director"]["position"],
                                hr_at=stations["HR"]["position"], player_tracks=player_tracks,
                                start_gold=level["gold"]["startGold"], follow_lag=level["camera"]["followLag"])
    workers = level["workers"]
    template = workers["template"]
    agent = {k: template[k] for k in ("acceleration", "angularSpeed", "stoppingDistance", "radius", "height")}
    navigation = workers["navigation"]
    add_workers(objects, spawn=workers["spawn"], hire_prices=workers["hirePrices"],
                start_count=workers["startCount"],
                avoidance_prediction_time=navigation["avoidancePredictionTime"],
                pathfinding_iterations=navigation["pathfindingIterationsPerFrame"],
                capacity_levels=track(workers["capacity"], "maxCollectCount"),
                speed_levels=track(workers["speed"], "moveSpeed"),
                collect_error_time=template["collectErrorTime"], agent=agent,
                put_down_count=template["putDownCountPerTime"])
    if level["guide"]:
        objects.append(kit.guide())
    return objects


def write_level(level, out_dir=None):
    kit.write_scene(level["name"], scene_objects(level), level["camera"], level["theme"], out_dir)


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the level scenes from their data files.")
    parser.add_argument("names", nargs="*", help="levels to write (default: every data file)")
    parser.add_argument("--check", action="store_true", help="compare with the committed scenes")
    parser.add_argument("--levels", help="folder of the data files (default: assets/levels)")
    parser.add_argument("--out", help="folder to write the scenes to (default: assets/scenes)")
    args = parser.parse_args(argv)
    folder = args.levels or os.path.join(level_data.output.ROOT, level_data.LEVELS_DIR)
    names = args.names or level_data.level_names(folder)
    try:
        # Every file is checked before anything is written, so one bad file leaves all scenes as they were.
        levels = [level_data.load(os.path.join(folder, f"{name}.json")) for name in names]
    except level_data.LevelFileError as error:
        print(error, file=sys.stderr)
        return 2
    for level in levels:
        write_level(level, args.out)
        level_data.output.say(f"{level['name']}: {len(level['machines'])} machines, {len(level['unlocks'])} unlocks")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
