#!/usr/bin/env python3
"""Writes the store's product pictures into data/Sprites/UI/StoreIcons with their catalogue
entries: the coin pile the four vireze-money packs share (VirezeMoneyPile.png), a gift box per
bundle in its own colours, the insta-mega pack and the third canister, each named by the part of
its product id after "qorb_" (the purchase completion panel loads them by that name).
Deterministic; only its own files and catalogue lines change. Run from anywhere:

  python3 authoring/art/gen_store_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "content"))

import catalog_merge  # noqa: E402
import gen_art  # noqa: E402
from svgkit import Svg, circle, ellipse, path, poly, rect, shade, star_points  # noqa: E402

INK = "#2B1B3F"
W = "#FFFFFF"
GOLD = "#FFC83D"

# Bundle: (box colour, ribbon colour, stars on the lid).
BUNDLES = {
    "starterpack": ("#3DBA3A", "#FFD21F", 1), "popperpack": ("#FF7EB6", "#FFFFFF", 1),
    "minibundle": ("#2F7DF0", "#FFD21F", 1), "basicbundle": ("#2A9D8F", "#FFD21F", 1),
    "greatbundle": ("#F4A261", "#E63946", 2), "bigbundle": ("#8E44AD", "#FFD21F", 2),
    "heroicbundle": ("#E63946", "#FFD21F", 2), "powerfulbundle": ("#1D3557", "#FFC83D", 3),
    "megabundle": ("#6A4C93", "#FFC83D", 3), "epicbundle": ("#F0353D", "#7FDBFF", 3),
}


def coin(s, x, y, r=11):
    g = s.radial([(0, shade(GOLD, 1.3)), (1, shade(GOLD, 0.8))])
    return circle(x, y, r, fill=g, stroke=shade(GOLD, 0.45), sw=2) + circle(x, y, r * 0.55, stroke=shade(GOLD, 0.6), sw=1.5)


def pile():
    s = Svg(128, 128, 64, 64)
    s.add(ellipse(32, 54, 26, 6, fill="#000000", opacity=0.25))
    for x, y in [(14, 46), (26, 48), (38, 48), (50, 46), (20, 38), (32, 40), (44, 38), (26, 30), (38, 30), (32, 21)]:
        s.add(coin(s, x, y))
    s.add(ellipse(28, 17, 5, 2.2, fill=W, opacity=0.5))
    return s.text()


def gift(box, ribbon, stars):
    s = Svg(128, 128, 64, 64)
    g = s.linear([(0, shade(box, 1.3)), (1, shade(box, 0.8))])
    s.add(ellipse(32, 56, 24, 5, fill="#000000", opacity=0.25))
    s.add(rect(10, 26, 44, 28, 3, fill=g, stroke=INK, sw=2))
    s.add(rect(7, 18, 50, 10, 3, fill=shade(box, 1.15), stroke=INK, sw=2))
    s.add(rect(28, 18, 8, 36, 0, fill=ribbon, stroke=INK, sw=1.5))
    s.add(path("M32 18 Q20 4 16 14 Q18 20 32 18 Q44 20 48 14 Q44 4 32 18", fill=ribbon, stroke=INK, sw=1.5))
    for i in range(stars):
        x = 32 + (i - (stars - 1) / 2) * 12
        s.add(poly(star_points(x, 40, 5, 5, 2.2), fill=W, stroke=INK, sw=0.8))
    return s.text()


def instamega():
    s = Svg(128, 128, 64, 64)
    g = s.radial([(0, "#FFE94A"), (1, "#F4A261")])
    s.add(circle(32, 32, 26, fill=g, stroke=INK, sw=2.5))
    s.add(path("M36 10 L20 36 L31 36 L27 54 L45 27 L34 27 Z", fill=W, stroke=INK, sw=2))
    return s.text()


def canister():
    s = Svg(128, 128, 64, 64)
    g = s.linear([(0, "#FF6F91"), (1, "#9B1D4A")])
    s.add(ellipse(32, 57, 16, 4, fill="#000000", opacity=0.25))
    s.add(rect(18, 14, 28, 42, 8, fill="#DDE6F0", stroke=INK, sw=2))
    s.add(rect(22, 24, 20, 28, 5, fill=g))
    s.add(rect(20, 8, 24, 8, 3, fill="#8D99AE", stroke=INK, sw=2))
    s.add(ellipse(27, 32, 2.5, 7, fill=W, opacity=0.45))
    s.add(path("M44 42 L56 42 M50 36 L50 48", stroke="#3DBA3A", sw=4))
    return s.text()


def main():
    folder = "Sprites/UI/StoreIcons/"
    pictures = {"VirezeMoneyPile": pile(), "instamegapack": instamega(), "3rdcanister": canister()}
    for name, (box, ribbon, stars) in BUNDLES.items():
        pictures[name] = gift(box, ribbon, stars)
    for name, svg in pictures.items():
        gen_art.sprite(folder + name + ".svg", svg, 2.0, address=folder + name + ".png")
    catalog_merge.merge_entries(os.path.join(gen_art.DATA, "catalog.json"), gen_art.entries)
    print("wrote %d files and %d catalogue entries" % (len(gen_art.written), len(gen_art.entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
