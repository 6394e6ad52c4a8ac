#!/usr/bin/env python3
"""The worker template and the worker tables of a level, for the level generators.

A worker is a complete scene object: a navigation agent, a collector (not the player's) whose
trigger volume rides on a kinematic body (objects moved by an agent are not moving bodies
themselves), the carry stack, the figure's animator, the speed levels and the decision cycle.
The template stays inactive in the scene; the HR station copies it under `workerParent`.

    from worker_template import add_workers
    add_workers(objects, spawn=(2, 0, -6))
"""

import level_kit as kit  # the shared scene helpers of every level generator


# Level tuning: one row per level of each track (the last row's price is never charged).
CAPACITY_LEVELS = [(4, 120), (6, 240), (8, 0)]       # (goods carried, price of the next level)
SPEED_LEVELS = [(2.6, 100), (3.2, 200), (3.9, 0)]    # (units per second, price of the next level)
HIRE_PRICES = [80, 200, 400, 0]                      # entry i: the hire made when i are hired


# The walking and carrying numbers of a worker (a level may give its own).
AGENT = {"acceleration": 12.0, "angularSpeed": 540.0, "stoppingDistance": 0.15, "radius": 0.4, "height": 1.8}
PUT_DOWN_COUNT = 2  # goods put down at once


def worker_template(name="WorkerTemplate", pos=(0, 0, 0), capacity_levels=CAPACITY_LEVELS,
                    speed_levels=SPEED_LEVELS, collect_error_time=0.0, parent_path="", agent=None,
                    put_down_count=PUT_DOWN_COUNT):
    """The worker object dict (inactive). `parent_path` is the scene path of its parent;
    `agent` overrides entries of AGENT."""
    agent = dict(AGENT, **(agent or {}))
    path = f"{parent_path}/{name}" if parent_path else name
    collector = {
        "collectorDataList": [{"level": i, "maxCollectCount": n, "goldForUpdate": g}
                              for i, (n, g) in enumerate(capacity_levels)],
        "isPlayer": False,
        "colliderSelf": {"path": f"{path}/CollectorTrigger", "type": "CollectorCollider"},
        "collectedItemParent": f"{path}/StackBase",
        "randomOffsetData": {"miniOffsetX": -0.03, "maxOffsetX": 0.03, "miniOffsetZ": -0.03, "maxOffsetZ": 0.03},
        "putTweenData": kit.put_tween(True, 1.0, 0.25, "OutQuad", 0.2),
        "putDownCountPerTime": put_down_count,
        "pickTweenData": kit.put_tween(True, 1.0, 0.25, "OutQuad", 0.2),
        "convertToBoxData": {"isUse": False, "convertCount": 1},
    }
    return kit.obj(name, pos, active=False, components=[
        kit.comp("NavMeshAgent", speed=speed_levels[0][0], **agent),
        kit.comp("Collector", **collector),
        kit.figure_animator(),
        kit.comp("UniversalAnimator", animator=path),
        kit.comp("SwayBoxes", swayData={"swayTime": 0.35, "swayAmplitude": 0.03, "subObjOffset": 1.2,
                                      "boxesInterval": [0, 0.32, 0]}, isUse=True, isFollowSpeed=False),
        kit.comp("WorkerMove", moveDataList=[{"level": i, "moveSpeed": s, "goldForUpdate": g}
                                           for i, (s, g) in enumerate(speed_levels)]),
        kit.comp("Worker", collectErrorTime=collect_error_time),
        kit.mesh("Capsule", "#F4A261", (0.7, 1.7, 0.7), (0, 0.85, 0)),
    ], children=[
        kit.obj("CollectorTrigger", (0, 0.5, 0), components=[
            kit.comp("BoxCollider", isTrigger=True, size=[0.8, 1.0, 0.8]),
            kit.comp("Rigidbody", useGravity=False, isKinematic=True),
            kit.comp("CollectorCollider")]),
        kit.obj("StackBase", (0, 1.0, 0.6)),
        kit.obj("Cap", (0, 1.78, 0), components=[kit.mesh("Box", "#264653", (0.5, 0.12, 0.5))]),
    ])


def add_workers(objects, spawn=(0, 0, 0), hire_prices=HIRE_PRICES, start_count=0,
                avoidance_prediction_time=0.01, pathfinding_iterations=500, **template):
    """Fills the "Managers" object's WorkerManager and NavManager and appends "Workers" (the
    parent of hired workers) holding the inactive template at `spawn`."""
    managers = next(o for o in objects if o["name"] == "Managers")
    for c in managers["components"]:
        if c["type"] == "WorkerManager":
            c["fields"] = {"workerDatasList": [{"goldForHire": g} for g in hire_prices],
                           "workerCount": start_count}
        if c["type"] == "NavManager":
            c["fields"] = {"avoidancePredictionTime": avoidance_prediction_time,
                           "pathfindingIterationsPerFrame": pathfinding_iterations}
    workers = kit.obj("Workers", children=[worker_template(pos=spawn, parent_path="Workers", **template)])
    objects.append(workers)
    return workers
