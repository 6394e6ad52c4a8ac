"""The look of the factory floor: one palette and the models every level is dressed with.

A level generator builds its objects for what they do (colliders, areas, producers, labels) and
then calls `dress_scene(scene)`; this module finds each object by its role (the components it
carries, its tag) and gives it a model made of the engine's primitive shapes. The models are
visual children only: colliders and navigation obstacles stay where the generator put them, so
a moving part of a model (the press head, the truck's door) never pushes the player around.

The parts a level's theme chooses (floor pattern, far wall, props, the goods' shapes) are in
look_theme.py, in this palette's colours.

World axes: y up, the camera looks along +z, so +x is screen right and -z is toward the player.
"""
import look_exits
import look_theme


# One soft, bright colour for each kind of thing. Models take their colours from here only.
PALETTE = {
    "ground": "#9ED49A",        # outside the factory walls
    "floor": "#EFE9DD",
    "floor_tile": "#E2DACB",
    "wall": "#8FB3D9",
    "wall_top": "#C9DDF2",
    "machine": "#5B8DEF",       # parts machine frame
    "machine_dark": "#3F66C4",
    "press": "#FFB347",
    "steel": "#C7CED9",
    "belt": "#4A4E69",
    "belt_stripe": "#8D93B5",
    "table": "#D4955F",
    "table_leg": "#9C6B43",
    "truck_cab": "#EF5B5B",
    "truck_cargo": "#FAF6EC",
    "truck_door": "#E8DFC8",
    "truck_stripe": "#EF5B5B",
    "window": "#A8DAF5",
    "wheel": "#3D405B",
    "hub": "#D9DCE3",
    "part": "#FF9F43",
    "part_hub": "#C96F1E",
    "box": "#C9956B",
    "box_tape": "#EAD2A8",
    "money": "#5CC26E",
    "money_dark": "#3E9E52",
    "money_band": "#F1F8E4",
    "skin": "#F6C9A8",
    "eye": "#2B2D42",
    "player_shirt": "#2EC4B6",
    "player_pants": "#35507A",
    "player_cap": "#FF6B6B",
    "worker_shirt": "#FFB703",
    "worker_pants": "#5C677D",
    "seated_shirt": "#EF7A85",
    "input_pad": "#8EC5FF",
    "output_pad": "#FFE08A",
    "unlock_pad": "#B8E986",
    "unlock_frame": "#5FAF63",
    "unlock_fill": "#FFD166",
    "upgrade_pad": "#9AD7FF",
    "upgrade_frame": "#4F9EDB",
    "station_desk": "#A1887F",
    "station_top": "#D7CCC8",
    "station_zone": "#FFB4A2",
    "shadow": "#00000040",
    "label": "#FFFFFFFF",
    "alert": "#FFD166",
    "full": "#FF5A5F",
    # Props at the floor's edges (look_theme.py).
    "prop_wood": "#C08A5B",
    "prop_metal": "#7D8597",
    "prop_crate": "#E0B07A",
    "pot": "#B5654A",
    "plant": "#5DAA68",
    "plant_dark": "#3F8A4F",
    "pipe": "#9AA5B1",
    "lamp_shade": "#3D405B",
    "barrel": "#E76F51",
}

# The theme of the scene being dressed: its floor pattern, goods, far wall and props (see
# look_theme.py); dress_scene sets it from the level's data.
THEME = {}
# Each truck's way out of the floor and the gates in the side walls (look_exits.py), planned
# for the scene being dressed.
EXITS = {"trips": {}, "gaps": {}}
DEFAULT_THEME = {"floor": "checker", "goods": "bolts", "machineStyle": "press", "wallHeight": 1.1, "windows": 0,
                 "props": []}

LABEL_SIZE = 46        # world counters (fontSize; a line is fontSize / 50 units tall)
HUD_CLEAR_ABOVE = 0.86  # world labels are not drawn above this screen height: clear of the gold counter and the goal bar under it
MENU_BACK = "#457B9DDD"  # a station menu's panel, behind its cards
MENU_CARD = "#14213DFF"  # a card: dark, so the station's white or red price reads on it
MENU_INK = "#F1FAEEFF"   # its title (and the price's colour before the station tints it)
MENU_TITLE_SIZE = 56     # as large as the price, so the card says what it buys first
MENU_PRICE_SIZE = 52
INDICATOR_SIZE = 52    # "!" and "Zzz" beside the counters
SLEEP_SIZE = 44        # a resting packer's "Zzz", a little smaller than the counters beside it,
SLEEP_AT = (0.6, 2.4, 1.0)  # right of its head, this high and this far behind it: seen from the
                            # camera above the head, between the table's two counters
COUNTER_HEIGHT = 2.9   # a machine's counters: this high over the floor,
COUNTER_BEHIND = 1.0   # and this far behind their area's middle, clear of a head standing there
CAMERA_PITCH = 55.0          # degrees below the horizon
CAMERA_FOV = 50.0            # vertical
PORTRAIT_ASPECT = 9 / 16     # the phone screens we frame for: 1080x1920 and 540x960
WORK_MARGIN = 2.8            # beyond the outermost machine or area centre: its half width and label
SIDE_MARGIN = 3.4            # the same at the screen's sides, where the camera stops following: a
                             # label high over a pad is nearer the camera than the floor, so wider
