"""The way each truck leaves the factory floor on its trips (TruckTrip): straight out of its bay,
round a quarter turn toward the nearer side wall and on through a gate in that wall onto a road
beyond, far enough to be out of sight, then back the same way.

The walls keep their colliders whole (for the player the gate is shut); only their pictures open
where the gate stands, with a post at each side and a barrier arm that lifts while the truck is
out. Pictures only: no collider, no obstacle, so navigation and play stay as they were.
"""
import math

# The look's builders, through the theme's module (look.py imports this one).
from look_theme import _obj, _part

OUT_OF_BAY = 0.5       # straight out of the bay before the turn
TURN_RADIUS = 2.5
BODY_HALF_WIDTH = 1.3  # the truck model's half width (look.dress_truck)
BODY_FRONT = 2.65      # from the truck's middle to its bumper
BODY_BACK = 2.35       # and to the back of its cargo box
BEYOND = 8.0           # how far past the wall the truck's back goes, out of sight
SPEED = 18.0           # units a second on the way out, on average
BACK_IN = 0.7          # seconds to back in from the far end: called back for boxes (its door opens
                       # half a second after they land), it is in place before the first can fly in
GATE_MARGIN = 0.4      # between the truck's widest sweep and a post
ARM_HEIGHT = 0.85
ARM_LIFT = (-80.0, 0.0, 0.0)  # the arm lies along +z from its post; this turns it up


def _find(o, type_):
    import look
    return look._find_comp(o, type_)


def _side_walls(scene):
    """The level's east and west walls: name -> (centre x, centre z, thickness, height, depth)."""
    walls = next((o for o in scene["objects"] if o["name"] == "Walls"), None)
    found = {}
    for w in (walls or {}).get("children", []):
        if w["name"] in ("WallEast", "WallWest"):
            x, y, z = w["transform"]["position"]
            sx, sy, sz = _find(w, "BoxCollider")["fields"]["size"]
            found[w["name"]] = (x, z, sx, sy, sz)
    return found


def way_point(s, side):
    """Where the truck's middle is (x, z offsets from its place) and where it faces (unit x, z)
    after s units of its way; side +1 turns toward +x, -1 toward -x."""
    if s <= OUT_OF_BAY:
        return (0.0, -s), (0.0, -1.0)
    quarter = TURN_RADIUS * math.pi / 2
    turned = min(s - OUT_OF_BAY, quarter) / TURN_RADIUS
    x = side * TURN_RADIUS * (1 - math.cos(turned))
    z = -OUT_OF_BAY - TURN_RADIUS * math.sin(turned)
    facing = (side * math.sin(turned), -math.cos(turned))
    beyond = max(0.0, s - OUT_OF_BAY - quarter)
    return (x + facing[0] * beyond, z + facing[1] * beyond), facing


def _body_points(centre, facing):
    """Points over the truck's footprint at one spot of its way."""
    fx, fz = facing
    rx, rz = -fz, fx  # across the truck
    for i in range(9):
        along = -BODY_BACK + (BODY_FRONT + BODY_BACK) * i / 8
        for j in range(5):
            across = -BODY_HALF_WIDTH + 2 * BODY_HALF_WIDTH * j / 4
            yield centre[0] + fx * along + rx * across, centre[1] + fz * along + rz * across


