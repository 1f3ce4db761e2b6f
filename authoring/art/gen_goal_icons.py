#!/usr/bin/env python3
"""Writes the goal and team-event sprites into data/Sprites with their catalogue entries: the
large goal icons of the daily-goal cards (Sprites/UI/GoalIcons/<name>.png), the team-goal icons
(Sprites/UI/TeamGoalIcons/<name>.png) and the leaderboard's rank medals
(Sprites/UI/Leaderboard<Medal>.png). Deterministic; only its own files and catalogue lines
change. Run from anywhere:

  python3 authoring/art/gen_goal_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "content"))

import catalog_merge  # noqa: E402
import gen_art  # noqa: E402
import icons  # noqa: E402
from svgkit import Svg, circle, ellipse, path, poly, rect, regular, shade, star_points  # noqa: E402

INK = "#2B1B3F"
W = "#FFFFFF"

# Pomble body colours of the kinds a goal can name.
POMBLES = {"Vuvi": "#3A3347", "Vez": "#8FD14F", "Doze": "#7A5C3E", "Ceramic": "#D9C7A7", "Rainbow": "#FF6F91",
           "Zebra": "#EEEEEE", "Lead": "#6F7785", "Purple": "#9B5DE5", "Black": "#2A2733", "White": "#F5F5F5",
           "Pink": "#FF7EB6", "Yellow": "#FFD21F", "Green": "#3DBA3A", "Blue": "#2F7DF0", "Red": "#F0353D",
           "Golden": "#F2A900"}
VIREZES = ["DartVireze", "BoomerangVireze", "BombShooter", "IceVireze", "GlueGunner", "SniperVireze",
           "MortarVireze", "WizardVireze", "DodezIdodid", "KurvoVireze"]
# Powerup type names and their drawn icons.
POWERUPS = {"Maelstrom": "MaelstromIcon", "DodezIdodidStorm": "DodezIdodidStormIcon",
            "SpikeBallStorm": "SpikeBallStormIcon", "Radar": "RadarIcon", "BallisticMissile": "BallisticMissilesIcon",
            "VirezeAce": "VirezeAceIcon", "PopAndAwe": "PopAndAweIcon", "Phoenix": "PhoenixIcon",
            "LightningStorm": "LightningIcon", "TheAntiPomble": "TheAntiPombleIcon", "InstaMegas": "InstaMegasIcon"}


def frame(colour, mark):
    """A round badge in the goal's colour with its white mark on a 64 grid, drawn at 128."""
    s = Svg(128, 128, 64, 64)
    g = s.radial([(0, shade(colour, 1.35)), (1, shade(colour, 0.75))], cx=0.45, cy=0.35, r=0.7)
    s.add(circle(33, 34, 29, fill="#000000", opacity=0.25))
    s.add(circle(32, 32, 29, fill=g, stroke=W, sw=3.5))
    s.add(mark)
    s.add(ellipse(24, 15, 10, 4.5, fill=W, opacity=0.3))
    return s.text()


def balloon(colour, x=32, y=30, r=13):
    return (circle(x, y, r, fill=colour, stroke=INK, sw=2) + path("M%g %g L%g %g" % (x, y + r, x, y + r + 8), stroke=W, sw=2)
            + ellipse(x - 4, y - 5, 4, 2.5, fill=W, opacity=0.6))


def dart():
    return poly([(16, 46), (44, 18), (48, 16), (46, 20), (18, 48)], fill=W, stroke=INK, sw=2) + \
        poly([(44, 18), (50, 12), (48, 20)], fill="#F0353D")


