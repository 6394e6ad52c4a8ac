#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the game can show.

Usage: subset_fonts.py OUT_DIR --texts DIR [DIR ...] --font SRC=NAME [--font SRC=NAME ...]

The characters are printable ASCII plus every character of the text files under the --texts
folders (scenes, tables, the game's own sources): a new label or table entry brings its glyphs
on the next build. Each SRC font (a .ttf, or the first face of a .ttc) is written to
OUT_DIR/NAME as a plain font with only those glyphs, without hinting (the page rasterises
distance images, which never read it). OUT_DIR/characters.txt lists what was kept.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = (".json", ".cpp", ".h", ".txt", ".py")


def characters_of(folders):
    found = set(chr(c) for c in range(0x20, 0x7F))
    for folder in folders:
        for base, _, names in os.walk(folder):
            for name in sorted(names):
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    found.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
    return found


def cut(source, target, characters):
    font = TTFont(source, fontNumber=0, lazy=True)
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = [1, 2]  # family and style: enough to name the face
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    font.save(target)


def parse(argv):
    out, texts, fonts, mode = None, [], [], None
    for arg in argv:
        if arg in ("--texts", "--font"):
            mode = arg
        elif mode == "--texts":
            texts.append(arg)
        elif mode == "--font":
            source, _, name = arg.partition("=")
            if not name:
                sys.exit(f"subset_fonts.py: --font {arg}: expected SRC=NAME")
            fonts.append((source, name))
        elif out is None:
            out = arg
        else:
            sys.exit(f"subset_fonts.py: unexpected argument {arg}")
    if out is None or not texts or not fonts:
        sys.exit(__doc__.strip().splitlines()[2])
    return out, texts, fonts


def main(argv):
    out, texts, fonts = parse(argv)
    characters = characters_of(texts)
    os.makedirs(out, exist_ok=True)
    for source, name in fonts:
        cut(source, os.path.join(out, name), characters)
    with open(os.path.join(out, "characters.txt"), "w", encoding="utf-8") as f:
        f.write("".join(sorted(characters)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