MAX_CAMERA_DISTANCE = 25.0   # wider levels are followed sideways rather than shown whole
PLAYER_SCREEN_Y = -0.35      # where the player stands on screen (-1 bottom, 1 top)
FOCUS_RADIUS = 6.5           # machines this near the player draw the camera toward them
FOCUS_WEIGHT = 1.0           # at most this part of the way
FOCUS_INNER_RADIUS = 3.4     # working at one side of a machine frames the whole machine
SLACK_BEHIND = 3.0           # how far the camera may drift behind the nearest machines
GROWN_REACH = 1.18           # the whole factory open: the camera this much farther back at most
GROW_TIME = 1.6              # seconds the camera takes to widen after an unlock


def _obj(name, pos=(0, 0, 0), rot=None, scale=None, components=(), children=(), active=True):
    # The level kit's builder, imported here because the kit itself imports this module.
    from level_kit import obj
    return obj(name, tuple(round(v, 4) for v in pos), rot=rot, scale=scale, active=active,
               components=components, children=children)


def _comp(type_, **fields):
    from level_kit import comp
    return comp(type_, **fields)


def _mesh(primitive, colour, size=(1, 1, 1), center=(0, 0, 0), silhouette=False):
    fields = dict(primitive=primitive, color=PALETTE.get(colour, colour),
                  size=[round(v, 4) for v in size], center=[round(v, 4) for v in center])
    if silhouette:
        fields["silhouette"] = True
    return _comp("MeshRenderer", **fields)


def _part(name, primitive, colour, pos, size, rot=None, extra=(), silhouette=False):
    return _obj(name, pos, rot=rot, components=[_mesh(primitive, colour, size, silhouette=silhouette)] + list(extra))


def _pose(animator, parameter, rest=(0, 0, 0), active=(0, 0, 0), bob=(0, 0, 0), rate=0.0, follow=8.0,
          swing=None, swing_rate=0.0, swing_phase=0.0):
    fields = dict(animator=animator, parameter=parameter, restEuler=list(rest), activeEuler=list(active),
                  bobOffset=list(bob), bobRate=rate, followSpeed=follow)
    if swing:
        fields.update(swingEuler=list(swing), swingRate=swing_rate, swingPhase=swing_phase)
    return _comp("AnimatorPose", **fields)


# A stride: legs swing this far either way, the arms less (they hold the stack in front).
LEG_SWING = 34.0
ARM_SWING = 16.0
STRIDES_PER_SECOND = 1.6


# ---- scene walking -------------------------------------------------------------------------

def _components(o):
    return o.get("components", [])


def _find_comp(o, type_):
    for c in _components(o):
        if c["type"] == type_:
            return c
    return None


def _drop_meshes(o):
    o["components"] = [c for c in _components(o) if c["type"] != "MeshRenderer"]
    if not o["components"]:
        del o["components"]


def _child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    return None


def _add_children(o, *children):
    o.setdefault("children", []).extend(children)


def _position(o):
    return o.get("transform", {}).get("position", [0, 0, 0])


# ---- models --------------------------------------------------------------------------------

def _press_model(path):
    """A stamping press: base, two pillars, a beam and a head that strikes each work cycle."""
    head = _obj("Press", (0, 2.0, 0), components=[
        _mesh("Box", "press", (1.3, 0.45, 1.3)),
        _comp("TweenAnimation", kind="LocalMove", endValue=[0, -0.75, 0], relative=True, duration=0.16,
              ease="InQuad", loops=2, loopType="Yoyo", autoPlay=False)], children=[
        _part("Rod", "Cylinder", "steel", (0, 0.55, 0), (0.3, 0.7, 0.3))])
    return _obj("Model", components=[_comp("WorkPuff", tween=f"{path}/Model/Press", puffHeight=3.3)], children=[
        _part("Base", "Box", "machine_dark", (0, 0.3, 0), (2.4, 0.6, 2.4)),
        _part("Anvil", "Box", "steel", (0, 0.7, 0), (1.5, 0.2, 1.5)),
        _part("PillarL", "Box", "machine", (-0.95, 1.6, 0), (0.4, 2.0, 0.5)),
        _part("PillarR", "Box", "machine", (0.95, 1.6, 0), (0.4, 2.0, 0.5)),
        _part("Beam", "Box", "machine", (0, 2.8, 0), (2.5, 0.5, 0.9)),
        _part("Lamp", "Sphere", "alert", (0, 3.15, 0), (0.35, 0.35, 0.35)),
        head,
        _part("Belt", "Box", "belt", (1.55, 0.45, 0), (0.9, 0.12, 1.0)),
        _part("BeltStripe", "Box", "belt_stripe", (1.55, 0.52, 0), (0.9, 0.02, 0.2)),
        *look_theme.machine_parts(THEME["machineStyle"], "Parts"),
    ])


def _rising(machine, model):
    """A machine switched on by an unlock rises into place when it appears; one there from the
    start stands still. Returns the model."""
    if machine.get("active") is False:
        model.setdefault("components", []).append(_comp("RiseIn", depth=1.4, startScale=0.4, riseTime=0.55))
    return model


