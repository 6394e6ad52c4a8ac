"""The parts of the look a level's theme chooses: the floor's pattern, the far wall with its
windows, the props at the edges, the shape of the level's goods and what its machines carry.

A level's data file names them (assets/levels/NAME.json, "theme"); look.py dresses the scene with
them, in the colours of its one palette (look.PALETTE, with the level's own entries laid over it).
Props are pictures only: no collider, no obstacle, so they go where nobody walks (against the
walls, in the corners).
"""
FLOOR_PATTERNS = ("checker", "planks", "tiles")
GOODS = ("bolts", "bottles", "chips")
MACHINE_STYLES = ("press", "filler", "cleanroom")
PROPS = ("shelf", "pallet", "plant", "pipe", "lamp", "barrel")


def _look():
    import look
    return look


def _part(*args, **kwargs):
    return _look()._part(*args, **kwargs)


def _obj(*args, **kwargs):
    return _look()._obj(*args, **kwargs)


# ---- floor -----------------------------------------------------------------------------------

def floor_tiles(pattern, cx, cz, sx, sz, tile=3.0):
    """The floor's pattern over the sx by sz floor centred on (cx, cz): the second colour's planes
    over the base colour (both in one draw batch however many there are)."""
    nx, nz = int(sx // tile), int(sz // tile)
    x0, z0 = cx - nx * tile / 2, cz - nz * tile / 2
    if pattern == "planks":
        # Long boards running across the screen, every other one darker, joints staggered.
        rows = int(sz // 1.0)
        z0 = cz - rows / 2
        return [_part(f"Plank{j}", "Plane", "floor_tile", (cx + (0.75 if j % 4 == 1 else 0), 0.004, z0 + j + 0.5),
                      (nx * tile - 1.5, 0.01, 0.96))
                for j in range(rows) if j % 2 == 1]
    if pattern == "tiles":
        # Small square tiles parted by thin grout lines.
        lines = []
        small = tile / 2
        mx, mz = int(sx // small), int(sz // small)
        x0, z0 = cx - mx * small / 2, cz - mz * small / 2
        for i in range(mx + 1):
            lines.append(_part(f"GroutX{i}", "Plane", "floor_tile", (x0 + i * small, 0.004, cz), (0.08, 0.01, mz * small)))
        for j in range(mz + 1):
            lines.append(_part(f"GroutZ{j}", "Plane", "floor_tile", (cx, 0.004, z0 + j * small), (mx * small, 0.01, 0.08)))
        return lines
    return [_part(f"Tile{i}_{j}", "Plane", "floor_tile", (x0 + (i + 0.5) * tile, 0.004, z0 + (j + 0.5) * tile),
                  (tile, 0.01, tile))
            for i in range(nx) for j in range(nz) if (i + j) % 2 == 0]


# ---- the far wall ----------------------------------------------------------------------------

def far_wall(size, height, windows):
    """Raises the far wall (size: the wall's box) to `height` above the floor as a picture over
    its collider, with `windows` windows along its face toward the camera."""
    sx, sy, sz = size
    parts = []
    if height > sy:
        rise = height - sy
        parts.append(_part("Upper", "Box", "wall", (0, sy / 2 + rise / 2, 0), (sx, rise, sz)))
    top = max(height, sy)
    parts.append(_part("UpperCap", "Box", "wall_top", (0, top - sy / 2 + 0.04, 0), (sx + 0.1, 0.08, sz + 0.1)))
    if windows:
        pane_h = min(1.1, (top - 0.5) * 0.55)
        centre_y = top - sy / 2 - 0.25 - pane_h / 2
        step = sx / windows
        for i in range(windows):
            x = -sx / 2 + step * (i + 0.5)
            parts += [_part(f"Window{i}", "Box", "window", (x, centre_y, -sz / 2 - 0.02), (min(1.8, step * 0.6), pane_h, 0.05)),
                      _part(f"Sill{i}", "Box", "wall_top", (x, centre_y - pane_h / 2 - 0.05, -sz / 2 - 0.06),
                            (min(1.8, step * 0.6) + 0.2, 0.1, 0.12)),
                      _part(f"Mullion{i}", "Box", "wall_top", (x, centre_y, -sz / 2 - 0.05), (0.08, pane_h, 0.04))]
    return parts


# ---- props -----------------------------------------------------------------------------------

def _shelf():
    boxes = [_part(f"Stock{i}", "Box", "box" if i % 2 else "prop_crate", (-0.9 + 0.6 * (i % 4), 0.55 + 0.8 * (i // 4), 0),
                   (0.45, 0.4, 0.5)) for i in range(8)]
    return [_part("PostL", "Box", "prop_metal", (-1.25, 0.9, 0), (0.1, 1.8, 0.7)),
            _part("PostR", "Box", "prop_metal", (1.25, 0.9, 0), (0.1, 1.8, 0.7)),
            *[_part(f"Board{k}", "Box", "prop_wood", (0, 0.3 + 0.8 * k, 0), (2.5, 0.08, 0.7)) for k in range(3)],
            *boxes]


def _pallet():
    return [_part("Deck", "Box", "prop_wood", (0, 0.1, 0), (1.4, 0.12, 1.2)),
            *[_part(f"Block{i}", "Box", "prop_wood", (x, 0.03, 0), (0.16, 0.06, 1.2)) for i, x in enumerate((-0.6, 0, 0.6))],
            *[_part(f"Load{i}", "Box", "prop_crate" if i % 3 else "box", (-0.35 + 0.7 * (i % 2), 0.42 + 0.5 * (i // 4),
                                                                    -0.28 + 0.56 * ((i // 2) % 2)), (0.62, 0.5, 0.5))
              for i in range(6)]]


def _plant():
    return [_part("Pot", "Cylinder", "pot", (0, 0.3, 0), (0.7, 0.6, 0.7)),
            _part("Leaves", "Sphere", "plant", (0, 1.05, 0), (1.0, 1.0, 1.0)),
            _part("Leaves2", "Sphere", "plant_dark", (0.25, 1.4, 0.1), (0.6, 0.6, 0.6))]


def _pipe():
    # A run of pipe along a wall on two brackets, with a valve wheel.
    return [_part("Run", "Cylinder", "pipe", (0, 1.6, 0), (0.32, 4.0, 0.32), rot=(0, 0, 90)),
            _part("Drop", "Cylinder", "pipe", (1.9, 0.8, 0), (0.32, 1.6, 0.32)),
            _part("Valve", "Cylinder", "full", (1.9, 1.0, -0.22), (0.5, 0.06, 0.5), rot=(90, 0, 0)),
            *[_part(f"Bracket{i}", "Box", "prop_metal", (x, 0.8, 0.1), (0.1, 1.6, 0.1)) for i, x in enumerate((-1.5, 0.5))]]


def _lamp():
    return [_part("Pole", "Cylinder", "prop_metal", (0, 1.3, 0), (0.14, 2.6, 0.14)),
            _part("Foot", "Cylinder", "prop_metal", (0, 0.05, 0), (0.6, 0.1, 0.6)),
            _part("Shade", "Cylinder", "lamp_shade", (0, 2.6, 0), (0.7, 0.3, 0.7)),
            _part("Bulb", "Sphere", "alert", (0, 2.42, 0), (0.3, 0.3, 0.3))]


def _barrel():
    return [_part("Drum", "Cylinder", "barrel", (0, 0.55, 0), (0.8, 1.1, 0.8)),
            _part("HoopTop", "Cylinder", "prop_metal", (0, 0.9, 0), (0.84, 0.06, 0.84)),
            _part("HoopLow", "Cylinder", "prop_metal", (0, 0.2, 0), (0.84, 0.06, 0.84))]


PROP_MODELS = {"shelf": _shelf, "pallet": _pallet, "plant": _plant, "pipe": _pipe, "lamp": _lamp, "barrel": _barrel}


def props(entries):
    """The theme's props, each placed and turned as its entry says."""
    return _obj("Props", children=[_obj(f"{p['kind'].capitalize()}{i}", p["position"], rot=(0, p["turn"], 0),
                                        children=PROP_MODELS[p["kind"]]())
                                   for i, p in enumerate(entries)])


# ---- goods -----------------------------------------------------------------------------------

def _bolt_part(sil):
    return [_part("Gear", "Cylinder", "part", (0, 0, 0), (0.46, 0.2, 0.46), silhouette=sil),
            _part("ToothA", "Box", "part", (0, 0, 0), (0.6, 0.16, 0.14), silhouette=sil),
            _part("ToothB", "Box", "part", (0, 0, 0), (0.14, 0.16, 0.6), silhouette=sil),
            _part("Hub", "Cylinder", "part_hub", (0, 0.02, 0), (0.16, 0.22, 0.16), silhouette=sil)]


def _bottle(sil):
    # Lying on its side so a stack of them stays as low as a stack of gears.
    return [_part("Glass", "Capsule", "part", (0, 0, 0), (0.3, 0.56, 0.3), rot=(0, 0, 90), silhouette=sil),
            _part("Neck", "Cylinder", "part", (0.34, 0, 0), (0.14, 0.16, 0.14), rot=(0, 0, 90), silhouette=sil),
            _part("Cap", "Cylinder", "part_hub", (0.43, 0, 0), (0.16, 0.06, 0.16), rot=(0, 0, 90), silhouette=sil),
            _part("LabelBand", "Cylinder", "box_tape", (-0.04, 0, 0), (0.31, 0.18, 0.31), rot=(0, 0, 90),
                  silhouette=sil)]


def _chip(sil):
    pins = [_part(f"Pin{i}", "Box", "part_hub", (-0.18 + 0.12 * (i % 4), -0.02, 0.26 * (1 if i < 4 else -1)),
                  (0.05, 0.05, 0.1), silhouette=sil) for i in range(8)]
    return [_part("Die", "Box", "part", (0, 0, 0), (0.5, 0.12, 0.44), silhouette=sil),
            _part("Dot", "Cylinder", "part_hub", (-0.16, 0.065, -0.12), (0.08, 0.01, 0.08), silhouette=sil),
            *pins]


def _crate(sil):
    return [_part("Carton", "Box", "box", (0, 0, 0), (0.52, 0.3, 0.52), silhouette=sil),
            _part("Tape", "Box", "box_tape", (0, 0.151, 0), (0.53, 0.01, 0.12), silhouette=sil)]


def _case(sil):
    # A crate of bottles: a low open case with the bottle caps showing.
    caps = [_part(f"Top{i}", "Cylinder", "part_hub", (-0.15 + 0.3 * (i % 2), 0.16, -0.15 + 0.3 * (i // 2)),
                  (0.16, 0.06, 0.16), silhouette=sil) for i in range(4)]
    return [_part("Case", "Box", "box", (0, 0, 0), (0.56, 0.3, 0.56), silhouette=sil),
            _part("Grip", "Box", "box_tape", (0, 0.08, -0.285), (0.3, 0.06, 0.02), silhouette=sil), *caps]


def _chip_box(sil):
    return [_part("Pack", "Box", "box", (0, 0, 0), (0.54, 0.24, 0.42), silhouette=sil),
            _part("Seal", "Box", "box_tape", (0, 0.121, 0), (0.3, 0.01, 0.43), silhouette=sil),
            _part("Mark", "Box", "part", (0.16, 0.122, -0.12), (0.12, 0.01, 0.12), silhouette=sil)]


GOODS_MODELS = {"bolts": (_bolt_part, _crate), "bottles": (_bottle, _case), "chips": (_chip, _chip_box)}


def good_parts(goods, kind, silhouette=True):
    """The model parts of one good of `kind` ("Parts" or "Boxes") in the level's goods."""
    part_model, box_model = GOODS_MODELS[goods]
    return part_model(silhouette) if kind == "Parts" else box_model(silhouette)



# ---- machines --------------------------------------------------------------------------------
# What a theme adds to the shared machine models, so a level's machines read as that trade by
# their shape: the parts machine (a press: base, pillars, beam, striking head at y 2.0) and the
# packing table (its top at y 0.5 above the body's middle). Static parts only, in primitives the
# floor already draws, so they join draw batches that exist.

def _filler_press():
    # A bottling filler: a feed tank over the beam, its pipe down the side, a gauge.
    return [_part("Tank", "Cylinder", "steel", (-0.45, 3.55, 0.2), (0.95, 0.8, 0.95)),
            _part("TankDome", "Sphere", "steel", (-0.45, 3.95, 0.2), (0.95, 0.4, 0.95)),
            _part("TankBand", "Cylinder", "machine_dark", (-0.45, 3.5, 0.2), (0.99, 0.1, 0.99)),
            _part("Gauge", "Cylinder", "full", (-0.45, 3.6, -0.28), (0.26, 0.04, 0.26), rot=(90, 0, 0)),
            _part("FeedRun", "Cylinder", "pipe", (-1.05, 3.3, 0.2), (0.16, 0.5, 0.16), rot=(0, 0, 90)),
            _part("FeedDrop", "Cylinder", "pipe", (-1.3, 2.0, 0.2), (0.16, 2.7, 0.16)),
            _part("Spout", "Cylinder", "pipe", (0.35, 3.3, 0.2), (0.12, 0.5, 0.12))]


def _cleanroom_press():
    # A clean-room station: a filter hood on two back posts, glass side panels, a status strip.
    return [_part("PostBL", "Box", "machine_dark", (-1.15, 1.85, 1.05), (0.14, 3.5, 0.14)),
            _part("PostBR", "Box", "machine_dark", (1.15, 1.85, 1.05), (0.14, 3.5, 0.14)),
            _part("Hood", "Box", "steel", (0, 3.6, 0.15), (2.6, 0.14, 2.0)),
            _part("Filter", "Box", "hub", (0, 3.82, 0.15), (1.7, 0.3, 1.4)),
            *[_part(f"Grille{i}", "Box", "machine_dark", (-0.6 + 0.4 * i, 3.98, 0.15), (0.06, 0.03, 1.3))
              for i in range(4)],
            _part("PanelL", "Box", "window", (-1.3, 2.2, 0.35), (0.04, 2.6, 1.4)),
            _part("PanelR", "Box", "window", (1.3, 2.5, 0.35), (0.04, 2.0, 1.4)),
            _part("Strip", "Box", "input_pad", (0, 3.48, -0.86), (2.2, 0.08, 0.05))]


def _filler_table():
    # Shrink wrap on a roll at the back of the table, on two stands.
    return [_part("WrapRoll", "Cylinder", "box_tape", (0, 0.9, 0.72), (0.3, 2.1, 0.3), rot=(0, 0, 90)),
            _part("RollCore", "Cylinder", "steel", (0, 0.9, 0.72), (0.12, 2.3, 0.12), rot=(0, 0, 90)),
            *[_part(f"Stand{i}", "Box", "table_leg", (x, 0.74, 0.72), (0.08, 0.32, 0.08)) for i, x in enumerate((-1.16, 1.16))]]


def _cleanroom_table():
    # An anti-static mat on the table, a magnifier lamp on an arm, a parts tray.
    return [_part("Mat", "Box", "input_pad", (0.2, 0.61, -0.15), (1.6, 0.02, 1.1)),
            _part("LampPost", "Cylinder", "prop_metal", (1.1, 0.95, 0.6), (0.08, 0.8, 0.08)),
            _part("LampArm", "Box", "prop_metal", (0.8, 1.35, 0.3), (0.7, 0.06, 0.06), rot=(0, 45, 0)),
            _part("LampHead", "Cylinder", "lamp_shade", (0.55, 1.3, 0.05), (0.4, 0.1, 0.4)),
            _part("Tray", "Box", "machine_dark", (-0.85, 0.64, 0.45), (0.6, 0.06, 0.4))]


MACHINE_MODELS = {"press": (list, list), "filler": (_filler_press, _filler_table),
                  "cleanroom": (_cleanroom_press, _cleanroom_table)}


def machine_parts(style, machine):
    """The theme's extra parts for `machine` ("Parts": the press, "Package": the table)."""
    press, table = MACHINE_MODELS[style]
    return press() if machine == "Parts" else table()
