"""Reading a level data file (assets/levels/NAME.json) for the generators and the tools.

    level = level_data.load("assets/levels/Level1.json")   # checked, defaults filled in

A file that is not JSON or does not fit tools/scenes/level_schema.py raises LevelFileError,
whose text is one line: "assets/levels/Level1.json:87: unlocks.UnlockTruck2.price must be ...".
"""
import json
import os

import json_lines
import level_schema
import output

LEVELS_DIR = os.path.join("assets", "levels")


class LevelFileError(ValueError):
    """One line naming the file, the line and what is wrong there."""


def level_names(folder=os.path.join(output.ROOT, LEVELS_DIR)):
    """The levels with a data file in `folder`, in name order."""
    return sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".json"))


def shown_path(path):
    """The path as the designer knows it: from the source tree where it lies inside it."""
    relative = os.path.relpath(os.path.abspath(path), output.ROOT)
    return path if relative.startswith("..") else relative


def line_of(lines, path):
    """The line of the value at `path`, or of the nearest enclosing value the file has."""
    path = tuple(path)
    while path not in lines and path:
        path = path[:-1]
    return lines.get(path, 1)


def parse_text(text, shown):
    """Parses and checks a level's text; `shown` names the file in errors."""
    try:
        data, lines = json_lines.parse(text)
    except json_lines.JsonError as error:
        raise LevelFileError(f"{shown}:{error.line}: not JSON: {error}") from None
    try:
        level = level_schema.check(data)
    except level_schema.LevelError as error:
        raise LevelFileError(f"{shown}:{line_of(lines, error.path)}: {error}") from None
    return level, lines


def load(path):
    """The checked level of the file at `path`. Raises LevelFileError."""
    shown = shown_path(path)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as error:
        reason = error.strerror if isinstance(error, OSError) else "not UTF-8 text"
        raise LevelFileError(f"{shown}:1: cannot be read ({reason})") from None
    level, lines = parse_text(text, shown)
    expected = os.path.splitext(os.path.basename(path))[0]
    if level["name"] != expected:
        raise LevelFileError(f"{shown}:{line_of(lines, ('name',))}: name is \"{level['name']}\" but the file is named for \"{expected}\"")
    return level


def as_text(value, indent=0, lead=0, width=120):
    """JSON laid out for reading: a value that fits on one line stays on one (a row of a table,
    a position), anything longer opens one entry a line. `lead` is what stands before the value
    on its first line (its key)."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or indent + lead + len(flat) <= width or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        entries = []
        for k, v in value.items():
            key = f"{json.dumps(k, ensure_ascii=False)}: "
            entries.append(f"{inner}{key}{as_text(v, indent + 2, len(key), width)}")
        return "{\n" + ",\n".join(entries) + "\n" + " " * indent + "}"
    entries = [inner + as_text(v, indent + 2, 0, width) for v in value]
    return "[\n" + ",\n".join(entries) + "\n" + " " * indent + "]"