def dress_parts_machine(o, path):
    body = _child(o, "Body")
    if body is None:
        return
    _drop_meshes(body)
    # The work-cycle tween moves the press head only: scaling the body, which carries the
    # machine's collider, pushed a player leaning on the machine away at every pulse.
    body["components"] = [c for c in _components(body) if c["type"] != "TweenAnimation"]
    _add_children(o, _rising(o, _press_model(path)))
    producer = _find_comp(o, "PartsProducer")
    producer["fields"]["workTween"] = {"path": f"{path}/Model/Press", "type": "TweenAnimation"}


def _limb(name, pivot, colour, length, width, animator, phase, swing, rest=(0, 0, 0), silhouette=False):
    """A capsule limb hanging from its pivot (a hip or a shoulder), swinging about it in step."""
    pose = ([] if animator is None else
            [_pose(animator, "Blend", rest=rest, active=rest, swing=(swing, 0, 0),
                   swing_rate=STRIDES_PER_SECOND, swing_phase=phase, follow=6.0)])
    return _obj(name, pivot, rot=rest if any(rest) else None, components=pose,
                children=[_part("Limb", "Capsule", colour, (0, -length / 2, 0), (width, length, width),
                                silhouette=silhouette)])


def _figure(path, shirt, pants, seated=False, cap=None, silhouette=False, walks=True):
    """A chibi figure facing +z: legs, body, head with eyes, arms; walks with swinging limbs and a
    bob (unless `walks` is off: a figure without an animator). `silhouette` figures show through
    whatever hides them."""
    animator = path if walks else None
    sil = silhouette
    parts = []
    if not seated:
        parts += [_limb("LegL", (-0.16, 0.56, 0), pants, 0.56, 0.24, animator, 0.0, LEG_SWING, silhouette=sil),
                  _limb("LegR", (0.16, 0.56, 0), pants, 0.56, 0.24, animator, 0.5, LEG_SWING, silhouette=sil)]
    parts += [
        _part("Torso", "Capsule", shirt, (0, 0.85, 0), (0.72, 0.85, 0.6), silhouette=sil),
        _part("Head", "Sphere", "skin", (0, 1.48, 0), (0.62, 0.6, 0.6), silhouette=sil),
        _part("EyeL", "Sphere", "eye", (-0.13, 1.52, 0.27), (0.1, 0.12, 0.08)),
        _part("EyeR", "Sphere", "eye", (0.13, 1.52, 0.27), (0.1, 0.12, 0.08)),
    ]
    if seated:
        parts += [_part("ArmL", "Capsule", shirt, (-0.44, 0.9, 0.12), (0.2, 0.55, 0.2), rot=(-35, 0, 0)),
                  _part("ArmR", "Capsule", shirt, (0.44, 0.9, 0.12), (0.2, 0.55, 0.2), rot=(-35, 0, 0))]
    else:
        # Arms against the legs: the left arm goes forward with the right leg.
        parts += [_limb("ArmL", (-0.44, 1.12, -0.04), shirt, 0.55, 0.2, animator, 0.5, ARM_SWING, rest=(-35, 0, 0),
                        silhouette=sil),
                  _limb("ArmR", (0.44, 1.12, -0.04), shirt, 0.55, 0.2, animator, 0.0, ARM_SWING, rest=(-35, 0, 0),
                        silhouette=sil)]
    if cap:
        parts += [_part("Cap", "Cylinder", cap, (0, 1.74, 0), (0.6, 0.16, 0.6), silhouette=sil),
                  _part("Brim", "Box", cap, (0, 1.69, 0.3), (0.42, 0.05, 0.3), silhouette=sil)]
    pose = (_pose(animator, "IsWorking", bob=(0, 0.08, 0), rate=3.0) if seated
            else _pose(animator, "Blend", bob=(0, 0.1, 0), rate=2 * STRIDES_PER_SECOND))
    return _obj("Model", components=[pose], children=parts)


def dress_player(o, path):
    _drop_meshes(o)
    _add_children(o, _figure(path, "player_shirt", "player_pants", cap="player_cap", silhouette=True),
                  # Over the stack when the hands are full: how many it holds.
                  _obj("CarryCount", (0, 1.6, 0.65), components=[
                      _comp("Text", text="", fontSize=44, color=PALETTE["full"] + "FF", alignment="MiddleCenter",
                            raycastTarget=False),
                      _comp("WorldLabel", faceCamera=True, hiddenAbove=HUD_CLEAR_ABOVE, wholeOnScreen=True),
                      _comp("CarryCountLabel", collector={"path": path, "type": "PlayerCollector"})]))
    # "+N" over the player for every cashed bundle.
    o["components"].append(_comp("CashPopup", color=PALETTE["alert"] + "FF"))


def dress_worker(o, path):
    _drop_meshes(o)
    _add_children(o, _figure(path, "worker_shirt", "worker_pants", silhouette=True))


