#!/usr/bin/env python3
"""Writes the game's drawn sprites into data/Sprites (SVG with their .sprite.json settings), the
"Rederer" atlas and the sprites' catalogue entries. Deterministic: the same run writes the same
bytes. Run from anywhere; only files this script draws change, and only its own catalogue lines.

  python3 authoring/art/gen_art.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "content"))

import catalog_merge  # noqa: E402
import pombles  # noqa: E402
import people  # noqa: E402
import icons  # noqa: E402
import uikit  # noqa: E402
import scenery  # noqa: E402
import hubrewards  # noqa: E402
import dailycanister  # noqa: E402
import guides  # noqa: E402

DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

# Level units per picture: a pomble of scale 1 is 60 across; these match the level's layout.
POMBLE_PPU = 64 / 60

PLAIN = ["Rainbow", "Zebra", "Lead", "Purple", "Black", "White", "Pink", "Yellow", "Green", "Blue", "Red"]
ATTRS = [(r, f, c) for r in (False, True) for f in (False, True) for c in (False, True)]
CERAMIC_STAGES = 5
STAGED = {"GoldenPomble": ("Golden", 2), "PowerPomble": ("Powerup", 3), "PombletoniumPomble": ("Pombletonium", 2)}

written = []
entries = []


def write(rel, text):
    p = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    written.append(rel)


def sprite(rel, text, ppu=None, border=None, pivot=(0.5, 0.5), address=None):
    write(rel, text)
    settings = {"pivot": list(pivot)}
    if ppu is not None:
        settings["pixelsPerUnit"] = ppu
    if border is not None:
        settings["border"] = list(border)
    write(rel + ".sprite.json", json.dumps(settings) + "\n")
    if address:
        entries.append({"address": address, "path": rel})


def attr_string(r, f, c):
    return ("Regrow" if r else "") + ("Fortified" if f else "") + ("Camo" if c else "")


def atlas():
    """One file per atlas name, so every attribute combination has its own look."""
    names = []

    def add(name, rel, text):
        sprite(rel, text, POMBLE_PPU)
        names.append({"name": name, "file": rel, "pixelsPerUnit": POMBLE_PPU})

    add("Black", "Sprites/Pombles/Black.svg", pombles.draw("Black"))
    add("Doze", "Sprites/Pombles/Doze.svg", pombles.doze(0))
    for r, f, c in ATTRS:
        a = attr_string(r, f, c)
        for kind in PLAIN:
            if kind == "Black" and not a:
                continue  # already added (Vuvi shares it)
            add(kind + a, "Sprites/Pombles/%s%s.svg" % (kind, a), pombles.draw(kind, r, f, c))
        for stage in range(CERAMIC_STAGES + 1):
            suffix = "Damage%d" % stage if stage else ""
            add("Ceramic" + a + suffix, "Sprites/Pombles/Ceramic%s%s.svg" % (a, suffix),
                pombles.draw("Ceramic", r, f, c, stage, CERAMIC_STAGES))
    for base, (kind, stages) in STAGED.items():
        for stage in range(stages):
            n = base + (str(stage) if stage else "")
            add(n, "Sprites/Pombles/%s.svg" % n, pombles.draw(kind, stage=stage, stages=stages))
    add("ShieldedPomble", "Sprites/Overlays/Shield.svg", pombles.shield())
    write("Sprites/Pombles/Rederer.atlas.json", json.dumps({"name": "Rederer", "sprites": names}, indent=1) + "\n")
    entries.append({"address": "Rederer", "path": "Sprites/Pombles/Rederer.atlas.json"})
    # The doze's own stage pictures (its models).
    for stage in range(5):
        sprite("Sprites/Doze/Doze%d.svg" % stage, pombles.doze(stage), POMBLE_PPU)


def main():
    atlas()
    for part in (people, guides, icons, uikit, scenery, hubrewards, dailycanister):
        part.write_all(sprite, entries)
    uikit.write_splash(write)
    catalog_merge.merge_entries(os.path.join(DATA, "catalog.json"), entries)
    print("wrote %d files and %d catalogue entries" % (len(written), len(entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
