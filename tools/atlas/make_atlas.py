#!/usr/bin/env python3
"""Draws the game's sprite atlases: assets/Resources/Sprites/NAME.png plus NAME.json, the
rectangles of its sprites. Every pixel comes from a small distance function, so the output is
the same on every run; `--check` redraws them in memory and compares them with the shipped files.

Two atlases:
  UI        widget shapes drawn light grey to white, so an Image's colour tints them: coin,
            diamond, panel and button (with nine-slice borders), round, ring, knob and the
            joystick's joystick_base and joystick_knob.
  ItemIcons the item table's icons in their own colours: icon_coin, icon_diamond.

`--app-icons DIR` draws the web app's icons from the coin instead: icon-192.png and icon-512.png
(the coin on a rounded tile) and icon-maskable-512.png (a full-bleed tile, the coin inside the
middle 80 % that every launcher's mask keeps).

Sprite rectangles are [x, y, width, height] in image pixels, y from the top row; borders are
[left, bottom, right, top] in pixels and mark the corners a sliced image keeps unstretched.
"""
import json
import math
import os
import struct
import sys
import zlib

CELL = 128  # every sprite fits one cell of the atlas grid
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Resources", "Sprites")


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def cover(d):
    """Anti-aliased coverage of a pixel whose centre is d pixels inside (negative) a shape."""
    return clamp(0.5 - d)


def rounded_box(px, py, hw, hh, r):
    qx, qy = abs(px) - (hw - r), abs(py) - (hh - r)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def circle(px, py, r):
    return math.hypot(px, py) - r


def diamond(px, py, hw, hh):
    # A rhombus: |x|/hw + |y|/hh = 1, scaled to pixels along its edge normal.
    k = math.hypot(1.0 / hw, 1.0 / hh)
    return (abs(px) / hw + abs(py) / hh - 1.0) / k


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# Each drawer maps a pixel centre (x, y from the cell's centre, y up) to (r, g, b, a) in 0..1.

def ui_coin(x, y):
    d = circle(x, y, 58)
    if d > 1:
        return (0, 0, 0, 0)
    rim = clamp((circle(x, y, 46) + 1.0) / 2.0)
    inner = clamp(1.0 - abs(circle(x, y, 30)) / 3.0)
    shade = 1.0 - 0.22 * rim - 0.12 * inner + 0.06 * clamp(y / 58.0, -1, 1)
    return (shade, shade, shade, cover(d))


def ui_diamond(x, y):
    d = diamond(x, y + 4, 50, 56)
    if d > 1:
        return (0, 0, 0, 0)
    facet = 0.92 if y > 14 else (1.0 if x < 0 else 0.8)
    return (facet, facet, facet, cover(d))


def ui_panel(x, y):
    d = rounded_box(x, y, 62, 62, 26)
    edge = clamp(1.0 + d / 6.0)  # a light rim inside the edge
    v = 1.0 - 0.12 * edge
    return (v, v, v, cover(d))


def ui_button(x, y):
    body = rounded_box(x, y - 4, 62, 58, 24)
    lip = rounded_box(x, y, 62, 62, 24)
    if body < 0:
        v = 1.0 - 0.1 * clamp(0.5 - (y + 54) / 116.0, 0, 1)
        return (v, v, v, cover(body))
    return (0.72, 0.72, 0.72, cover(lip))


def ui_round(x, y):
    return (1, 1, 1, cover(circle(x, y, 60)))


def ui_ring(x, y):
    return (1, 1, 1, cover(abs(circle(x, y, 52)) - 8))


def ui_knob(x, y):
    d = circle(x, y, 60)
    light = clamp(1.0 - math.hypot(x + 18, y - 18) / 80.0)
    v = 0.82 + 0.18 * light
    return (v, v, v, cover(d))


def ui_joystick_base(x, y):
    """The joystick's pad: a soft disc inside a bright rim."""
    d = circle(x, y, 60)
    rim = clamp(1.0 - abs(circle(x, y, 55)) / 4.0)
    a = cover(d) * (0.45 + 0.55 * rim)
    return (1, 1, 1, a)


GOLD, GOLD_DARK, GOLD_LIGHT = (1.0, 0.78, 0.24), (0.85, 0.55, 0.1), (1.0, 0.93, 0.6)
GEM, GEM_DARK, GEM_LIGHT = (0.36, 0.72, 1.0), (0.2, 0.45, 0.85), (0.75, 0.92, 1.0)


def icon_coin(x, y):
    d = circle(x, y, 58)
    if d > 1:
        return (0, 0, 0, 0)
    if circle(x, y, 46) > 0:
        c = GOLD_DARK
    elif abs(circle(x, y, 30)) < 4:
        c = GOLD_LIGHT
    else:
        c = mix(GOLD, GOLD_LIGHT, clamp((y + x) / 120.0 + 0.2))
    return c + (cover(d),)