def dress_package_machine(o, path):
    body = _child(o, "Body")
    if body is not None:
        _drop_meshes(body)
        # The table is a model under the body, so rising into place never moves the collider.
        _add_children(body, _rising(o, _obj("Model", children=[
                      _part("Top", "Box", "table", (0, 0.5, 0), (2.6, 0.2, 1.8)),
                      _part("Tray", "Box", "table_leg", (0, 0.63, -0.2), (1.2, 0.06, 0.9)),
                      *[_part(f"Leg{i}", "Box", "table_leg", (x, -0.1, z), (0.18, 1.0, 0.18))
                        for i, (x, z) in enumerate([(-1.1, -0.7), (1.1, -0.7), (-1.1, 0.7), (1.1, 0.7)])],
                      *look_theme.machine_parts(THEME["machineStyle"], "Package")])))
    figure = _child(o, "Figure")
    if figure is not None:
        _drop_meshes(figure)
        model = _figure(f"{path}/Figure", "seated_shirt", "player_pants", seated=True)
        # Seated behind the table, facing the camera and the goods coming in.
        model["transform"] = {"position": [0, -0.75, 0], "rotation": [0, 180, 0]}
        _add_children(figure, model,
                      _part("Stool", "Cylinder", "table_leg", (0, -0.75, 0.1), (0.6, 0.5, 0.6)))


def dress_truck(o, path):
    """A box van with its cab toward the camera. The body, door and wheels ride on one "Drive"
    object that takes the load away each time the door shuts and backs in again empty
    (TruckTrip); the truck's collider and areas stay put."""
    body = _child(o, "Body")
    if body is not None:
        _drop_meshes(body)
    drive = f"{path}/Model/Drive"
    wheels = [_obj(f"Wheel{i}", (x * 1.2, 0.5, z), rot=(0, 0, 90), components=[_mesh("Cylinder", "wheel", (1.0, 0.45, 1.0))],
                   children=[_part("Hub", "Cylinder", "hub", (0, 0, 0), (0.45, 0.5, 0.45))])
              for i, (x, z) in enumerate([(-1, -1.7), (1, -1.7), (-1, 1.6), (1, 1.6)])]
    parts = [
        _part("Chassis", "Box", "wheel", (0, 0.6, -0.1), (2.2, 0.35, 5.0)),
        _part("Cargo", "Box", "truck_cargo", (0, 1.9, 0.55), (2.6, 2.3, 3.5)),
        _part("Stripe", "Box", "truck_stripe", (0, 1.55, 0.55), (2.64, 0.25, 3.3)),
        _part("CargoRoof", "Box", "steel", (0, 3.08, 0.55), (2.5, 0.06, 3.4)),
        _part("Cab", "Box", "truck_cab", (0, 1.55, -1.85), (2.4, 1.6, 1.4)),
        _part("CabRoof", "Box", "truck_cab", (0, 2.45, -1.7), (2.2, 0.3, 1.1)),
        _part("Windshield", "Box", "window", (0, 1.95, -2.56), (2.0, 0.6, 0.05)),
        _part("SideWindow", "Box", "window", (-1.21, 1.95, -1.95), (0.04, 0.55, 0.8)),
        _part("Lamp", "Sphere", "alert", (-0.8, 1.2, -2.58), (0.3, 0.3, 0.1)),
        _part("Lamp2", "Sphere", "alert", (0.8, 1.2, -2.58), (0.3, 0.3, 0.1)),
        _part("Bumper", "Box", "steel", (0, 0.75, -2.6), (2.3, 0.25, 0.12)),
        *wheels,
    ]
    door = _child(o, "Door")
    if door is not None:
        # The door hangs on its front edge and swings out toward the loading side; it rides
        # with the body, so the producer's animator is looked up where the door now is.
        o["children"].remove(door)
        _drop_meshes(door)
        door["transform"]["position"] = [-1.33, 1.9, 2.25]
        door.setdefault("components", []).append(_pose(f"{drive}/Door", "IsOpen", active=(0, 95, 0), follow=6.0))
        _add_children(door, _part("Panel", "Box", "truck_door", (0, 0, -0.8), (0.08, 2.0, 1.6)),
                      _part("Handle", "Box", "steel", (-0.06, 0, -1.45), (0.06, 0.4, 0.1)))
        parts.append(door)
        producer = _find_comp(o, "TruckProducer")
        producer["fields"]["truckDoorAnimator"] = {"path": f"{drive}/Door", "type": "Animator"}
    trip = _comp("TruckTrip", door=f"{drive}/Door", wheels=[f"{drive}/Wheel{i}" for i in range(len(wheels))],
                 **EXITS["trips"].get(path, {}))
    _add_children(o, _rising(o, _obj("Model", children=[_obj("Drive", components=[trip], children=parts)])))


def dress_good(o, kind):
    # Goods show through machines as the figures do: one carried in front of a figure is drawn
    # after the figure's silhouette, so the figure never shows pale over its own stack.
    _drop_meshes(o)
    if kind in ("Parts", "Boxes"):
        _add_children(o, _obj("Model", children=look_theme.good_parts(THEME["goods"], kind)))
    elif kind == "Money":
        _add_children(o, _obj("Model", children=[
            _part("Bills", "Box", "money", (0, -0.05, 0), (0.56, 0.1, 0.32), silhouette=True),
            _part("Bills2", "Box", "money_dark", (0.02, 0.05, 0.01), (0.54, 0.1, 0.3), silhouette=True),
            _part("Band", "Box", "money_band", (0, 0.0, 0), (0.14, 0.22, 0.34), silhouette=True)]))