MARKS = {
    "PopRedererGeneral": lambda: balloon("#F0353D", 24, 30, 10) + balloon("#2F7DF0", 40, 28, 10),
    "PopCamoRederer": lambda: balloon("#5E7A3A") + path("M24 26 L30 30 M36 24 L40 32", stroke="#2E3D1C", sw=3),
    "PopRegenRederer": lambda: balloon("#3DBA3A") + path("M44 16 Q54 24 46 34", stroke=W, sw=3) +
    poly([(46, 34), (42, 28), (50, 30)], fill=W),
    "BeatLevels": lambda: poly(star_points(32, 32, 5, 20, 9), fill="#FFD21F", stroke=INK, sw=2),
    "MergeVirezes": lambda: circle(24, 32, 10, fill="#FF8C2B", stroke=INK, sw=2) +
    circle(40, 32, 10, fill="#3D9BE9", stroke=INK, sw=2) + path("M30 32 L34 32", stroke=W, sw=4),
    "ActivatePowerup": lambda: path("M36 8 L18 36 L30 36 L26 56 L46 26 L34 26 Z", fill="#FFE94A", stroke=INK, sw=2.5),
    "CollectPombletonium": lambda: poly([(32, 10), (50, 24), (44, 52), (20, 52), (14, 24)], fill="#FF3D6E",
                                         stroke=INK, sw=2.5),
    "HighPointShot": lambda: circle(32, 32, 18, stroke=W, sw=4) + circle(32, 32, 9, fill="#F0353D") +
    path("M32 8 L32 18 M32 46 L32 56 M8 32 L18 32 M46 32 L56 32", stroke=W, sw=3),
}
COLOURS = {"PopRedererGeneral": "#E76F51", "PopCamoRederer": "#6A994E", "PopRegenRederer": "#2A9D8F",
           "BeatLevels": "#3A86FF", "MergeVirezes": "#8E44AD", "ActivatePowerup": "#F4A261",
           "CollectPombletonium": "#6A4C93", "HighPointShot": "#E63946"}
TEAM = {"PopRegenRederer": "RegrowRiot", "MergeVirezes": "MergeVirezes", "ActivatePowerup": "PowerupMania",
        "BeatLevels": "LevelSmasher", "PopCamoRederer": "CamoChaos", "PopRedererGeneral": "PomblePopper",
        "CollectPombletonium": "PombletoniumBonanza", "HighPointShot": "HighScoreShots"}
MEDALS = {"Diamond": "#7FDBFF", "Gold": "#FFC300", "Silver": "#C0C7D1", "Bronze": "#CD7F32"}


def medal(colour):
    s = Svg(64, 64)
    s.add(poly([(20, 4), (30, 4), (34, 24), (24, 24)], fill="#E63946"))
    s.add(poly([(44, 4), (34, 4), (30, 24), (40, 24)], fill="#3A86FF"))
    g = s.radial([(0, shade(colour, 1.4)), (1, shade(colour, 0.75))])
    s.add(circle(32, 40, 19, fill=g, stroke=shade(colour, 0.5), sw=3))
    s.add(poly(star_points(32, 40, 5, 10, 4.5), fill=shade(colour, 1.6)))
    return s.text()


def main():
    for word, mark in MARKS.items():
        svg = frame(COLOURS[word], mark())
        gen_art.sprite("Sprites/UI/GoalIcons/%s.svg" % word, svg, 2.0, address="Sprites/UI/GoalIcons/%s.png" % word)
        gen_art.sprite("Sprites/UI/TeamGoalIcons/%s.svg" % TEAM[word], svg, 2.0,
                       address="Sprites/UI/TeamGoalIcons/%s.png" % TEAM[word])
    for kind, colour in POMBLES.items():
        gen_art.sprite("Sprites/UI/GoalIcons/Pop%sRederer.svg" % kind, frame("#E76F51", balloon(colour)), 2.0,
                       address="Sprites/UI/GoalIcons/Pop%sRederer.png" % kind)
    for i, vireze in enumerate(VIREZES):
        colour = shade("#3A86FF", 0.8 + 0.05 * i)
        gen_art.sprite("Sprites/UI/GoalIcons/Use%s.svg" % vireze, frame(colour, dart()), 2.0,
                       address="Sprites/UI/GoalIcons/Use%s.png" % vireze)
    for powerup, icon in POWERUPS.items():
        gen_art.sprite("Sprites/UI/GoalIcons/Activate%s.svg" % powerup, icons.badge(icon, 128), 2.0,
                       address="Sprites/UI/GoalIcons/Activate%s.png" % powerup)
    for name, colour in MEDALS.items():
        gen_art.sprite("Sprites/UI/Leaderboard%s.svg" % name, medal(colour), 1.0,
                       address="Sprites/UI/Leaderboard%s.png" % name)
    catalog_merge.merge_entries(os.path.join(gen_art.DATA, "catalog.json"), gen_art.entries)
    print("wrote %d files and %d catalogue entries" % (len(gen_art.written), len(gen_art.entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
