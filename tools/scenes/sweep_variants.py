#!/usr/bin/env python3
"""Checks a balance sweep file and builds one assets folder per variant, for `autoplay --sweep`.

    sweep_variants.py SWEEP.json --assets assets --out DIR [--jobs N]

A sweep file (JSON):

    {
      "seeds": [1, 2, 3, 4, 5, 6],          // or a count: 6 means seeds 1 to 6
      "level": "all",                       // "all" (default) or one level ID: stop once it is won
      "minutes": 180,                       // simulated minutes at most per run (optional)
      "vary": {"Level1.unlocks.UnlockTruck2.price": [700, 800, 900]},
      "variants": {"cheaper late game": {"Level1.unlocks.UnlockTruck2.price": 800,
                                         "Level1.unlocks.UnlockPackageMachine2.price": 400}}
    }

Each key of an override is a level data field: the level's file name, then the path inside its
data (object keys and list positions), as tools/scenes/level_schema.py names them. "vary" makes
one variant a value (several fields: every combination), "variants" names sets of overrides;
at least one of them. Every variant's levels are checked against the schema before anything is
written; the first fault exits 2 with one line "SWEEP.json:LINE: ..." naming the override.

For each variant DIR/NAME_INDEX/assets holds the variant's level data and the scenes generated
from it, and links to everything else of the assets folder. The plan goes to standard output as
JSON: {"seeds", "level", "minutes", "variants": [{"name", "overrides", "assets"}]}.
"""
import argparse
import concurrent.futures
import copy
import itertools
import json
import os
import re
import sys

import json_lines
import level_data
import level_schema
import make_levels


class SweepError(ValueError):
    """One line naming the sweep file, the line and the fault."""


def fail(shown, lines, path, message):
    raise SweepError(f"{shown}:{level_data.line_of(lines, path)}: {message}")


def read_sweep(path):
    shown = level_data.shown_path(path)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as error:
        raise SweepError(f"{shown}:1: cannot be read ({getattr(error, 'strerror', None) or 'not UTF-8 text'})")
    try:
        data, lines = json_lines.parse(text)
    except json_lines.JsonError as error:
        raise SweepError(f"{shown}:{error.line}: not JSON: {error}") from None
    if not isinstance(data, dict):
        fail(shown, lines, (), "a sweep file is an object with \"seeds\" and \"vary\" or \"variants\"")
    return shown, data, lines


def check_fields(shown, data, lines):
    known = {"seeds", "level", "minutes", "vary", "variants"}
    for key in data:
        if key not in known:
            fail(shown, lines, (key,), f"\"{key}\" is not a field of a sweep (fields: {', '.join(sorted(known))})")
    seeds = data.get("seeds", 4)
    if isinstance(seeds, int) and not isinstance(seeds, bool) and 1 <= seeds <= 1000:
        seeds = list(range(1, seeds + 1))
    elif not (isinstance(seeds, list) and seeds and all(isinstance(s, int) and not isinstance(s, bool) and s >= 0
                                                        for s in seeds) and len(set(seeds)) == len(seeds)):
        fail(shown, lines, ("seeds",), "seeds must be a count from 1 or a list of different whole numbers")
    level = data.get("level", "all")
    if not (level == "all" or (isinstance(level, str) and re.fullmatch(r"\d+", level))):
        fail(shown, lines, ("level",), "level must be \"all\" or a level ID such as \"3010101\"")
    minutes = data.get("minutes")
    if minutes is not None and (isinstance(minutes, bool) or not isinstance(minutes, (int, float))
                                or not 0 < minutes <= 100000):
        fail(shown, lines, ("minutes",), "minutes must be a number above 0")
    return seeds, level, minutes


def variants_of(shown, data, lines):
    """[(name, {field: value}, {field: line path})] in file order: "vary" first."""
    out = []
    vary = data.get("vary", {})
    if not isinstance(vary, dict):
        fail(shown, lines, ("vary",), "vary must be an object of fields and lists of values")
    for field, values in vary.items():
        if not isinstance(values, list) or not values:
            fail(shown, lines, ("vary", field), f"vary.{field} must be a list of values to try")
    fields = list(vary)
    for combination in itertools.product(*(range(len(vary[f])) for f in fields)) if fields else []:
        overrides = {f: vary[f][i] for f, i in zip(fields, combination)}
        name = ", ".join(f"{f}={json.dumps(v)}" for f, v in overrides.items())
        out.append((name, overrides, {f: ("vary", f, i) for f, i in zip(fields, combination)}))
    named = data.get("variants", {})
    if not isinstance(named, dict):
        fail(shown, lines, ("variants",), "variants must be an object: a name for each set of overrides")
    for name, overrides in named.items():
        if not isinstance(overrides, dict):
            fail(shown, lines, ("variants", name), f"variant \"{name}\" must be an object of fields and values")
        out.append((name, overrides, {f: ("variants", name, f) for f in overrides}))
    if not out:
        fail(shown, lines, (), "a sweep needs \"vary\" or \"variants\": nothing to compare")
    names = [n for n, _, _ in out]
    for i, n in enumerate(names):
        if n in names[:i]:
            fail(shown, lines, ("variants", n), f"two variants are called \"{n}\"")
    return out