def _frame(size, colour, height=0.08, width=0.12):
    sx, sz = size
    return [
        _part("FrameN", "Box", colour, (0, height / 2, sz / 2), (sx + width, height, width)),
        _part("FrameS", "Box", colour, (0, height / 2, -sz / 2), (sx + width, height, width)),
        _part("FrameE", "Box", colour, (sx / 2, height / 2, 0), (width, height, sz)),
        _part("FrameW", "Box", colour, (-sx / 2, height / 2, 0), (width, height, sz)),
    ]


def dress_area(o):
    pad = _child(o, "Pad")
    if pad is None:
        return
    mesh = _find_comp(pad, "MeshRenderer")
    size = mesh["fields"]["size"] if mesh else [2.4, 0.02, 2.4]
    colour = "input_pad" if o.get("tag") == "InputArea" else "output_pad"
    mesh["fields"]["color"] = PALETTE[colour] + "99"
    _add_children(pad, *_frame((size[0], size[2]), colour))


def dress_unlock_area(o):
    """A framed pad: green for what it unlocks, blue for a machine's next level."""
    pad = _child(o, "Pad")
    mesh = _find_comp(pad, "MeshRenderer") if pad else None
    if mesh is None:
        return
    size = mesh["fields"]["size"]
    machine = _find_comp(o, "ProducerUpgradeArea") is not None
    mesh["fields"]["color"] = PALETTE["upgrade_pad" if machine else "unlock_pad"] + "AA"
    _add_children(pad, *_frame((size[0], size[2]), "upgrade_frame" if machine else "unlock_frame",
                               height=0.14, width=0.2))
    level = _child(o, "Level")
    if level is not None:
        # Above the price with a gap: seen from the camera's angle the two would touch.
        level["transform"]["position"][1] = 2.5
    ring = _child(o, "Ring")
    ring_mesh = _find_comp(ring, "MeshRenderer") if ring else None
    if ring_mesh:
        ring_mesh["fields"]["color"] = PALETTE["unlock_fill"] + "CC"


def dress_station(o, path):
    """A desk with its keeper behind it, facing the framed zone where the player stands."""
    desk = _child(o, "Desk")
    if desk is not None and _find_comp(desk, "MeshRenderer"):
        size = _find_comp(desk, "MeshRenderer")["fields"]["size"]
        _drop_meshes(desk)
        _add_children(desk, _part("Top", "Box", "station_top", (0, size[1] / 2 - 0.06, 0), (size[0] + 0.2, 0.12, size[2] + 0.2)),
                      _part("Front", "Box", "station_desk", (0, -0.06, 0), (size[0], size[1] - 0.12, size[2])),
                      _part("Screen", "Box", "eye", (0.5, size[1] / 2 + 0.25, 0.1), (0.6, 0.4, 0.06)))
    sign = _child(o, "Sign")
    if sign is not None:
        # Above and behind the keeper's head: in front of it the sign covered the face.
        sign["transform"]["position"] = [0, 3.7, 1.8]
    keeper = _child(o, "Keeper")
    if keeper is not None and _find_comp(keeper, "MeshRenderer"):
        _drop_meshes(keeper)
        model = _figure(f"{path}/Keeper", "station_desk", "player_pants", walks=False)
        model["transform"] = {"position": [0, -0.9, 0], "rotation": [0, 180, 0]}
        model["components"] = []
        _add_children(keeper, model)
    zone = _child(o, "Zone")
    pad = _child(zone, "Pad") if zone else None
    mesh = _find_comp(pad, "MeshRenderer") if pad else None
    if mesh:
        size = mesh["fields"]["size"]
        _add_children(pad, *_frame((size[0], size[2]), "station_zone", height=0.1, width=0.16))


def dress_walls(o):
    """The level's own walls (solid, under "Walls"): wall colour with a lighter cap."""
    for w in o.get("children", []):
        mesh = _find_comp(w, "MeshRenderer")
        if not mesh:
            continue
        sx, sy, sz = mesh["fields"]["size"]
        mesh["fields"]["color"] = PALETTE["wall"]
        if w["name"] in EXITS["gaps"]:
            # A side wall a truck leaves through: in pieces round its gates.
            look_exits.open_wall(w, EXITS["gaps"][w["name"]])
        elif w["name"] == "WallNorth":
            # The far wall is the backdrop of every screen: the theme's height and windows.
            _add_children(w, *look_theme.far_wall((sx, sy, sz), THEME["wallHeight"], THEME["windows"]))
        else:
            _add_children(w, _part("Cap", "Box", "wall_top", (0, sy / 2 + 0.04, 0), (sx, 0.08, sz)))


