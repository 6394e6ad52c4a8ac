"""Builders of level scenes, shared by make_levels.py (which reads the level data files) and
the stress scenes of the benchmarks.

Each function returns plain scene-file data (dicts and lists); a generator places the pieces
and writes the JSON. World units, y up; the camera looks along +z, so "south" is smaller z.
"""

import os

import look
import output


# --- scene-file primitives ------------------------------------------------------------------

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


def ref(path, type_):
    return {"path": path, "type": type_}


def mesh(primitive, color, size=(1, 1, 1), center=(0, 0, 0)):
    return comp("MeshRenderer", primitive=primitive, color=color, size=list(size), center=list(center))


def world_text(text, size=40, color="#FFFFFFFF"):
    """A label in the world: a Text outside any canvas that turns to the camera."""
    return [comp("Text", text=text, fontSize=size, color=color, alignment="MiddleCenter", raycastTarget=False),
            comp("WorldLabel", faceCamera=True, hiddenAbove=look.HUD_CLEAR_ABOVE, wholeOnScreen=True)]


def label(name, pos, text, size=40):
    return obj(name, pos, components=world_text(text, size) + [comp("LookAtCamera", updateAlways=True)])


def figure_animator():
    """The walk blend, the work loop and the carrying pose on layer 1 of a figure."""
    return comp("Animator", parameters=[{"name": "Blend", "type": "Float", "defaultFloat": 0.0},
                                        {"name": "IsWorking", "type": "Bool", "defaultBool": False}],
                layers=[{"name": "Carry", "defaultWeight": 0.0}])


def put_tween(use_jump=True, power=1.0, time=0.3, ease="OutQuad", interval=0.1):
    return {"useJump": use_jump, "jumpPower": power, "jumpTime": time, "ease": ease, "timeInterval": interval}


def solid_body(size, color, carve=False, extra=()):
    """A machine body: drawn, solid for the player, cut out of the navigation mesh. Bodies that
    appear after the level starts (unlocked) carve the mesh when they switch on."""
    return [mesh("Box", color, size), comp("BoxCollider", size=list(size)),
            comp("NavMeshObstacle", size=list(size), carve=carve)] + list(extra)


# --- goods and machine areas ----------------------------------------------------------------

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


def producer_rows(interval, gold, cap_in, cap_out, levels=3, cap_step=4, speed_up=0.85):
    """Level rows: faster and roomier each level; `gold` * (level + 1) buys the next level."""
    rows = []
    for lvl in range(levels):
        last = lvl == levels - 1
        rows.append({"level": lvl, "produceInterval": round(interval * (speed_up ** lvl), 3),
                     "goldForUpdate": 0 if last else gold * (lvl + 1),
                     "maxInputAreaCount": cap_in + cap_step * lvl,
                     "maxOutputAreaCount": cap_out + cap_step * lvl})
    return rows


def max_capacity(rows, key):
    return max(r[key] for r in rows)


def good_template(name, kind, color, pos, solid=False, body=False):
    comps = [comp("CollectableItem", itemData={"itemType": kind}),
             comp("BoxCollider", isTrigger=True, size=[0.5, 0.3, 0.5]),
             mesh("Box", color, (0.5, 0.3, 0.5))]
    if solid:
        comps.insert(1, comp("BoxCollider", isTrigger=False, size=[0.45, 0.25, 0.45]))
    if body:
        comps.append(comp("Rigidbody", mass=0.2, useGravity=True, isKinematic=False))
    return obj(name, pos, tag="CollectableItem", active=False, components=comps)


# --- machine upgrade areas ------------------------------------------------------------------

def pay_ring(seconds):
    """The paying animation: a disc that grows over the pad while gold drains into it."""
    return obj("Ring", (0, 0.02, 0), scale=(0.05, 1, 0.05), components=[
        mesh("Plane", "#FFD16699", (1, 0.02, 1)),
        comp("TweenAnimation", kind="Scale", endValue=[1, 1, 1], duration=round(max(seconds, 0.2), 2),
             ease="Linear", autoPlay=False)])


