#!/usr/bin/env python3
"""Checks that the source folders depend one way.

    tools/folder_rules.py [ROOT]

Reads every #include "..." of engine/ and game/ under ROOT (default: this checkout) and prints
one line per include that goes against the rules below, then exits 1; prints nothing and exits
0 when there is none. The build runs it before compiling the engine and the game.

The engine's folders are layered: each one may include only the folders listed for it (and
itself). Files directly in engine/ start the engine as a whole and may include any of its
folders. A few headers are private to their folder (PRIVATE_HEADERS), and a few libraries belong
to one folder (OWNED_LIBRARIES: only render/ includes GL, only audio/ includes AL, only
nav/build/ includes the mesh-building library). Build-time code has folders of its own
(BUILD_TIME_FOLDERS) that run-time code, the rest of the engine and the game, never includes.
The engine never includes the game, the command line or the tools; the game includes only the
engine and itself.

The game's folders are layered too (GAME_LAYERS, lowest first): each may include its own folder
and those below it. The factory floor's subfolders (gameplay/production, gameplay/carry, ...)
form one layer. Files directly in game/ start the game as a whole and may include any of its
folders; no folder includes them.
"""
import os
import re
import sys

LOWEST = ["base"]
FOUNDATION = LOWEST + ["log", "system", "data", "routine"]
RUNTIME = FOUNDATION + ["core", "assets"]

ENGINE_FOLDERS = {
    "base": [],
    "log": ["base"],
    "system": ["base", "log"],
    "data": ["base"],
    "routine": ["base", "log"],
    "core": FOUNDATION,
    "assets": FOUNDATION + ["core"],
    "input": RUNTIME,
    "physics": RUNTIME,
    "nav": RUNTIME,
    "anim": RUNTIME,
    "services": RUNTIME,
    "graphics": RUNTIME,
    "ui": RUNTIME + ["input", "graphics"],
    "tween": RUNTIME + ["input", "graphics", "ui"],
    "draw": RUNTIME + ["input", "graphics", "ui"],
    "render": RUNTIME + ["input", "graphics", "ui", "draw"],
    "audio": RUNTIME,
}

# Lowest first. What a lower layer needs of a higher one comes through a small interface of the
# lower layer that the higher one fills (the running level of gameplay/, filled by flow/).
GAME_LAYERS = ["framework", "data", "save", "services", "gameplay", "flow", "ui"]

# Libraries that only one engine folder may include (in quotes or angle brackets): the rest of
# the engine and the game reach the GPU, the sound device and files through it.
OWNED_LIBRARIES = {
    "fstream": "system",
    "dirent.h": "system",
    "AL/": "audio",
    "GL/": "render",
    "GLFW/": "render",
    "Recast": "nav/build",
    "DetourNavMeshBuilder.h": "nav/build",
}

# Folders of build-time code (making navigation meshes): only files inside them include them.
BUILD_TIME_FOLDERS = ["engine/nav/build/"]

# Headers that only their own folder may include.
PRIVATE_HEADERS = {
    "engine/core/runtime_activation.h": "core",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LIBRARY_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def engine_folder(path):
    """The engine folder of a path inside engine/ ("" for a file directly in engine/)."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def build_time_rule(source, target):
    """Why run-time code at `source` may not include `target`, or None when it may."""
    for folder in BUILD_TIME_FOLDERS:
        if target.startswith(folder) and not source.startswith(folder):
            return "run-time code never includes build-time headers (" + folder.rstrip("/") + ")"
    return None


def engine_rule(source, target):
    """Why an engine file may not include `target`, or None when it may."""
    if target.startswith("../"):
        return "includes name their file from the repository root"
    if build_time_rule(source, target):
        return build_time_rule(source, target)
    top = target.split("/")[0]
    if top != "engine":
        if "/" in target and top in ("game", "app", "tools", "tests", "bench", "fuzz"):
            return "the engine never includes " + top + "/"
        return None  # a neighbour of the including file or a third-party header
    here = engine_folder(source)
    there = engine_folder(target)
    owner = PRIVATE_HEADERS.get(target)
    if owner is not None and here != owner:
        return target + " is private to engine/" + owner
    if here == "" or there == here:
        return None
    if there == "":
        return "engine/" + here + " may not include the engine's start-up files"
    if here not in ENGINE_FOLDERS:
        return "engine/" + here + " is not in the folder rules (tools/folder_rules.py)"
    if there not in ENGINE_FOLDERS[here]:
        return "engine/" + here + " may not include engine/" + there
    return None


def library_rule(path, target):
    """Why the file at `path` may not include the library header `target`, or None when it may."""
    for prefix, owner in OWNED_LIBRARIES.items():
        if target.startswith(prefix) and not path.startswith("engine/" + owner + "/"):
            return "only engine/" + owner + " includes " + prefix
    return None


def game_folder(path):
    """The game folder (layer) of a path inside game/ ("" for a file directly in game/)."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def game_rule(source, target):
    """Why a game file may not include `target`, or None when it may."""
    if target.startswith("../"):
        return "includes name their file from the repository root"
    if build_time_rule(source, target):
        return build_time_rule(source, target)
    if target in PRIVATE_HEADERS:
        return target + " is private to engine/" + PRIVATE_HEADERS[target]
    top = target.split("/")[0]
    if "/" in target and top in ("app", "tools", "tests", "bench", "fuzz"):
        return "the game includes only the engine and itself, not " + top + "/"
    if top != "game":
        return None
    here = game_folder(source)
    there = game_folder(target)
    if here == "" or there == here:
        return None
    if there == "":
        return "game/" + here + " may not include the game's start-up files"
    for folder in (here, there):
        if folder not in GAME_LAYERS:
            return "game/" + folder + " is not in the folder rules (tools/folder_rules.py)"
    if GAME_LAYERS.index(there) > GAME_LAYERS.index(here):
        return "game/" + here + " may not include game/" + there
    return None


def sources(root, folder):
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if name.endswith(SOURCE_ENDINGS):
                full = os.path.join(directory, name)
                yield full, os.path.relpath(full, root).replace(os.sep, "/")


def problems(root):
    for folder in ("engine", "game"):
        for full, path in sources(root, folder):
            with open(full, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    library = LIBRARY_INCLUDE.match(line)
                    if library and library_rule(path, library.group(1)):
                        yield f'{path}:{number}: #include "{library.group(1)}": ' + library_rule(path, library.group(1))
                        continue
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if folder == "engine":
                        why = engine_rule(path, target)
                    else:
                        why = game_rule(path, target)
                    if why:
                        yield f'{path}:{number}: #include "{target}": {why}'


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = list(problems(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
