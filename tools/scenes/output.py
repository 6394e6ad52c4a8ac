"""Where the generators' files go, and the check that the committed files are still their output.

Every generator hands its files to `emit`. Run normally, it writes them; run with `--check`, it
writes nothing, compares what it would write with the committed file and exits 1 naming the
first file that differs (or is missing), so a hand edit or a forgotten regeneration is caught.
"""
import json
import os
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


def emit(relative_path, data, ensure_ascii=True):
    """Writes `data` as JSON to ROOT/relative_path, or in check mode compares it with that file."""
    text = as_text(data, ensure_ascii)
    path = os.path.join(ROOT, relative_path)
    if not checking():
        write(path, data, ensure_ascii)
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