def drain_per_frame(price, seconds=1.0):
    """Gold per frame so that a price drains in about `seconds` at 60 frames per second."""
    return max(1, int(round(price / (60.0 * seconds))))


# A pad's labels while the player stands on it: faded to this opacity over this many seconds,
# so the price and level never hide the player, and back when it steps off.
PAD_LABEL_ALPHA_UNDER_PLAYER = 0.15
PAD_LABEL_FADE_SECONDS = 0.15
# How far the zone that fades them reaches past the pad's near edge (towards the camera, -z):
# a player standing there has its body drawn under the pad's labels too.
PAD_LABEL_ZONE_NEAR = 1.6


def upgrade_pad(name, path, local, price, size, pair, extra_children=(), colour="#FFD16655"):
    """An area that drains gold: trigger, price label, growing ring and the pair component."""
    per_frame = drain_per_frame(price)
    children = [obj("Pad", (0, 0.01, 0), components=[mesh("Plane", colour, (size[0], 0.02, size[2]))]),
                pay_ring(price / (60.0 * per_frame)),
                label("Price", (0, 0.3, 0), str(price), 56),
                obj("LabelZone", (0, 0, -PAD_LABEL_ZONE_NEAR / 2), components=[
                    comp("BoxCollider", isTrigger=True, size=[size[0], size[1], size[2] + PAD_LABEL_ZONE_NEAR],
                         center=[0, size[1] / 2, 0]),
                    comp("TriggerCallBack")])] + list(extra_children)
    return obj(name, local, components=[
        comp("BoxCollider", isTrigger=True, size=list(size), center=[0, size[1] / 2, 0]),
        comp("UpgradeArea", tMP_Text=f"{path}/Price", payTween=ref(f"{path}/Ring", "TweenAnimation"),
             minusMoneyPerFrame=per_frame, labelZone=ref(f"{path}/LabelZone", "TriggerCallBack"),
             labelAlphaUnderPlayer=PAD_LABEL_ALPHA_UNDER_PLAYER,
             labelFadeSeconds=PAD_LABEL_FADE_SECONDS),
        pair], children=children)


def machine_upgrade(machine_path, machine_type, local, rows, size=(2.0, 1.0, 2.0)):
    """The machine's upgrade area (a child of the machine), priced at its next level."""
    path = f"{machine_path}/UpgradeArea"
    pair = comp("ProducerUpgradeArea", producer=ref(machine_path, machine_type), levelText=f"{path}/Level")
    level = label("Level", (0, 0.3, 1.2), "Lv.1", 36)
    return upgrade_pad("UpgradeArea", path, local, rows[0]["goldForUpdate"], size, pair, [level], "#7FD1FF55")


def unlock_area(name, pos, price, unlock_path, size=(3.4, 1.0, 3.4), effects=()):
    """A patch of floor that switches `unlock_path` on once `price` has drained into it."""
    pair = comp("UnlockArea", forUnlockObj=unlock_path, goldForUnlock=price,
                particleObjList=[f"{name}Effect"] + list(effects))
    return upgrade_pad(name, name, pos, price, size, pair)


def unlock_effect(name, pos):
    """What shows where something was unlocked: a short burst that the unlock switches on."""
    return obj(f"{name}Effect", (pos[0], 2.5, pos[2]), active=False, components=[
        mesh("Sphere", "#FFD166AA", (1.2, 1.2, 1.2)),
        comp("TweenAnimation", kind="Scale", endValue=[0.01, 0.01, 0.01], duration=0.8, ease="InQuad",
             autoPlay=True)])


# --- machines -------------------------------------------------------------------------------

