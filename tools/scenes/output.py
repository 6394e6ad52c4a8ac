"""Where the generators' files go, and the check that the committed files are still their output.

Every generator hands its files to `emit`. Run normally, it writes them; run with `--check`, it
writes nothing, compares what it would write with the committed file and exits 1 naming the
first file that differs (or is missing), so a hand edit or a forgotten regeneration is caught.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def checking():
    return "--check" in sys.argv[1:]


def say(text):
    """Prints a generator's summary, except in check mode (which prints only differences)."""
    if not checking():
        print(text)


def as_text(data, ensure_ascii=True):
    return json.dumps(data, indent=1, ensure_ascii=ensure_ascii) + "\n"


def write(path, data, ensure_ascii=True):
    """Writes `data` as JSON to `path` whole: a reader never sees half a file."""
    temporary = f"{path}.{os.getpid()}.tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(as_text(data, ensure_ascii))
    os.replace(temporary, path)


def game_program():
    """The built game, which bakes navigation meshes (IF_BIN overrides build/bin/idle-factory)."""
    return os.environ.get("IF_BIN", os.path.join(ROOT, "build", "bin", "idle-factory"))


def bake_navigation(path):
    """Builds the navigation mesh of the scene at `path` with the game's own builder and writes it
    beside the scene (SCENE.nav), so the level starts without building it. A scene whose mesh is
    stale is refused by the game; the test of the shipped levels tells one that was not rebaked."""
    program = game_program()
    if not os.path.exists(program):
        print(f"{program}: not built; build the game first (./scripts/build), it bakes the "
              "navigation meshes of the scenes")
        sys.exit(1)
    done = subprocess.run([program, "nav", "bake", path], capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stderr.strip() or f"{program} nav bake {path} failed")
        sys.exit(1)


def has_navigation(data):
    """True for a scene with a walkable surface (a level): those get a baked mesh."""
    return '"NavMeshSurface"' in json.dumps(data)


def emit(relative_path, data, ensure_ascii=True):
    """Writes `data` as JSON to ROOT/relative_path, or in check mode compares it with that file.
    A level scene's navigation mesh is baked beside it when it is written."""
    text = as_text(data, ensure_ascii)
    path = os.path.join(ROOT, relative_path)
    if not checking():
        write(path, data, ensure_ascii)
        if relative_path.startswith("assets/scenes/") and has_navigation(data):
            bake_navigation(path)
        return
    try:
        with open(path, encoding="utf-8") as f:
            committed = f.read()
    except OSError as error:
        print(f"{relative_path}: cannot be read ({error.strerror}); run {os.path.basename(sys.argv[0])}")
        sys.exit(1)
    if committed != text:
        print(f"{relative_path}: differs from the output of {os.path.basename(sys.argv[0])}; "
              "run it and commit both files")
        sys.exit(1)
