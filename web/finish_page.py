#!/usr/bin/env python3
"""Finishes a built page folder: stamps the build's hash, lists the files, precompresses them.

Usage: finish_page.py PAGE_DIR INDEX_TEMPLATE SW_TEMPLATE

- The build's hash is the SHA-256 (first 16 hex digits) of every file of the page (names and
  contents, index.html as its template), so any change to any file makes a new build.
- index.html and sw.js are written from their templates with @BUILD@ replaced by the hash; the
  service worker also gets the list of the page's files in place of /* @FILES@ */ [].
- Every file gets NAME.gz (gzip -9) and NAME.br (brotli, quality 11) beside it for the server
  to send with Content-Encoding; a copy newer than its file is kept as it is, and a copy no
  smaller than its file (a PNG, say) is removed, so the file itself is sent.
- files.json lists each file with its raw, gzip and brotli sizes (for the size budget).
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

GENERATED = ("sw.js", "files.json")
COMPRESSED = (".gz", ".br")


def page_files(folder):
    """Relative names of the page's own files, sorted, without generated or compressed ones."""
    names = []
    for base, _, files in os.walk(folder):
        for name in files:
            rel = os.path.relpath(os.path.join(base, name), folder).replace(os.sep, "/")
            if rel in GENERATED or rel.endswith(COMPRESSED) or rel == "index.html":
                continue
            names.append(rel)
    return sorted(names)


def build_hash(folder, names, index_template):
    digest = hashlib.sha256()
    for rel, path in [("index.html", index_template)] + [(n, os.path.join(folder, n)) for n in names]:
        digest.update(rel.encode() + b"\0")
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
        digest.update(b"\0")
    return digest.hexdigest()[:16]


def write_if_changed(path, text):
    data = text.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def compress(path):
    """Writes PATH.gz and PATH.br unless they are newer than PATH. Returns their sizes."""
    stamp = os.path.getmtime(path)
    gz, br = path + ".gz", path + ".br"
    fresh = lambda copy: os.path.exists(copy) and os.path.getmtime(copy) >= stamp
    if not fresh(gz):
        with open(path, "rb") as f, gzip.GzipFile(gz, "wb", compresslevel=9, mtime=0) as out:
            shutil.copyfileobj(f, out)
    if not fresh(br):
        subprocess.run(["brotli", "-f", "-q", "11", "-o", br, path], check=True)
    raw = os.path.getsize(path)
    sizes = []
    for copy in (gz, br):
        size = os.path.getsize(copy)
        if size >= raw:
            os.remove(copy)
            size = raw
        sizes.append(size)
    return tuple(sizes)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    folder, index_template, sw_template = argv
    if shutil.which("brotli") is None:
        sys.exit("finish_page.py: brotli is not on PATH: run scripts/setup-web")
    names = page_files(folder)
    build = build_hash(folder, names, index_template)
    with open(index_template, encoding="utf-8") as f:
        write_if_changed(os.path.join(folder, "index.html"), f.read().replace("@BUILD@", build))
    cached = ["index.html"] + names
    with open(sw_template, encoding="utf-8") as f:
        worker = f.read().replace("@BUILD@", build)
    worker = worker.replace("/* @FILES@ */ []", json.dumps(cached))
    write_if_changed(os.path.join(folder, "sw.js"), worker)

    sizes = {}
    for rel in cached + ["sw.js"]:
        path = os.path.join(folder, rel)
        gz, br = compress(path)
        sizes[rel] = {"raw": os.path.getsize(path), "gzip": gz, "brotli": br}
    write_if_changed(os.path.join(folder, "files.json"),
                     json.dumps({"build": build, "files": sizes}, indent=1) + "\n")
    total = sum(s["brotli"] for s in sizes.values())
    print(f"finish_page.py: build {build}, {len(sizes)} files, {total} bytes brotli")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