def dress_floor(o, has_walls=False):
    """A tiled floor inside low walls, on a wide ground so no void shows past the walls."""
    surface = _find_comp(o, "NavMeshSurface")
    sx, _, sz = surface["fields"]["size"] if surface else [30, 0.2, 36]
    lx, _, lz = surface["fields"].get("center", [0, 0, 0]) if surface else [0, 0, 0]
    fx, _, fz = _position(o)
    cx, cz = fx + lx, fz + lz
    _drop_meshes(o)
    tile = 3.0
    nx, nz = int(sx // tile), int(sz // tile)
    tiles = look_theme.floor_tiles(THEME["floor"], cx, cz, sx, sz, tile)
    wx, wz = nx * tile / 2, nz * tile / 2
    h, thick, low = 1.1, 0.5, 0.45
    walls = [
        _part("WallN", "Box", "wall", (cx, h / 2, cz + wz + thick / 2), (2 * wx + 2 * thick, h, thick)),
        _part("WallW", "Box", "wall", (cx - wx - thick / 2, h / 2, cz), (thick, h, 2 * wz)),
        _part("WallE", "Box", "wall", (cx + wx + thick / 2, h / 2, cz), (thick, h, 2 * wz)),
        # The wall nearest the camera stays low so it never hides the player.
        _part("WallS", "Box", "wall", (cx, low / 2, cz - wz - thick / 2), (2 * wx + 2 * thick, low, thick)),
        _part("WallTopN", "Box", "wall_top", (cx, h + 0.04, cz + wz + thick / 2), (2 * wx + 2 * thick, 0.08, thick)),
    ]
    # The floor object may sit off the origin: the model's parts are placed in world terms.
    ox, _, oz = _position(o)
    model = _obj("Model", (-ox, 0, -oz), children=[
        _part("Ground", "Plane", "ground", (cx, -0.02, cz), (sx + 160, 0.01, sz + 160)),
        _part("Surface", "Plane", "floor", (cx, 0.0, cz), (2 * wx + 1.2, 0.01, 2 * wz + 1.2)),
        *tiles, *([] if has_walls else walls)])
    _add_children(o, model)
    return (cx - wx, cz - wz, cx + wx, cz + wz)


def _dress_labels(o):
    """Counters and indicators of one producer: counters white with their indicator beside them."""
    for c in o.get("children", []):
        text = _find_comp(c, "Text")
        if text is None:
            continue
        name = c["name"]
        if name.endswith("Label"):
            text["fields"]["fontSize"] = LABEL_SIZE
            if name in ("InputLabel", "OutputLabel"):
                # Over the far edge of its area rather than its middle: a player or worker
                # standing in the area keeps its head clear of the digits.
                x, _, z = c["transform"]["position"]
                c["transform"]["position"] = [x, COUNTER_HEIGHT, z + COUNTER_BEHIND]
        elif name in ("InputEmptyEffect", "SleepEffect"):
            text["fields"]["fontSize"] = INDICATOR_SIZE if name == "InputEmptyEffect" else SLEEP_SIZE
            pos = c["transform"]["position"]
            # Beside the counter over the same area, never through its digits.
            label = _child(o, "InputLabel") if name == "InputEmptyEffect" else None
            if label is not None:
                lp = label["transform"]["position"]
                c["transform"]["position"] = [lp[0] - 1.6, lp[1], lp[2]]
            else:
                # Behind the worker's head and to its right, so it shows above the head: beside
                # the head it met the output counter, lower it covered the face.
                c["transform"]["position"] = [pos[0] + SLEEP_AT[0], SLEEP_AT[1], pos[2] + SLEEP_AT[2]]


def _dress_full_indicators(o, path):
    """Each area's "MAX" takes the place of its counter instead of lying over it."""
    for area_name, label_name in (("OutputArea", "OutputLabel"), ("InputArea", "InputLabel")):
        area = _child(o, area_name)
        label = _child(o, label_name)
        full = _child(area, "Full") if area else None
        if not (full and label):
            continue
        ap, lp = _position(area), _position(label)
        full["transform"]["position"] = [lp[0] - ap[0], lp[1] - ap[1], lp[2] - ap[2]]
        text = _find_comp(full, "Text")
        if text:
            text["fields"]["fontSize"] = LABEL_SIZE
        label.setdefault("components", []).append(
            _comp("LabelSwap", replacement=f"{path}/{area_name}/Full"))


def _dress_widgets(o, parent_name=""):
    """Screen images drawn from the UI atlas: panels and buttons as sliced rounded shapes, the
    joystick as a ring with a knob. Images that already name a sprite keep it."""
    image = _find_comp(o, "Image")
    if image is not None and not image.get("fields", {}).get("sprite"):
        f = image.setdefault("fields", {})
        name = o["name"]
        if _find_comp(o, "Button"):
            f.update({"spriteAtlas": "UI", "sprite": "button", "type": "Sliced"})
        elif "Panel" in name or name.endswith("Background") and parent_name != "JoyStick":
            f.update({"spriteAtlas": "UI", "sprite": "panel", "type": "Sliced"})
        elif name == "Background" and parent_name == "JoyStick":
            f.update({"spriteAtlas": "UI", "sprite": "ring"})
        elif name == "Handle":
            f.update({"spriteAtlas": "UI", "sprite": "knob"})
    if o["name"] == "CoinIcon" and parent_name == "GoldPanel" and not _find_comp(o, "CounterPulse"):
        # The counter's coin ticks as each flying coin lands on it.
        o["components"].append(_comp("CounterPulse", gold={"path": "GoldManager", "type": "GoldManager"}))
    if o["name"] == "MoneyFlyStart" and not _find_comp(o, "CoinSpin"):
        o["components"].append(_comp("CoinSpin", spinRate=2.5))
    for c in o.get("children", []):
        _dress_widgets(c, o["name"])


CONFETTI = ("alert", "player_cap", "player_shirt", "money", "input_pad", "part")


def dress_unlock_effect(o):
    """The burst where something was unlocked: the flash shrinks away while confetti flies out
    and vanishes. The flash moves to a child so its shrinking does not shrink the confetti."""
    tween = _find_comp(o, "TweenAnimation")
    mesh = _find_comp(o, "MeshRenderer")
    if not (tween and mesh):
        return
    o["components"] = [c for c in _components(o) if c not in (tween, mesh)]
    pieces = []
    import math
    for i in range(12):
        a = 2 * math.pi * i / 12
        out = [round(2.4 * math.cos(a), 3), round(0.6 + 0.5 * (i % 3), 3), round(2.4 * math.sin(a), 3)]
        pieces.append(_obj(f"Confetti{i}", components=[
            _comp("TweenAnimation", kind="LocalMove", endValue=out, relative=True, duration=0.7, ease="OutQuad")],
            children=[_obj("Piece", rot=(i * 30, i * 45, 0), components=[
                _mesh("Box", CONFETTI[i % len(CONFETTI)], (0.28, 0.08, 0.18)),
                _comp("TweenAnimation", kind="Scale", endValue=[0.01, 0.01, 0.01], duration=0.4, delay=0.55,
                      ease="InQuad")])]))
    _add_children(o, _obj("Flash", components=[mesh, tween]), *pieces)


ROLE_DRESSERS = {
    "PartsProducer": lambda o, p: dress_parts_machine(o, p),
    "PackageProducer": lambda o, p: dress_package_machine(o, p),
    "TruckProducer": lambda o, p: dress_truck(o, p),
    "Player": lambda o, p: dress_player(o, p),
    "Worker": lambda o, p: dress_worker(o, p),
    "UpgradeArea": lambda o, p: dress_unlock_area(o),
    "HR": lambda o, p: dress_station(o, p),
    "Director": lambda o, p: dress_station(o, p),
}

PRODUCERS = ("PartsProducer", "PackageProducer", "TruckProducer")


def _walk(o, path, work, focus, growth, hidden=False):
    """Dresses `o` and its children by role; gathers the work's spots (x, z, hidden until an
    unlock), the machines the camera leans toward and those an unlock switches on."""
    hidden = hidden or o.get("active") is False
    types = [c["type"] for c in _components(o)]
    for t in types:
        if t in ROLE_DRESSERS:
            ROLE_DRESSERS[t](o, path)
        if t in PRODUCERS:
            _dress_labels(o)
            _dress_full_indicators(o, path)
            px, _, pz = _position(o)
            work.append((px, pz, hidden))
            focus.append(path)
            if hidden:
                growth.append(path)
            for c in o.get("children", []):
                if _find_comp(c, "CollectingArea") or _find_comp(c, "UpgradeArea"):
                    ax, _, az = _position(c)
                    work.append((px + ax, pz + az, hidden))
        if t in ("UpgradeArea", "HR", "Director") and "/" not in path:
            px, _, pz = _position(o)
            work.append((px, pz, hidden))
        if t == "CollectableItem":
            dress_good(o, _find_comp(o, "CollectableItem")["fields"]["itemData"]["itemType"])
        if t == "CollectingArea":
            dress_area(o)
    for c in list(o.get("children", [])):
        _walk(c, f"{path}/{c['name']}", work, focus, growth, hidden)


def _camera_frame(work, framing, reach=1.0, zones=()):
    """The camera's offset from the player and the box the followed point stays in, so `work`
    (machine and area spots) stays framed on a portrait screen: as far back as the work's width
    asks up to `reach` times the level's distance limit; the nearest machines just above the
    bottom edge, the farthest below the gold counter, the player a little below the middle while
    it walks between them. The camera follows on down to the stations' `zones` (their z), so a
    player standing in one shows above the station's menu along the bottom of the screen."""
    import math
    pitch = math.radians(framing.get("pitch", CAMERA_PITCH))
    half_fov = math.tan(math.radians(framing.get("fieldOfView", CAMERA_FOV)) / 2)
    xs = [p[0] for p in work]
    zs = [p[1] for p in work]
    half_width = (max(xs) - min(xs)) / 2 + WORK_MARGIN
    limit = framing.get("maxDistance", MAX_CAMERA_DISTANCE) * reach
    distance = min(half_width / (half_fov * PORTRAIT_ASPECT), limit)
    seen_half_width = half_fov * PORTRAIT_ASPECT * distance
    height = distance * math.sin(pitch)
    back = distance * math.cos(pitch)

    def centre_for(z, ndc_y):
        """The ground point under the screen's centre that puts ground point z at screen
        height ndc_y (-1 bottom, 1 top)."""
        depression = pitch - math.atan(ndc_y * half_fov)
        return z - height / math.tan(depression) + back

    # Followed point = player; the camera's centre leads it so the player stands low.
    lead = centre_for(0.0, framing.get("playerScreenY", PLAYER_SCREEN_Y))
    # Below the nearest machines: where the truck's money lands and the stations' zones.
    near = centre_for(min(zs) - 3.5, -0.86) - lead
    far = centre_for(max(zs) + 2.0, 0.62) - lead
    # Between the two the camera follows the player: with a shallow level any point of the
    # range keeps both ends on screen, with a deep one the range shows either end in turn.
    # A shallow level keeps the camera close to where its nearest machines meet the bottom edge,
    # so the screen is not half empty floor.
    lo_z, hi_z = min(near, far), max(near, far)
    if near > far:
        lo_z = max(far, near - SLACK_BEHIND)
    if zones:
        lo_z = min(lo_z, min(zones))
    lo_x = min(xs) - SIDE_MARGIN + seen_half_width
    hi_x = max(xs) + SIDE_MARGIN - seen_half_width
    if lo_x > hi_x:
        lo_x = hi_x = (min(xs) + max(xs)) / 2
    offset = [0.0, round(height, 3), round(lead - back, 3)]
    return offset, [round(lo_x, 3), 0, round(lo_z, 3)], [round(hi_x, 3), 0, round(hi_z, 3)]


def _station_zones(scene):
    """The z of each station's zone (where the player stands for its menu), in world units."""
    zones = []
    for o in scene["objects"]:
        if not (_find_comp(o, "HR") or _find_comp(o, "Director")):
            continue
        for c in o.get("children", []):
            if _find_comp(c, "TriggerCallBack"):
                zones.append(_position(o)[2] + _position(c)[2])
    return zones


def _frame_camera(camera, work, focus, framing, growth, zones=()):
    """Places the camera at the fixed angle, framed for the work open at the start; with
    machines that unlocks switch on (`growth`, their paths), it widens as they open, up to
    GROWN_REACH times farther once the whole factory is open (CameraFollow eases between)."""
    follow = _find_comp(camera, "CameraFollow")
    cam = _find_comp(camera, "Camera")
    if not follow or not work:
        return
    start_work = [(x, z) for x, z, hidden in work if not hidden] or [(x, z) for x, z, _ in work]
    offset, lo, hi = _camera_frame(start_work, framing, zones=zones)
    f = follow["fields"]
    f.update({"offset": offset, "clampToBounds": True, "focusPoints": focus, "focusRadius": FOCUS_RADIUS,
              "focusWeight": FOCUS_WEIGHT, "focusInnerRadius": FOCUS_INNER_RADIUS,
              "boundsMin": lo, "boundsMax": hi})
    if growth:
        grown, grown_lo, grown_hi = _camera_frame([(x, z) for x, z, _ in work], framing, GROWN_REACH, zones)
        f.update({"growthPoints": growth, "grownOffset": grown, "grownBoundsMin": grown_lo,
                  "grownBoundsMax": grown_hi, "growTime": GROW_TIME})
    camera["transform"]["position"] = offset
    camera["transform"]["rotation"] = [framing.get("pitch", CAMERA_PITCH), 0, 0]
    if cam:
        cam["fields"]["fieldOfView"] = framing.get("fieldOfView", CAMERA_FOV)
        cam["fields"]["backgroundColor"] = PALETTE["ground"]


def dress_scene(scene, framing=None, theme=None):
    """Dresses every object of a generated scene by its role; returns the scene. `framing` may
    give the camera's pitch, fieldOfView, maxDistance and playerScreenY; `theme` the level's
    look: "palette" (colours that replace entries of PALETTE for this scene only), "floor",
    "goods", "machineStyle", "wallHeight", "windows" and "props" (look_theme.py)."""
    theme = dict(DEFAULT_THEME, **(theme or {}))
    saved = dict(PALETTE)
    PALETTE.update(theme.get("palette") or {})
    THEME.clear()
    THEME.update(theme)
    try:
        scene = _dress(scene, framing or {})
        if theme["props"]:
            scene["objects"].append(look_theme.props(theme["props"]))
        return scene
    finally:
        PALETTE.clear()
        PALETTE.update(saved)
        THEME.clear()


def _dress(scene, framing):
    work = []
    focus = []
    growth = []
    camera = None
    has_walls = any(o["name"] == "Walls" for o in scene["objects"])
    EXITS["trips"], EXITS["gaps"] = look_exits.plan(scene)
    for o in scene["objects"]:
        if o.get("tag") == "Floor":
            dress_floor(o, has_walls)
        if o["name"] == "Walls":
            dress_walls(o)
        if o["name"].endswith("Effect") and o.get("active") is False:
            dress_unlock_effect(o)
        if o.get("tag") == "MainCamera":
            camera = o
        _walk(o, o["name"], work, focus, growth)
        if _find_comp(o, "Canvas"):
            _dress_widgets(o)
    if camera is not None:
        _frame_camera(camera, work, focus, framing, growth, _station_zones(scene))
    return scene
