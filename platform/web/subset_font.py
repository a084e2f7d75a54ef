#!/usr/bin/env python3
"""The page's font: the game's font cut down to the characters the game can
draw, under a name of its own.

    subset_font.py FONT OUT SOURCE_FOLDER...

Kept: printable ASCII, Latin-1, the common punctuation and symbols, and every
other character the sources name (written out or as a \\u escape), so a label
added with a new sign keeps its glyph. The font's licence reserves its name for
the original, so the cut-down copy is renamed; its copyright and licence
entries stay as they are.
"""

import pathlib
import re
import sys

from fontTools import subset

FAMILY = "Morvane Rounded"
KEPT = [
    *range(0x20, 0x7F),  # ASCII
    *range(0xA0, 0x100),  # Latin-1
    *range(0x2010, 0x2028),  # dashes, quotes, bullet, ellipsis
    *range(0x2030, 0x203B),  # per mille, primes, single guillemets
    0x20AC,  # euro
    0x2122,  # trade mark
    0x2212,  # minus
]
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def named_characters(folders):
    found = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix not in (".cpp", ".h", ".json") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            found.update(ord(c) for c in text if ord(c) > 0x7F and c != "\ufffd")
            for m in ESCAPE.finditer(text):
                found.add(int(m.group(1) or m.group(2), 16))
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    font_path, out = sys.argv[1], sys.argv[2]
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=set(KEPT) | named_characters(sys.argv[3:]))
    subsetter.subset(font)
    names = font["name"]
    old = names.getDebugName(1)  # the family
    for record in names.names:
        if record.nameID in (1, 3, 4, 16, 18, 21):
            record.string = record.toUnicode().replace(old, FAMILY)
        elif record.nameID == 6:  # the PostScript name has no spaces
            record.string = record.toUnicode().replace(old, FAMILY.replace(" ", ""))
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()
