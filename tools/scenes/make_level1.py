#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json, the first factory floor.

The scene is editor data; this script is how it is edited: change a value here, run it, and
commit both files. Layout (world units, y up; the camera looks along +z):

    parts machines (west)      package machine (north)       truck (east)
"""
import json
import os

from worker_template import add_workers
import look


def obj(name, pos=(0, 0, 0), rot=None, scale=None, tag=None, active=True, components=(), children=()):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {"position": list(pos)}
    if rot:
        t["rotation"] = list(rot)
    if scale:
        t["scale"] = list(scale)
    o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, enabled=True, **fields):
    c = {"type": type_}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def mesh(primitive, color, size=(1, 1, 1), center=(0, 0, 0)):
    return comp("MeshRenderer", primitive=primitive, color=color, size=list(size), center=list(center))


def world_text(text, size=40, color="#FFFFFFFF"):
    """A label in the world: a Text outside any canvas that turns to the camera."""
    return [comp("Text", text=text, fontSize=size, color=color, alignment="MiddleCenter", raycastTarget=False),
            comp("WorldLabel", faceCamera=True)]


def label(name, pos, text):
    return obj(name, pos, components=world_text(text) + [comp("LookAtCamera", updateAlways=True)])


def figure_animator():
    """The walk blend, the work loop and the carrying pose on layer 1 of a figure."""
    return comp("Animator", parameters=[{"name": "Blend", "type": "Float", "defaultFloat": 0.0},
                                        {"name": "IsWorking", "type": "Bool", "defaultBool": False}],
                layers=[{"name": "Carry", "defaultWeight": 0.0}])


def put_tween(use_jump=True, power=1.0, time=0.3, ease="OutQuad", interval=0.1):
    return {"useJump": use_jump, "jumpPower": power, "jumpTime": time, "ease": ease, "timeInterval": interval}


def area(name, pos, tag, indicator_path=None, size=(2.4, 1.0, 2.4)):
    fields = {}
    children = [obj("Pad", (0, 0.01, 0), components=[mesh("Plane", "#FFFFFF40", (size[0], 0.02, size[2]))])]
    if indicator_path:
        fields["maxIndicator"] = indicator_path
        children.append(obj("Full", (0, 2.2, 0), active=False,
                            components=world_text("<color=#FF5050>MAX</color>", 44) + [comp("LookAtCamera", updateAlways=True)]))
    return obj(name, pos, tag=tag, components=[
        comp("BoxCollider", isTrigger=True, size=list(size), center=[0, size[1] / 2, 0]),
        comp("CollectingArea", **fields)], children=children)


def producer_rows(interval, gold, cap_in, cap_out, levels=3):
    rows = []
    for lvl in range(levels):
        rows.append({"level": lvl, "produceInterval": round(interval * (0.85 ** lvl), 3),
                     "goldForUpdate": gold * (lvl + 1), "maxInputAreaCount": cap_in + 4 * lvl,
                     "maxOutputAreaCount": cap_out + 4 * lvl})
    return rows


def good_template(name, kind, color, pos, solid=False, body=False):
    comps = [comp("CollectableItem", itemData={"itemType": kind}),
             comp("BoxCollider", isTrigger=True, size=[0.5, 0.3, 0.5]),
             mesh("Box", color, (0.5, 0.3, 0.5))]
    if solid:
        comps.insert(1, comp("BoxCollider", isTrigger=False, size=[0.45, 0.25, 0.45]))
    if body:
        comps.append(comp("Rigidbody", mass=0.2, useGravity=True, isKinematic=False))
    return obj(name, pos, tag="CollectableItem", active=False, components=comps)


def parts_machine(name, pos, column_layout):
    x, y, z = pos
    path = name
    out_stack = {"useStack": False, "stackMaxItemsCount": 1, "parentsList": []}
    children = [
        obj("Body", (0, 1, 0), components=[mesh("Box", "#3D7DD8", (2.4, 2, 2.4)),
                                           comp("BoxCollider", size=[2.4, 2, 2.4]),
                                           comp("NavMeshObstacle", size=[2.4, 2, 2.4]),
                                           # a short squash of the body at the start of each work cycle
                                           comp("TweenAnimation", kind="Scale", endValue=[1.06, 0.92, 1.06],
                                                duration=0.18, ease="OutQuad", loops=2, loopType="Yoyo",
                                                autoPlay=False)]),
        area("OutputArea", (2.6, 0, 0), "OutputArea", f"{path}/OutputArea/Full"),
        label("OutputLabel", (2.6, 2.8, 0), "0/0"),
        good_template("PartTemplate", "Parts", "#F2C14E", (0.8, 1.5, 0)),
    ]
    if column_layout:
        children.append(obj("Columns", (2.6, 0.15, 0), children=[
            obj("Column0", (-0.4, 0, 0)), obj("Column1", (0.4, 0, 0))]))
        out_stack = {"useStack": True, "stackMaxItemsCount": 6,
                     "parentsList": [f"{path}/Columns/Column0", f"{path}/Columns/Column1"]}
    fields = {
        "producerDatasList": producer_rows(1.0, 60, 1, 8 if not column_layout else 10),
        "finalPart": f"{path}/PartTemplate",
        "outputArea": {"path": f"{path}/OutputArea", "type": "CollectingArea"},
        "outputAreaText": f"{path}/OutputLabel",
        "stackInterval": 0.32,
        "outputStackData": out_stack,
        "outputTweenData": put_tween(True, 1.2, 0.35, "OutQuad"),
        "playableTime": 1.0,
        "workTween": {"path": f"{path}/Body", "type": "TweenAnimation"},
    }
    return obj(name, (x, y, z), components=[comp("PartsProducer", **fields)], children=children)


def package_machine(name, pos):
    path = name
    children = [
        obj("Body", (0, 0.6, 0), components=[mesh("Box", "#8A5A2B", (2.6, 1.2, 1.8)),
                                             comp("BoxCollider", size=[2.6, 1.2, 1.8]),
                                             comp("NavMeshObstacle", size=[2.6, 1.2, 1.8])]),
        obj("Table", (0, 1.3, 0)),
        obj("Figure", (0, 1.2, 1.2), components=[mesh("Capsule", "#E07A5F", (0.6, 1.6, 0.6)),
                                                 figure_animator(), comp("UniversalAnimator", animator=f"{path}/Figure")]),
        obj("SleepEffect", (0, 2.6, 1.2), components=world_text("Zzz", 36)),
        obj("InputEmptyEffect", (-2.8, 2.0, 0), active=False,
            components=world_text("<color=#FFD166>!</color>", 56)),
        area("InputArea", (-2.8, 0, 0), "InputArea"),
        area("OutputArea", (2.8, 0, 0), "OutputArea", f"{path}/OutputArea/Full"),
        label("InputLabel", (-2.8, 2.8, 0), "0/0"),
        label("OutputLabel", (2.8, 2.8, 0), "0/0"),
        good_template("BoxTemplate", "Boxes", "#C98B4B", (0.9, 1.4, 0)),
    ]
    fields = {
        "producerDatasList": producer_rows(2.0, 120, 12, 8),
        "finalPart": f"{path}/BoxTemplate",
        "inputArea": {"path": f"{path}/InputArea", "type": "CollectingArea"},
        "outputArea": {"path": f"{path}/OutputArea", "type": "CollectingArea"},
        "inputAreaText": f"{path}/InputLabel",
        "outputAreaText": f"{path}/OutputLabel",
        "stackInterval": 0.32,
        "inputTweenData": put_tween(True, 1.0, 0.3),
        "pizzaTransform": f"{path}/Table",
        "outputTweenData": put_tween(True, 1.0, 0.3),
        "playableTime": 1.0,
        "universalAnimator": {"path": f"{path}/Figure", "type": "UniversalAnimator"},
        "workerSleepParticle": f"{path}/SleepEffect",
        "inputEmptyParticle": f"{path}/InputEmptyEffect",
        "waitTimeAtInputArea": 0.5,
    }
    return obj(name, pos, components=[comp("PackageProducer", **fields)], children=children)


def truck(name, pos):
    path = name
    children = [
        obj("Body", (0, 1.1, 0), components=[mesh("Box", "#D64545", (2.6, 2.2, 4.4)),
                                             comp("BoxCollider", size=[2.6, 2.2, 4.4]),
                                             comp("NavMeshObstacle", size=[2.6, 2.2, 4.4]),
                                             comp("Animator", parameters=[{"name": "Do", "type": "Trigger"}])]),
        obj("Door", (-1.35, 1.1, 0), components=[mesh("Box", "#7A1F1F", (0.1, 1.8, 2.0)),
                                                 comp("Animator", parameters=[{"name": "IsOpen", "type": "Bool"}])]),
        obj("LoadPoint", (0, 1.2, 0)),
        obj("InputEmptyEffect", (-3.0, 2.0, 0), active=False,
            components=world_text("<color=#FFD166>!</color>", 56)),
        area("InputArea", (-3.0, 0, 0), "InputArea"),
        label("InputLabel", (-3.0, 2.8, 0), "0/0"),
        good_template("MoneyTemplate", "Money", "#4CAF50", (-1.6, 2.4, -2.6), solid=True, body=True),
    ]
    fields = {
        "producerDatasList": producer_rows(1.0, 150, 10, 1),
        "finalPart": f"{path}/MoneyTemplate",
        "inputArea": {"path": f"{path}/InputArea", "type": "CollectingArea"},
        "inputAreaText": f"{path}/InputLabel",
        "stackInterval": 0.32,
        "splashMoneyData": {"bundleCount": 5, "splashInterval": 0.12},
        "splashMoneyDataNew": {"initSpeedY": 4.0, "initSpeedX": 1.5},
        "boxIntoTruckData": {"intoPositionTF": f"{path}/LoadPoint", "intoDuration": 0.4, "ease": "InQuad"},
        "waitTimeAtInputArea": 0.5,
        "inputEmptyParticle": f"{path}/InputEmptyEffect",
        "truckExpandAnimator": {"path": f"{path}/Body", "type": "Animator"},
        "truckDoorAnimator": {"path": f"{path}/Door", "type": "Animator"},
    }
    return obj(name, pos, components=[comp("TruckProducer", **fields)], children=children)


def player():
    path = "Player"
    collector = {
        "collectorDataList": [{"level": 0, "maxCollectCount": 8, "goldForUpdate": 80},
                              {"level": 1, "maxCollectCount": 12, "goldForUpdate": 160},
                              {"level": 2, "maxCollectCount": 16, "goldForUpdate": 0}],
        "isPlayer": True,
        "colliderSelf": {"path": f"{path}/CollectorTrigger", "type": "CollectorCollider"},
        "moneyCollector": {"path": f"{path}/MoneyPickup", "type": "MoneyCollector"},
        "collectedItemParent": f"{path}/StackBase",
        "randomOffsetData": {"miniOffsetX": -0.03, "maxOffsetX": 0.03, "miniOffsetZ": -0.03, "maxOffsetZ": 0.03},
        "putTweenData": put_tween(True, 1.0, 0.25, "OutQuad", 0.15),
        "putDownCountPerTime": 3,
        "pickTweenData": put_tween(True, 1.0, 0.25, "OutQuad", 0.15),
        "pickMoneyTweenData": put_tween(False, 0.0, 0.35, "InQuad", 0.0),
        "pickMoneyOffset": [0, 1, 0],
        "convertToBoxData": {"isUse": False, "convertCount": 1},
    }
    return obj(path, (0, 0, 0), tag="Player", components=[
        comp("CharacterController", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("Player"),
        comp("PlayerMove2", moveDataList=[{"level": 0, "moveSpeed": 5.0, "goldForUpdate": 60},
                                          {"level": 1, "moveSpeed": 6.0, "goldForUpdate": 120},
                                          {"level": 2, "moveSpeed": 7.0, "goldForUpdate": 0}],
             swipeRejetion=10.0, maxSwipeDistance=60.0),
        comp("PlayerCollector", **collector),
        figure_animator(),
        comp("UniversalAnimator", animator=path),
        comp("SwayBoxes", swayData={"swayTime": 0.35, "swayAmplitude": 0.04, "subObjOffset": 1.2,
                                    "boxesInterval": [0, 0.32, 0]}, isUse=True, isFollowSpeed=True),
        mesh("Capsule", "#2A9D8F", (0.8, 1.8, 0.8), (0, 0.9, 0)),
    ], children=[
        obj("CollectorTrigger", (0, 0.5, 0), components=[
            comp("BoxCollider", isTrigger=True, size=[0.9, 1.0, 0.9]),
            comp("Rigidbody", useGravity=False, isKinematic=True),
            comp("CollectorCollider")]),
        obj("MoneyPickup", (0, 0.5, 0), components=[
            comp("SphereCollider", isTrigger=True, radius=2.2),
            comp("Rigidbody", useGravity=False, isKinematic=True),
            comp("MoneyCollector")]),
        obj("StackBase", (0, 1.0, 0.65)),
    ])


def rect(anchor, size, at=(0, 0), stretch=False):
    """A RectTransform: anchored at `anchor` (both corners) with a size, or stretched over the parent."""
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0], anchoredPosition=[0, 0])
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), sizeDelta=list(size),
                anchoredPosition=list(at))


def ui():
    coin = "#FFD166"
    return obj("UI", components=[
        comp("Canvas", renderMode="ScreenSpaceOverlay"),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
             matchWidthOrHeight=0.5),
        rect(None, None, stretch=True),
    ], children=[
        obj("GoldPanel", components=[rect((0.5, 1), (420, 110), (0, -110)), comp("Image", color="#00000088")],
            children=[
                obj("CoinIcon", components=[rect((0.5, 0.5), (80, 80), (-150, 0)),
                                            comp("Image", color=coin, spriteAtlas="UI", sprite="coin")]),
                obj("GoldLabel", components=[rect((0.5, 0.5), (300, 90), (40, 0)),
                                             comp("Text", text="$ 0", fontSize=64, alignment="MiddleLeft")]),
            ]),
        obj("MoneyFlyStart", active=False, components=[
            rect((0.5, 0.5), (70, 70), (0, 0)),
            comp("Image", color=coin, spriteAtlas="UI", sprite="coin", raycastTarget=False)]),
        obj("MoneyFlyMid", components=[rect((0.5, 0.5), (10, 10), (0, 250))]),
        # Saved active so that it registers when the level starts (it then hides itself until a
        # press). Base and knob are siblings anchored alike, so both rest at the knob's point.
        obj("JoyStick", components=[
            rect(None, None, stretch=True),
            comp("JoyStick", radius=100.0, spring=False, type="Follow",
                 background={"path": "UI/JoyStick/Background", "type": "RectTransform"},
                 handle={"path": "UI/JoyStick/Handle", "type": "RectTransform"})], children=[
            obj("Background", components=[rect((0.5, 0.5), (260, 260), (0, -600)),
                                          comp("Image", color="#FFFFFF55", spriteAtlas="UI", sprite="joystick_base",
                                               raycastTarget=False)]),
            obj("Handle", components=[rect((0.5, 0.5), (120, 120), (0, -600)),
                                      comp("Image", color="#FFFFFFCC", spriteAtlas="UI", sprite="joystick_knob",
                                           raycastTarget=False)]),
        ]),
    ])


def scene():
    objects = [
        obj("Managers", components=[comp("GameManager"), comp("ProducerManager"), comp("NavManager"),
                                    comp("WorkerManager")]),
        obj("InputTouch", components=[comp("InputTouch")]),
        obj("GoldManager", components=[comp("GoldManager", nowMoney=0, cashValue=2, tMP_Text="UI/GoldPanel/GoldLabel",
                                            useFlyMoney=True, startTransform="UI/MoneyFlyStart",
                                            midTransform="UI/MoneyFlyMid", startMinRandomOffset=-80.0,
                                            startMaxRandomOffset=80.0, flyToMidTime=0.25, flyToMidEase="OutQuad",
                                            endTransfrom="UI/GoldPanel/CoinIcon", flyToEndTime=0.45,
                                            flyToEndEase="InQuad")]),
        obj("Goods", components=[comp("TemplateObjectManager")]),
        obj("Sun", rot=(50, -30, 0), components=[comp("Light", color="#FFFFFF", intensity=1.0, ambient=0.35)]),
        obj("Floor", (0, 0, 0), tag="Floor", components=[
            mesh("Plane", "#B8BDC4", (40, 0.02, 60)),
            comp("BoxCollider", size=[40, 0.2, 60], center=[0, -0.1, 0]),
            comp("NavMeshSurface", size=[30, 0.2, 36], center=[0, -0.1, 0])]),
        parts_machine("PartsMachine1", (-6.5, 0, 6), False),
        parts_machine("PartsMachine2", (-6.5, 0, 0), True),
        package_machine("PackageMachine", (2, 0, 9)),
        truck("Truck", (7.5, 0, -1)),
        player(),
        # Looks a little ahead of the player, so the player stands in the lower half of a portrait
        # screen with the machines in front.
        obj("Main Camera", (0, 17, -11.5), rot=(54, 0, 0), tag="MainCamera", components=[
            comp("Camera", fieldOfView=60.0),
            comp("CameraFollow", target="Player", offset=[0, 17, -11.5], followLag=0.15)]),
        ui(),
    ]
    add_workers(objects, spawn=(2, 0, -6))
    return {"name": "Level1", "objects": objects}


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "assets", "scenes", "Level1.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(look.dress_scene(scene()), f, indent=1, ensure_ascii=False)
        f.write("\n")