def parts_machine(name, pos, rows, columns=0, hidden=False, upgrade_side=-1, upgrade_at=None):
    """A parts machine; `columns` > 0 stacks its output in that many columns tall enough for the
    largest capacity of its table. The upgrade area stands on the side away from the output, or
    at `upgrade_at` from the machine."""
    path = name
    out_cap = max_capacity(rows, "maxOutputAreaCount")
    out_stack = {"useStack": False, "stackMaxItemsCount": 1, "parentsList": []}
    children = [
        obj("Body", (0, 1, 0), components=solid_body((2.4, 2, 2.4), "#3D7DD8", hidden, [
            # a short squash of the body at the start of each work cycle
            comp("TweenAnimation", kind="Scale", endValue=[1.06, 0.92, 1.06], duration=0.18, ease="OutQuad",
                 loops=2, loopType="Yoyo", autoPlay=False)])),
        area("OutputArea", (2.6, 0, 0), "OutputArea", f"{path}/OutputArea/Full"),
        label("OutputLabel", (2.6, 2.8, 0), "0/0"),
        good_template("PartTemplate", "Parts", "#F2C14E", (0.8, 1.5, 0)),
    ]
    if columns:
        per_column = -(-out_cap // columns)  # enough rows for the largest capacity
        xs = [0.0] if columns == 1 else [-0.4 + i * 0.8 / (columns - 1) for i in range(columns)]
        children.append(obj("Columns", (2.6, 0.15, 0), children=[
            obj(f"Column{i}", (round(x, 3), 0, 0)) for i, x in enumerate(xs)]))
        out_stack = {"useStack": True, "stackMaxItemsCount": per_column,
                     "parentsList": [f"{path}/Columns/Column{i}" for i in range(columns)]}
    if upgrade_at is None:
        upgrade_at = (2.8 * upgrade_side, 0, 0)
    children.append(machine_upgrade(path, "PartsProducer", upgrade_at, rows))
    fields = {
        "producerDatasList": rows,
        "finalPart": f"{path}/PartTemplate",
        "outputArea": ref(f"{path}/OutputArea", "CollectingArea"),
        "outputAreaText": f"{path}/OutputLabel",
        "stackInterval": 0.32,
        "outputStackData": out_stack,
        "outputTweenData": put_tween(True, 1.2, 0.35, "OutQuad"),
        "playableTime": 1.0,
        "workTween": ref(f"{path}/Body", "TweenAnimation"),
        "upgradeArea": f"{path}/UpgradeArea",
    }
    return obj(name, pos, active=not hidden, components=[comp("PartsProducer", **fields)], children=children)


def package_machine(name, pos, rows, hidden=False, upgrade_at=(-2.8, 0, 4.6)):
    path = name
    children = [
        obj("Body", (0, 0.6, 0), components=solid_body((2.6, 1.2, 1.8), "#8A5A2B", hidden)),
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
        machine_upgrade(path, "PackageProducer", upgrade_at, rows),
    ]
    fields = {
        "producerDatasList": rows,
        "finalPart": f"{path}/BoxTemplate",
        "inputArea": ref(f"{path}/InputArea", "CollectingArea"),
        "outputArea": ref(f"{path}/OutputArea", "CollectingArea"),
        "inputAreaText": f"{path}/InputLabel",
        "outputAreaText": f"{path}/OutputLabel",
        "stackInterval": 0.32,
        "inputTweenData": put_tween(True, 1.0, 0.3),
        "pizzaTransform": f"{path}/Table",
        "outputTweenData": put_tween(True, 1.0, 0.3),
        "playableTime": 1.0,
        "universalAnimator": ref(f"{path}/Figure", "UniversalAnimator"),
        "workerSleepParticle": f"{path}/SleepEffect",
        "inputEmptyParticle": f"{path}/InputEmptyEffect",
        "waitTimeAtInputArea": 0.5,
        "upgradeArea": f"{path}/UpgradeArea",
    }
    return obj(name, pos, active=not hidden, components=[comp("PackageProducer", **fields)], children=children)


def truck(name, pos, rows, hidden=False, bundles=5, upgrade_at=(3.2, 0, 0)):
    path = name
    children = [
        obj("Body", (0, 1.1, 0), components=solid_body((2.6, 2.2, 4.4), "#D64545", hidden, [
            comp("Animator", parameters=[{"name": "Do", "type": "Trigger"}])])),
        obj("Door", (-1.35, 1.1, 0), components=[mesh("Box", "#7A1F1F", (0.1, 1.8, 2.0)),
                                                 comp("Animator", parameters=[{"name": "IsOpen", "type": "Bool"}])]),
        obj("LoadPoint", (0, 1.2, 0)),
        obj("InputEmptyEffect", (-3.0, 2.0, 0), active=False,
            components=world_text("<color=#FFD166>!</color>", 56)),
        area("InputArea", (-3.0, 0, 0), "InputArea"),
        label("InputLabel", (-3.0, 2.8, 0), "0/0"),
        good_template("MoneyTemplate", "Money", "#4CAF50", (-1.6, 2.4, -2.6), solid=True, body=True),
        machine_upgrade(path, "TruckProducer", upgrade_at, rows),
    ]
    fields = {
        "producerDatasList": rows,
        "finalPart": f"{path}/MoneyTemplate",
        "inputArea": ref(f"{path}/InputArea", "CollectingArea"),
        "inputAreaText": f"{path}/InputLabel",
        "stackInterval": 0.32,
        "splashMoneyData": {"bundleCount": bundles, "splashInterval": 0.12},
        "splashMoneyDataNew": {"initSpeedY": 4.0, "initSpeedX": 1.5},
        "boxIntoTruckData": {"intoPositionTF": f"{path}/LoadPoint", "intoDuration": 0.4, "ease": "InQuad"},
        "waitTimeAtInputArea": 0.5,
        "inputEmptyParticle": f"{path}/InputEmptyEffect",
        "truckExpandAnimator": ref(f"{path}/Body", "Animator"),
        "truckDoorAnimator": ref(f"{path}/Door", "Animator"),
        "upgradeArea": f"{path}/UpgradeArea",
    }
    return obj(name, pos, active=not hidden, components=[comp("TruckProducer", **fields)], children=children)


# --- the player and the stations (the worker template: worker_template.py) -----------------------------------------------

def player(pos=(0, 0, 0), capacities=((8, 80), (12, 160), (16, 0)), speeds=((5.0, 60), (6.0, 120), (7.0, 0))):
    path = "Player"
    collector = {
        "collectorDataList": [{"level": i, "maxCollectCount": c, "goldForUpdate": g}
                              for i, (c, g) in enumerate(capacities)],
        "isPlayer": True,
        "colliderSelf": ref(f"{path}/CollectorTrigger", "CollectorCollider"),
        "moneyCollector": ref(f"{path}/MoneyPickup", "MoneyCollector"),
        "collectedItemParent": f"{path}/StackBase",
        "randomOffsetData": {"miniOffsetX": -0.03, "maxOffsetX": 0.03, "miniOffsetZ": -0.03, "maxOffsetZ": 0.03},
        "putTweenData": put_tween(True, 1.0, 0.25, "OutQuad", 0.15),
        "putDownCountPerTime": 3,
        "pickTweenData": put_tween(True, 1.0, 0.25, "OutQuad", 0.15),
        "pickMoneyTweenData": put_tween(False, 0.0, 0.35, "InQuad", 0.0),
        "pickMoneyOffset": [0, 1, 0],
        "convertToBoxData": {"isUse": False, "convertCount": 1},
    }
    return obj(path, pos, tag="Player", components=[
        comp("CharacterController", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("Player"),
        comp("PlayerMove2", moveDataList=[{"level": i, "moveSpeed": s, "goldForUpdate": g}
                                          for i, (s, g) in enumerate(speeds)],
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


def station(kind, name, pos, colour, sign):
    """A station desk with its zone in front (smaller z). `kind` is "HR" or "Director"."""
    path = name
    return obj(name, pos, children=[
        obj("Desk", (0, 0.6, 0.6), components=solid_body((2.4, 1.2, 1.0), colour)),
        obj("Keeper", (0, 0.9, 1.5), components=[mesh("Capsule", "#264653", (0.6, 1.6, 0.6))]),
        label("Sign", (0, 2.9, 0.6), sign, 44),
        obj("Zone", (0, 0, -1.2), components=[
            comp("BoxCollider", isTrigger=True, size=[2.4, 1.0, 2.0], center=[0, 0.5, 0]),
            comp("TriggerCallBack")], children=[
            obj("Pad", (0, 0.01, 0), components=[mesh("Plane", colour + "66", (2.4, 0.02, 2.0))])]),
    ], components=[comp(kind, showUIZone=ref(f"{path}/Zone", "TriggerCallBack"), notEnoughMoneyColor="#FF6B6BFF")])


def hr_station(name, pos, template_path, parent_path):
    s = station("HR", name, pos, "#6D597A", "HR")
    s["components"][0]["fields"].update(workerTemplate=template_path, workerParent=parent_path)
    return s


# --- floor, walls, camera, screen UI --------------------------------------------------------

def floor(x_range, z_range, colour="#B8BDC4", wall_colour="#8D99AE"):
    """The factory floor with walls round it: neither the player nor a worker can leave it."""
    (x0, x1), (z0, z1) = x_range, z_range
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    t, h = 0.6, 1.0
    walls = [("WallSouth", (cx, h / 2, z0 - t / 2), (w + 2 * t, h, t)),
             ("WallNorth", (cx, h / 2, z1 + t / 2), (w + 2 * t, h, t)),
             ("WallWest", (x0 - t / 2, h / 2, cz), (t, h, d)),
             ("WallEast", (x1 + t / 2, h / 2, cz), (t, h, d))]
    return [
        obj("Floor", (cx, 0, cz), tag="Floor", components=[
            mesh("Plane", colour, (w + 2 * t, 0.02, d + 2 * t)),
            comp("BoxCollider", size=[w + 2 * t, 0.2, d + 2 * t], center=[0, -0.1, 0]),
            comp("NavMeshSurface", size=[w, 0.2, d], center=[0, -0.1, 0])]),
        obj("Walls", children=[obj(n, p, components=[mesh("Box", wall_colour, s), comp("BoxCollider", size=list(s))])
                               for n, p, s in walls]),
    ]


def managers(workers_hire_prices):
    return obj("Managers", components=[
        comp("GameManager"), comp("ProducerManager"), comp("NavManager"),
        comp("WorkerManager", workerDatasList=[{"goldForHire": g} for g in workers_hire_prices])])


def gold_manager(cash_value, start_gold=0):
    return obj("GoldManager", components=[comp("GoldManager", nowMoney=start_gold, cashValue=cash_value,
                                               tMP_Text="UI/GoldPanel/GoldLabel", useFlyMoney=True,
                                               startTransform="UI/MoneyFlyStart", midTransform="UI/MoneyFlyMid",
                                               startMinRandomOffset=-80.0, startMaxRandomOffset=80.0,
                                               flyToMidTime=0.25, flyToMidEase="OutQuad",
                                               endTransfrom="UI/GoldPanel/CoinIcon", flyToEndTime=0.45,
                                               flyToEndEase="InQuad")])


def camera(follow_lag=0.15):
    # Looks a little ahead of the player, so the player stands in the lower half of a portrait
    # screen with the machines in front. look.py frames it for the level's work.
    return obj("Main Camera", (0, 17, -11.5), rot=(54, 0, 0), tag="MainCamera", components=[
        comp("Camera", fieldOfView=60.0),
        comp("CameraFollow", target="Player", offset=[0, 17, -11.5], followLag=follow_lag)])


def rect(anchor, size, at=(0, 0), stretch=False):
    """A RectTransform: anchored at `anchor` (both corners) with a size, or stretched over the parent."""
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0], anchoredPosition=[0, 0])
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), sizeDelta=list(size),
                anchoredPosition=list(at))


def menu_entry(page_path, name, title, x):
    """One entry of an upgrade page: a button with a title, the price label and its mask."""
    path = f"{page_path}/{name}"
    return obj(name, components=[
        rect((0.5, 0.5), (300, 300), (x, 0)),
        comp("Image", color=look.MENU_CARD),
        comp("Button", targetGraphic=ref(path, "Image")),
        comp("UpgradeUI", button=ref(path, "Button"), tMP_Text=ref(f"{path}/Price", "Text"), mask=f"{path}/Mask"),
        comp("HideMask", mask=f"{path}/Mask"),
    ], children=[
        obj("Title", components=[rect((0.5, 0.5), (280, 80), (0, 90)),
                                 comp("Text", text=title, fontSize=look.MENU_TITLE_SIZE, color=look.MENU_INK, alignment="MiddleCenter",
                                      raycastTarget=False)]),
        obj("Coin", components=[rect((0.5, 0.5), (56, 56), (-80, -70)),
                                comp("Image", color="#FFD166", spriteAtlas="UI", sprite="coin", raycastTarget=False)]),
        obj("Price", components=[rect((0.5, 0.5), (180, 80), (40, -70)),
                                 comp("Text", text="0", fontSize=look.MENU_PRICE_SIZE, color=look.MENU_INK, alignment="MiddleLeft",
                                      raycastTarget=False)]),
        obj("Mask", active=False, components=[rect(None, None, stretch=True),
                                              comp("Image", color="#00000066", raycastTarget=False)]),
    ])


def upgrade_menu():
    """The one menu both stations share: a background and a page for each station."""
    root = "UI/UpgradeMenu"
    player_page, worker_page = f"{root}/PlayerPage", f"{root}/WorkerPage"
    return obj("UpgradeMenu", components=[
        rect(None, None, stretch=True),
        comp("UITarget", backgroundMenu=f"{root}/Background", playerUpgradeSubmenu=player_page,
             playerSpeed=ref(f"{player_page}/Speed", "UpgradeUI"),
             playerCapacity=ref(f"{player_page}/Capacity", "UpgradeUI"),
             workerUpgradeSubmenu=worker_page, workerHire=ref(f"{worker_page}/Hire", "UpgradeUI"),
             workerSpeed=ref(f"{worker_page}/Speed", "UpgradeUI"),
             workerCapacity=ref(f"{worker_page}/Capacity", "UpgradeUI"))], children=[
        # Saved hidden: a station shows its page while the player stands in its zone, and in the
        # start-up flow the menu is not bound before play starts.
        obj("Background", active=False, components=[rect((0.5, 0), (1040, 420), (0, 260)),
                                                    comp("Image", color=look.MENU_BACK, raycastTarget=False)]),
        obj("PlayerPage", active=False, components=[rect((0.5, 0), (1040, 420), (0, 260))], children=[
            menu_entry(player_page, "Speed", "速度", -170), menu_entry(player_page, "Capacity", "容量", 170)]),
        obj("WorkerPage", active=False, components=[rect((0.5, 0), (1040, 420), (0, 260))], children=[
            menu_entry(worker_page, "Hire", "雇佣", -340), menu_entry(worker_page, "Speed", "速度", 0),
            menu_entry(worker_page, "Capacity", "容量", 340)]),
    ])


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
        upgrade_menu(),
        obj("MoneyFlyStart", active=False, components=[
            rect((0.5, 0.5), (70, 70), (0, 0)),
            comp("Image", color=coin, spriteAtlas="UI", sprite="coin", raycastTarget=False)]),
        obj("MoneyFlyMid", components=[rect((0.5, 0.5), (10, 10), (0, 250))]),
        # Saved active so that it registers when the level starts (it then hides itself until a
        # press). Base and knob are siblings anchored alike, so both rest at the knob's point.
        obj("JoyStick", components=[
            rect(None, None, stretch=True),
            comp("JoyStick", radius=100.0, spring=False, type="Follow",
                 background=ref("UI/JoyStick/Background", "RectTransform"),
                 handle=ref("UI/JoyStick/Handle", "RectTransform"))], children=[
            obj("Background", components=[rect((0.5, 0.5), (260, 260), (0, -600)),
                                          comp("Image", color="#FFFFFF55", spriteAtlas="UI", sprite="joystick_base",
                                               raycastTarget=False)]),
            obj("Handle", components=[rect((0.5, 0.5), (120, 120), (0, -600)),
                                      comp("Image", color="#FFFFFFCC", spriteAtlas="UI", sprite="joystick_knob",
                                           raycastTarget=False)]),
        ]),
    ])