def plan(scene):
    """Each truck's way out: {truck name: trip fields} and the gaps the side walls' pictures
    need, {wall name: [(z from, z to, truck name)]}, in world z."""
    walls = _side_walls(scene)
    if set(walls) != {"WallEast", "WallWest"}:
        return {}, {}
    middle = (walls["WallEast"][0] + walls["WallWest"][0]) / 2
    trips, gaps = {}, {}
    for o in scene["objects"]:
        if not _find(o, "TruckProducer"):
            continue
        px, _, pz = o["transform"]["position"]
        side = 1 if px >= middle else -1
        name = "WallEast" if side > 0 else "WallWest"
        wx, _, thick, _, _ = walls[name]
        inner, outer = wx - side * thick / 2, wx + side * thick / 2
        turned_x = px + side * TURN_RADIUS
        distance = OUT_OF_BAY + TURN_RADIUS * math.pi / 2 + abs(outer - turned_x) + BODY_BACK + BEYOND
        lo, hi = math.inf, -math.inf
        steps = int(distance / 0.1) + 1
        for k in range(steps + 1):
            (dx, dz), facing = way_point(distance * k / steps, side)
            for x, z in _body_points((px + dx, pz + dz), facing):
                if min(inner, outer) <= x <= max(inner, outer):
                    lo, hi = min(lo, z), max(hi, z)
        gaps.setdefault(name, []).append((lo - GATE_MARGIN, hi + GATE_MARGIN, o["name"]))
        trips[o["name"]] = {"driveDistance": round(distance, 3), "driveTime": round(distance / SPEED, 3),
                            "returnTime": BACK_IN, "turnAfter": OUT_OF_BAY,
                            "turnRadius": TURN_RADIUS, "turnSide": side, "gateOpenEuler": list(ARM_LIFT),
                            "gate": f"Walls/{name}/Gate{o['name']}/Arm",
                            # It never drives through the player: it waits for a clear way.
                            "keepClear": ["Player"], "bodyFront": BODY_FRONT, "bodyBack": BODY_BACK,
                            "bodyHalfWidth": BODY_HALF_WIDTH}
    return trips, gaps


def open_wall(wall, gaps):
    """Gives a side wall (under "Walls", its collider kept whole) a picture with a gate at each of
    `gaps` (world z from, to, truck name): the wall in pieces between them with their caps, a post
    at each side of a gate, its barrier arm and the road beyond."""
    x, y, z = wall["transform"]["position"]
    thick, height, depth = _find(wall, "BoxCollider")["fields"]["size"]
    wall["components"] = [c for c in wall["components"] if c["type"] != "MeshRenderer"]
    outward = 1 if wall["name"] == "WallEast" else -1
    cuts = sorted((lo - z, hi - z, truck) for lo, hi, truck in gaps)
    pieces, start = [], -depth / 2
    for lo, hi, _ in cuts:
        pieces.append((start, max(start, lo)))
        start = hi
    pieces.append((start, depth / 2))
    parts = []
    for i, (a, b) in enumerate(p for p in pieces if p[1] - p[0] > 0.01):
        mid, length = (a + b) / 2, b - a
        parts += [_part(f"Piece{i}", "Box", "wall", (0, 0, mid), (thick, height, length)),
                  _part(f"Cap{i}", "Box", "wall_top", (0, height / 2 + 0.04, mid), (thick, 0.08, length))]
    road = 40.0
    for lo, hi, truck in cuts:
        width = hi - lo
        arm = width - 0.3
        stripes = [_part(f"Band{k}", "Box", "full", (0, 0, arm * (k + 0.5) / 4), (0.16, 0.16, arm / 8))
                   for k in range(4)]
        parts.append(_obj(f"Gate{truck}", (0, 0, lo), children=[
            _part("PostLow", "Box", "alert", (0, 0.15, 0), (thick + 0.12, height + 0.3, 0.3)),
            _part("PostHigh", "Box", "alert", (0, 0.15, width), (thick + 0.12, height + 0.3, 0.3)),
            _obj("Arm", (0, ARM_HEIGHT - height / 2, 0.15), children=[
                _part("Bar", "Box", "truck_cargo", (0, 0, arm / 2), (0.14, 0.14, arm)), *stripes]),
            # The road the truck takes beyond the wall, a little over the ground outside.
            _part("Road", "Plane", "belt", (outward * (thick / 2 + road / 2), -height / 2 - 0.01, width / 2),
                  (road, 0.01, width)),
        ]))
    wall.setdefault("children", []).extend(parts)