def set_field(level, path, value):
    """Sets the value at `path` (keys and list positions); the place must exist but the last key
    of an object may be new (the schema then tells whether that field exists)."""
    node = level
    for step in path[:-1]:
        node = node[int(step)] if isinstance(node, list) else node[step]
    last = path[-1]
    if isinstance(node, list):
        node[int(last)] = value
    elif isinstance(node, dict):
        node[last] = value
    else:
        raise KeyError(last)


def apply_variant(shown, lines, levels, overrides, where):
    """The levels' raw data with the overrides, checked; {name: data} of the changed levels."""
    changed = {}
    for field, value in overrides.items():
        level_name, _, inner = field.partition(".")
        if level_name not in levels or not inner:
            fail(shown, lines, where[field], f"{field}: no level \"{level_name}\" (levels: {', '.join(levels)})"
                 if level_name not in levels else f"{field}: name a field inside the level")
        data = changed.setdefault(level_name, copy.deepcopy(levels[level_name]))
        try:
            set_field(data, inner.split("."), value)
        except (KeyError, IndexError, ValueError, TypeError):
            fail(shown, lines, where[field], f"{field}: {level_name} has no such field")
    for level_name, data in changed.items():
        try:
            level_schema.check(data)
        except level_schema.LevelError as error:
            path = level_name + "." + level_schema.dotted(error.path)
            culprit = next((f for f in overrides if path.startswith(f) or f.startswith(path)),
                           next(f for f in overrides if f.startswith(level_name + ".")))
            fail(shown, lines, where[culprit], f"{culprit}: {error}")
    return changed


def link_assets(source, target, changed_levels):
    """target/: links to every entry of the source assets but levels/ and scenes/, which hold
    the variant's own data and scenes beside links to the unchanged ones."""
    os.makedirs(target, exist_ok=True)
    for entry in os.listdir(source):
        if entry not in ("levels", "scenes"):
            os.symlink(os.path.abspath(os.path.join(source, entry)), os.path.join(target, entry))
    for folder in ("levels", "scenes"):
        os.makedirs(os.path.join(target, folder), exist_ok=True)
        src = os.path.join(source, folder)
        for entry in os.listdir(src) if os.path.isdir(src) else []:
            if os.path.splitext(entry)[0] not in changed_levels:  # Level1.json and Level1.nav
                os.symlink(os.path.abspath(os.path.join(src, entry)), os.path.join(target, folder, entry))


def build_variant(source_assets, target, changed):
    link_assets(source_assets, target, changed)
    for name, data in changed.items():
        with open(os.path.join(target, "levels", f"{name}.json"), "w", encoding="utf-8") as f:
            f.write(level_data.as_text(data) + "\n")
        make_levels.write_level(level_schema.check(data), os.path.join(target, "scenes"))


def prepare(sweep_path, assets, out, jobs):
    shown, data, lines = read_sweep(sweep_path)
    seeds, level, minutes = check_fields(shown, data, lines)
    variants = variants_of(shown, data, lines)
    folder = os.path.join(assets, "levels")
    levels = {}
    for name in level_data.level_names(folder):
        try:
            level_data.load(os.path.join(folder, f"{name}.json"))
        except level_data.LevelFileError as error:
            raise SweepError(str(error)) from None
        with open(os.path.join(folder, f"{name}.json"), encoding="utf-8") as f:
            levels[name] = json.load(f)
    # Everything is checked before the first folder is made.
    plans = [(name, overrides, apply_variant(shown, lines, levels, overrides, where))
             for name, overrides, where in variants]
    os.makedirs(out, exist_ok=True)
    targets = [os.path.join(os.path.abspath(out), f"variant{i}", "assets") for i in range(len(plans))]
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, jobs)) as pool:
        for done in [pool.submit(build_variant, assets, t, changed) for t, (_, _, changed) in zip(targets, plans)]:
            done.result()
    return {"seeds": seeds, "level": level, "minutes": minutes,
            "variants": [{"name": name, "overrides": overrides, "assets": target}
                         for (name, overrides, _), target in zip(plans, targets)]}


def main(argv):
    parser = argparse.ArgumentParser(description="Checks a sweep file and builds its variants' assets.")
    parser.add_argument("sweep")
    parser.add_argument("--assets", required=True, help="the assets folder the variants start from")
    parser.add_argument("--out", required=True, help="folder for the variants' assets")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)
    try:
        plan = prepare(args.sweep, args.assets, args.out, args.jobs)
    except SweepError as error:
        print(error, file=sys.stderr)
        return 2
    json.dump(plan, sys.stdout)
    print()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