def common_objects(cash_value, hire_prices, start_gold=0):
    """Managers, input, gold, goods registry and light: every level starts with these."""
    return [
        managers(hire_prices),
        obj("InputTouch", components=[comp("InputTouch")]),
        gold_manager(cash_value, start_gold),
        obj("Goods", components=[comp("TemplateObjectManager")]),
        obj("Sun", rot=(50, -30, 0), components=[comp("Light", color="#FFFFFF", intensity=1.0, ambient=0.35)]),
    ]


def unlock_spots(spots):
    """Unlock areas with their bursts: (area name, position, price, object path, area size)."""
    out = []
    for name, pos, price, target, size in spots:
        out.append(unlock_area(name, pos, price, target, size))
        out.append(unlock_effect(name, pos))
    return out


def level_objects(cash_value, floor_x, floor_z, machines, unlocks, director_at, hr_at, player_tracks,
                  start_gold=0, follow_lag=0.15):
    """Everything of a level but the workers, in the order the scene needs: managers first, the
    player before the stations (they read its tables), the stations before the template."""
    return (common_objects(cash_value, [], start_gold)
            + floor(floor_x, floor_z)
            + machines
            + unlock_spots(unlocks)
            + [player(**player_tracks),
               station("Director", "Director", director_at, "#457B9D", "Director"),
               hr_station("HR", hr_at, "Workers/WorkerTemplate", "Workers"),
               camera(follow_lag),
               ui()])


