#!/usr/bin/env python3
"""Writes the layout-template sheets (PNG) and index.json of this folder.

Run from anywhere: python3 authoring/Procgen/LayoutData/make_sheets.py
Hand-drawn templates are text art in sheet_art.py; geometrical and small fractal templates are
built below. Every template of a sheet has the sheet's width; templates are stacked top to
bottom, each followed by a divider row (first pixel pure green), so the last one is read too.
The sheet name carries the tags: "<id>__<tag>_<tag>__<n>" (docs/authoring.md).
"""
import json
import sys
import os
import struct
import zlib

sys.dont_write_bytecode = True
import sheet_art as art  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def hexc(text):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), 255)


GREYS = {str(i): (v, v, v, 255) for i, v in enumerate([230, 200, 170, 140, 90, 60, 40, 25, 12, 250])}
LEGEND = {
    ".": (0, 0, 0, 0),
    "F": (0, 0, 255, 255),            # fractal space
    "!": hexc("EE1A1A"), "#": hexc("2A98E0"), "$": hexc("70A302"), "%": hexc("FFD202"),
    "&": hexc("F04557"), "*": hexc("B6F0FC"), "+": hexc("29464C"), "z": hexc("1097B3"),
    "l": hexc("8888CC"), "p": hexc("971EEC"), "w": hexc("FFAE28"), "c": hexc("BD6918"),
    "D": hexc("2AC2FF"), "v": hexc("D00606"), "u": hexc("96D916"),
    "P": hexc("17FFFF"), "L": hexc("c5f0f0"), "H": hexc("97e5e5"), "A": hexc("4fe3e3"),
    "S": hexc("17d6d6"), "M": hexc("0f9898"), "B": hexc("095c5c"), "V": hexc("193939"),
    "o": hexc("AA5050"), "r": hexc("4f2828"), "d": hexc("642c2c"), "b": hexc("bd3131"),
    "x": hexc("a48181"), "m": hexc("d1b0b0"),
    "g": hexc("ff2525"),              # generic blocking element
    "R": hexc("123456"),              # force regen
    "C": hexc("6f8235"),              # force camo
    "k": hexc("30378F"),              # key
}
LEGEND.update(GREYS)
DIVIDER = (0, 255, 0, 255)
FORCED = "!#$%&*+zlpwcDvuRC"  # forced types, force regen, force camo
FORCED_WEAK = "!#$%RC"  # Red, Blue, Green, Yellow, force regen, force camo


def rows_of(text, width):
    lines = [ln for ln in text.strip("\n").split("\n")] if isinstance(text, str) else list(text)
    return [(ln + "." * width)[:width] for ln in lines]


