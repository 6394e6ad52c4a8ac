#!/usr/bin/env python3
"""Writes a stress scene: parts machines on a grid, each filling its output stack.

    tools/stress_scene.py --machines 100 --goods 30 --flight 0.35 --out stress.json

--machines  how many machines (placed on a square grid, 8 units apart)
--goods     the output stack size of each machine: the goods it makes, one a frame, then rests
--flight    seconds each good flies from the machine onto its stack; a long flight (hundreds of
            seconds) keeps every good in the air, so all of them are tweening at once
--refill    seconds a machine takes to make a good at its levels 1 and 2 (level 0 makes one a
            frame, to fill the stacks fast): a benchmark that upgrades the machines once they are
            full sees a pick and the good made to replace it in different frames
--out       the scene file to write (default: standard output)

A carrier ("Carrier", a Collector that never fills up) stands by, so benchmarks can make it
pick goods off the stacks, and a camera looks on. The machines are the Level1 parts machine
with two stack columns, the stack size, the flight and a production interval of one frame;
nothing else of the level is in the scene.
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenes"))
import level_kit as level  # noqa: E402  (the machine builders of the levels)

SPACING = 8.0


def stress_machine(name, pos, goods, flight, refill):
    # The two-column layout: each good flies to its slot with the put tween.
    rows = level.producer_rows(0.01, 60, 1, goods)
    machine = level.parts_machine(name, pos, rows, columns=2)
    # Only the production under test: no upgrade pad beside each machine.
    machine["children"] = [c for c in machine["children"] if c["name"] != "UpgradeArea"]
    fields = machine["components"][0]["fields"]
    fields.pop("upgradeArea", None)
    fields["outputStackData"]["stackMaxItemsCount"] = (goods + 1) // 2
    fields["producerDatasList"] = [{"level": lvl, "produceInterval": 0.01 if lvl == 0 else refill,
                                    "goldForUpdate": 60, "maxInputAreaCount": 1,
                                    "maxOutputAreaCount": goods}
                                   for lvl in range(3)]
    fields["outputTweenData"] = level.put_tween(True, 1.2, flight, "OutQuad")
    fields["stackInterval"] = 0.1
    return machine


def carrier():
    return level.obj("Carrier", (0, 0, -SPACING), components=[
        level.comp("Collector", isPlayer=False,
                   collectorDataList=[{"level": 0, "maxCollectCount": 1000000, "goldForUpdate": 0}],
                   collectedItemParent="Carrier/StackBase",
                   pickTweenData=level.put_tween(True, 1.0, 0.25, "OutQuad", 0.0))],
        children=[level.obj("StackBase", (0, 1.0, 0.65))])


def scene(machines, goods, flight, refill):
    columns = max(1, math.ceil(math.sqrt(machines)))
    objects = [
        level.obj("Managers", components=[level.comp("GameManager"), level.comp("ProducerManager")]),
        level.obj("Goods", components=[level.comp("TemplateObjectManager")]),
    ]
    for i in range(machines):
        x, z = (i % columns) * SPACING, (i // columns) * SPACING
        objects.append(stress_machine(f"Machine{i}", (x, 0, z), goods, flight, refill))
    objects.append(carrier())
    # The labels turn to the camera each frame, as in the level.
    objects.append(level.obj("Main Camera", (columns * SPACING / 2, 30, -20), rot=(54, 0, 0), tag="MainCamera",
                             components=[level.comp("Camera", fieldOfView=60.0)]))
    return {"name": "Stress", "objects": objects}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--machines", type=int, default=100)
    parser.add_argument("--goods", type=int, default=30)
    parser.add_argument("--flight", type=float, default=0.35)
    parser.add_argument("--refill", type=float, default=0.5)
    parser.add_argument("--out")
    args = parser.parse_args(argv)
    if args.machines < 1 or args.goods < 1 or not args.flight > 0 or not args.refill > 0:
        parser.error("--machines and --goods must be at least 1, --flight and --refill above 0")
    text = json.dumps(scene(args.machines, args.goods, args.flight, args.refill), indent=1, ensure_ascii=False) + "\n"
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