def icon_diamond(x, y):
    d = diamond(x, y + 4, 50, 56)
    if d > 1:
        return (0, 0, 0, 0)
    c = GEM_LIGHT if y > 14 and x < 0 else GEM if y > 14 or x < 0 else GEM_DARK
    return c + (cover(d),)


SLICE = [28, 28, 28, 28]
ATLASES = {
    "UI": [("coin", ui_coin, None), ("diamond", ui_diamond, None), ("panel", ui_panel, SLICE),
           ("button", ui_button, SLICE), ("round", ui_round, None), ("ring", ui_ring, None),
           ("knob", ui_knob, None), ("joystick_base", ui_joystick_base, None),
           ("joystick_knob", ui_knob, None)],
    "ItemIcons": [("icon_coin", icon_coin, None), ("icon_diamond", icon_diamond, None)],
}


def draw(sprites):
    columns = 4
    rows = (len(sprites) + columns - 1) // columns
    width, height = columns * CELL, rows * CELL
    pixels = bytearray(width * height * 4)
    rects = {}
    for i, (name, drawer, border) in enumerate(sprites):
        cx, cy = (i % columns) * CELL, (i // columns) * CELL
        for py in range(CELL):
            for px in range(CELL):
                r, g, b, a = drawer(px + 0.5 - CELL / 2, CELL / 2 - (py + 0.5))
                o = ((cy + py) * width + cx + px) * 4
                pixels[o:o + 4] = bytes(int(round(clamp(v) * 255)) for v in (r, g, b, a))
        entry = {"rect": [cx, cy, CELL, CELL]}
        if border:
            entry["border"] = border
        rects[name] = entry
    return width, height, bytes(pixels), rects


def png(width, height, rgba):
    raw = b"".join(b"\x00" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def unpng(data):
    """The RGBA rows of a PNG this tool wrote (filter 0 on every row)."""
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    return width, height, b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))


def describe(name, width, height, rects):
    return json.dumps({"image": f"{name}.png", "size": [width, height], "sprites": rects}, indent=1) + "\n"


APP_TILE = (0.11, 0.16, 0.23)  # the page's theme colour, #1c293a


def app_icon(size, maskable):
    """RGBA bytes of a size x size app icon: the coin on the theme colour's tile."""
    coin_radius = size * (0.30 if maskable else 0.36)
    cell_per_pixel = 58.0 / coin_radius  # icon_coin's disc has a radius of 58 cell units
    half = size / 2.0
    pixels = bytearray(size * size * 4)
    for py in range(size):
        for px in range(size):
            x, y = px + 0.5 - half, half - (py + 0.5)
            tile = 1.0 if maskable else cover(rounded_box(x, y, half, half, size * 0.18))
            r, g, b, _ = icon_coin(x * cell_per_pixel, y * cell_per_pixel)
            a = cover(circle(x, y, coin_radius))
            rgb = mix(APP_TILE, (r, g, b), a)
            alpha = max(tile, a)
            o = (py * size + px) * 4
            pixels[o:o + 4] = bytes(int(round(clamp(v) * 255)) for v in rgb + (alpha,))
    return bytes(pixels)


def write_app_icons(out):
    os.makedirs(out, exist_ok=True)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(size, size, app_icon(size, maskable)))


def main(argv):
    if "--app-icons" in argv:
        write_app_icons(argv[argv.index("--app-icons") + 1])
        return 0
    check = "--check" in argv
    out = OUT
    if "--out" in argv:
        out = argv[argv.index("--out") + 1]
    failures = []
    for name, sprites in ATLASES.items():
        width, height, rgba, rects = draw(sprites)
        text = describe(name, width, height, rects)
        png_path, json_path = os.path.join(out, f"{name}.png"), os.path.join(out, f"{name}.json")
        if check:
            try:
                with open(png_path, "rb") as f:
                    shipped = unpng(f.read())
                with open(json_path, encoding="utf-8") as f:
                    shipped_text = f.read()
            except (OSError, ValueError, zlib.error, struct.error) as e:
                failures.append(f"{png_path}: cannot read the shipped atlas ({e})")
                continue
            if shipped != (width, height, rgba):
                failures.append(f"{png_path}: pixels differ from what tools/atlas/make_atlas.py draws")
            if shipped_text != text:
                failures.append(f"{json_path}: sprite rectangles differ from what the tool writes")
            continue
        os.makedirs(out, exist_ok=True)
        with open(png_path, "wb") as f:
            f.write(png(width, height, rgba))
        with open(json_path, "w", encoding="utf-8") as f:
            f.write(text)
    for line in failures:
        print(line, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