def png(path, width, pixels):
    height = len(pixels) // width
    raw = b"".join(b"\x00" + bytes(c for px in pixels[y * width:(y + 1) * width] for c in px)
                   for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def thin(rows, sx, sy):
    """Keeps one plain target (a grey digit) per sx x sy block of cells, the first in reading order.
    Every template is stretched to the level's width, so a 23-cell row is already 52 units a cell
    and a 46-cell row 26: dense art would make hundreds of tiny, touching targets that a handful of
    shots cannot clear. Forced kinds, powerups, obstacles, keys and fractal space stay as drawn."""
    if sx <= 1 and sy <= 1:
        return rows
    g = [list(r) for r in rows]
    for by in range(0, len(g), sy):
        for bx in range(0, len(g[0]) if g else 0, sx):
            kept = False
            for y in range(by, min(by + sy, len(g))):
                for x in range(bx, min(bx + sx, len(g[y]))):
                    if g[y][x].isdigit():
                        if kept:
                            g[y][x] = "."
                        kept = True
    return ["".join(r) for r in g]


def sheet(name, width, templates, sparse=(1, 1)):
    pixels = []
    for t in templates:
        for row in thin(rows_of(t, width), *sparse):
            pixels += [LEGEND[ch] for ch in row]
        pixels += [DIVIDER] + [(0, 0, 0, 0)] * (width - 1)
    png(os.path.join(HERE, name + ".png"), width, pixels)
    return name


# ---- geometrical templates ----

def geo(kind, w, h, seed, fractal=False):
    """One template of w x h cells: bands are grey levels, so each shape gets a few bands."""
    g = [["."] * w for _ in range(h)]
    cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
    # Wide templates stay sparse: about a dozen columns of targets whatever the width, so a target
    # keeps roughly the size and spacing of the hand-made levels once stretched to the level.
    step = max(1, int(round(w / 11.5)))
    # The narrow ones keep every other row, so a one-template board stays a few dozen targets.
    ystep = step if w > 16 else 2
    for y in range(h):
        for x in range(w):
            if x % step or y % ystep:
                continue
            v = None
            if kind == "stripes":
                v = (y // 2) % 4 if (y % 2 == 0 or w <= 23) else None
            elif kind == "diamond":
                d = abs(x - cx) / max(cx, 1) + abs(y - cy) / max(cy, 1)
                v = int(d * 3) if d <= 1.0 else None
            elif kind == "rings":
                d = (((x - cx) / max(cx, 1)) ** 2 + ((y - cy) / max(cy, 1)) ** 2) ** 0.5
                v = int(d * 4) if d <= 1.0 and int(d * 8) % 2 == 0 else None
            elif kind == "checker":
                b = max(2, w // 8)
                v = ((x // b + y // b) % 2) * 2 if (x // b + y // b) % 3 else None
            elif kind == "pyramid":
                v = (h - 1 - y) % 3 if abs(x - cx) <= (y + 1) * w / (2.0 * h) else None
            elif kind == "columns":
                b = max(2, w // 10)
                v = (x // b) % 3 if (x // b) % 2 == 0 else None
            elif kind == "frame":
                edge = min(x, y, w - 1 - x, h - 1 - y)
                v = edge % 3 if edge < max(2, h // 4) else None
            elif kind == "islands":
                b = max(3, w // 6)
                v = ((x // b) + (y // b)) % 3 if (x % b) < b - 1 and (y % b) < b - 1 and (x // b + y) % 2 == 0 else None
            if v is not None:
                g[y][x] = str(v)
    if fractal:
        fw, fh = max(3, w // 4), max(3, h // 3)
        x0, y0 = (w - fw) // 2, (h - fh) // 2
        for y in range(y0, y0 + fh):
            for x in range(x0, x0 + fw):
                g[y][x] = "F"
    # Forced types and the force-regen / force-camo cells, two per template, spread over the sheets.
    # The narrow (compact) ones make the clear-the-board levels, which one forced Doze or Ceramic
    # would make unwinnable: they force only the weak kinds.
    forced = FORCED if w > 16 else FORCED_WEAK
    for k, (fx, fy) in enumerate([(1, h - 1), (w - 2, h - 1)]):
        g[fy][fx] = forced[(seed + 5 * k) % len(forced)]
    return ["".join(r) for r in g]


KINDS = ["stripes", "diamond", "rings", "checker", "pyramid", "columns", "frame", "islands"]


def geometrical_sheets():
    names = []
    seed = 0
    # Widths over the whole generator range; no difficulty tag: every difficulty.
    plan = [(12, 6, None), (16, 8, None), (23, 10, None), (23, 8, None), (30, 12, None), (46, 16, None),
            (69, 24, None), (92, 30, None), (110, 36, None), (10, 5, None),
            (23, 9, "easy"), (30, 10, "easy"), (23, 12, "hard"), (46, 20, "hard"), (23, 10, "medium")]
    for n, (w, h, difficulty) in enumerate(plan):
        templates = []
        for i in range(3 if w <= 46 else 2):
            kind = KINDS[(n * 3 + i) % len(KINDS)]
            templates.append(geo(kind, w, h, seed, fractal=(i == 0 and w >= 16)))
            seed += 1
        tags = "geometrical" if difficulty is None else difficulty + "_geometrical"
        extra = "_nocamo" if n == 3 else ("_noregrow" if n == 7 else "")
        if w <= 16:
            extra += "_compact"  # few targets: the one-template, clear-the-board levels
        names.append(sheet("geo%03d__%s%s__%d" % (w, tags, extra, n), w, templates))
    return names


def small_sheets():
    """Templates of widths 3 to 11, projected into fractal space."""
    names = []
    for w in (3, 5, 7, 9, 11):
        ts = []
        for i, kind in enumerate(["diamond", "stripes", "rings"]):
            t = geo(kind, w, max(3, w - 2), i + w)
            ts.append([r.replace("F", ".") for r in t])
        # Fractal space is a few hundred units wide: the wider small templates are thinned too.
        names.append(sheet("small%02d__fractal__%d" % (w, w), w, ts, (2, 2) if w >= 7 else (1, 1)))
    return names


def main():
    names = []
    names += geometrical_sheets()
    names += small_sheets()
    # The drawn art keeps one target in each 2 x 2 block (4 x 2 for the 46-wide finishers).
    names.append(sheet("pictures__pictorial__1", 23, art.PICTORIAL[:5], (2, 2)))
    names.append(sheet("pictures__pictorial_nocamo__2", 23, art.PICTORIAL[5:], (2, 2)))
    names.append(sheet("walls__obstacle__1", 23, art.OBSTACLE, (2, 2)))
    names.append(sheet("prizes__powerup__1", 23, art.POWERUP, (2, 2)))
    names.append(sheet("finale__finisher__1", 46, art.FINISHER, (4, 2)))
    for motion, templates in art.MOTION.items():
        extra = "_speed_20" if motion == "marquee" else ""
        names.append(sheet("move_%s__movable_%s%s__1" % (motion, motion, extra), 23, templates, (2, 2)))
    names.append(sheet("start__zeroth_medium__1", 23, art.ZEROTH, (2, 2)))
    with open(os.path.join(HERE, "index.json"), "w") as f:
        json.dump(names, f, indent=1)
        f.write("\n")
    print("%d sheets" % len(names))


if __name__ == "__main__":
    main()