GUIDE_COLOR = "#FF6A13"   # vivid, unlike the pale pads and the machines' colours
MARKER_COLOR = "#FFD23F"


def guide():
    """The first steps guide: a chevron arrow lying on the floor (pointing along +z) a few steps
    ahead of the player, clear of the player's own stack and labels, and a diamond marker; both
    hidden until the guide places them."""
    head = (0.36, 0.04, 0.9)
    arrow = obj("Arrow", active=False, children=[
        obj("Shaft", pos=(0, 0, -0.35), components=[mesh("Box", GUIDE_COLOR, (0.36, 0.04, 1.2))]),
        obj("Left", pos=(-0.27, 0, 0.32), rot=(0, 40, 0), components=[mesh("Box", GUIDE_COLOR, head)]),
        obj("Right", pos=(0.27, 0, 0.32), rot=(0, -40, 0), components=[mesh("Box", GUIDE_COLOR, head)]),
    ])
    marker = obj("Marker", active=False, children=[
        obj("Diamond", rot=(45, 0, 45), components=[mesh("Box", MARKER_COLOR, (0.45, 0.45, 0.45))]),
    ])
    return obj("Guide", components=[
        comp("FirstStepsGuide", m_arrow="Guide/Arrow", m_marker="Guide/Marker", arrowDistance=2.6,
             arriveDistance=3.0, markerHeight=1.3, bobHeight=0.2, bobSpeed=3.0, decideEvery=6)],
        children=[arrow, marker])


def write_scene(name, objects, framing=None, theme=None, out_dir=None):
    """Dresses the level in its theme and writes assets/scenes/NAME.json (or NAME.json in
    `out_dir`)."""
    scene = look.dress_scene({"name": name, "objects": objects}, framing, theme)
    if out_dir is None:
        output.emit(f"assets/scenes/{name}.json", scene, ensure_ascii=False)
    else:
        path = os.path.join(out_dir, f"{name}.json")
        output.write(path, scene, ensure_ascii=False)
        if output.has_navigation(scene):
            output.bake_navigation(path)
