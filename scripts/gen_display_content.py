#!/usr/bin/env python3
"""Writes the level displays' templates and overlays into data/.

The status overlays, the doze models' templates, the obstacle view, the effects the level and
the obstacle definitions name and the display factory. The pictures (the pomble atlas "Rederer",
the doze stages, obstacle materials, portraits and icons) are drawn by authoring/art/gen_art.py.
Sprites are catalogued at the addresses the game asks
for (".png" even for an SVG file). Run from the repository root; it rewrites only its own files and
its own entries of data/catalog.json, so running it twice changes nothing.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
import catalog_merge  # noqa: E402
import bindings  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

# Level units per sprite: a pomble of scale 1 is 60 across (radius 30), an obstacle 50.
POMBLE_PPU = 64 / 60
OBSTACLE_PPU = 64 / 50
ICON_PPU = 64 / 24

POP = {  # the pop colours of the effect pool, 0..1
    "Ceramic": (0.8, 0.5, 0.1), "Rainbow": (1, 1, 1), "Zebra": (0.9, 0.9, 0.9), "Lead": (0.65, 0.65, 0.65),
    "Purple": (0.5, 0, 1), "Black": (0.1, 0.1, 0.1), "White": (1, 1, 0.9), "Pink": (1, 0.35, 0.5),
    "Yellow": (1, 1, 0), "Green": (0.5, 1, 0.1), "Blue": (0.3, 0.6, 1), "Red": (1, 0, 0),
    "Golden": (1, 0.75, 0.1), "Powerup": (0, 1, 1), "Pombletonium": (1, 0, 0), "Doze": (0.3, 0.6, 1),
}
PLAIN = ["Rainbow", "Zebra", "Lead", "Purple", "Black", "White", "Pink", "Yellow", "Green", "Blue", "Red"]
ATTRS = [(r, f, c) for r in (False, True) for f in (False, True) for c in (False, True)]
CERAMIC_STAGES = 5  # health 10, stage = health lost halved
STAGED = {"GoldenPomble": ("Golden", 2), "PowerPomble": ("Powerup", 3), "PombletoniumPomble": ("Pombletonium", 2)}

PORTRAITS = [
    "DartVireze_V1", "BoomerangVireze_V1", "BombShooter_V1", "IceVireze_V1", "GlueVireze_V1", "SniperVireze_V1",
    "MortarVireze_V1", "WizardVireze_V1", "DodezIdodid_V1", "KurvoVireze_V1", "Arbelo", "Sefrine", "Brakkor",
    "Ilveth", "Nuvessa", "Dromwald", "DartVireze_V2", "BoomerangVireze_V2", "BombShooter_V2", "IceVireze_V2",
    "GlueVireze_V2", "SniperVireze_V2", "MortarVireze_V2", "WizardVireze_V2", "DodezIdodid_V2", "KurvoVireze_V2"]
ICONS = ["MaelstromIcon", "DodezIdodidStormIcon", "SpikeBallStormIcon", "RadarIcon", "BallisticMissilesIcon",
         "VirezeAceIcon", "PopAndAweIcon", "PhoenixIcon", "LightningIcon", "TheAntiPombleIcon", "InstaMegasIcon"]
MINI_ICONS = ["TackIcon", "BombIcon", "ArcaneIcon", "VerticalIcon", "HorizontalIcon"]
MATERIALS = {"Rubber": (0.2, 0.2, 0.25), "DecayingRubber": (0.45, 0.35, 0.3), "Brick": (0.7, 0.3, 0.2),
             "Metal": (0.6, 0.65, 0.7)}

written = set()
catalog_entries = []


def hexc(rgb, a=1.0):
    r, g, b = (max(0, min(255, round(v * 255))) for v in rgb)
    return "#%02X%02X%02X" % (r, g, b) + ("" if a >= 1 else "%02X" % round(a * 255))


def shade(rgb, k):
    return tuple(v * k for v in rgb)


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    written.add(rel)


def write_json(rel, doc):
    if rel.endswith((".scene.json", ".prefab.json")):
        bindings.apply(doc, rel)  # animator controllers, localizable texts
    write(rel, json.dumps(doc, indent=1) + "\n")


def svg(body, size=64):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 64 64">%s</svg>\n'
            % (size, size, body))


def sprite(rel_svg, body, ppu, address=None):
    write(rel_svg, svg(body))
    write(rel_svg + ".sprite.json", json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": ppu}) + "\n")
    if address:
        catalog_entries.append({"address": address, "path": rel_svg})


def overlays():
    shapes = {
        "DamageBuff": '<path d="M32 6 L52 30 L40 30 L40 56 L24 56 L24 30 L12 30 Z" fill="#FF4040" fill-opacity="0.8"/>',
        "Hex": '<path d="M32 6 L57 24 L47 54 L17 54 L7 24 Z" fill="none" stroke="#A040FF" stroke-width="5"/>',
        "Fire": '<path d="M32 4 C46 20 54 30 50 44 C46 58 18 58 14 44 C10 30 22 26 32 4 Z" fill="#FF8A10" '
                'fill-opacity="0.85"/><path d="M32 26 C40 36 42 44 38 50 C34 56 26 54 26 46 C26 40 30 36 32 26 Z" '
                'fill="#FFE040"/>',
        "Stun": ''.join('<circle cx="%d" cy="%d" r="5" fill="#FFE840"/>' % p for p in ((14, 12), (32, 6), (50, 12))),
        "Glue": '<path d="M8 30 C8 12 56 12 56 30 C56 40 50 36 48 48 C46 56 40 44 36 52 C32 60 28 44 22 50 '
                'C16 56 14 40 8 30 Z" fill="#70E020" fill-opacity="0.7"/>',
        "GlueV2": '<path d="M8 30 C8 12 56 12 56 30 C56 40 50 36 48 48 C46 56 40 44 36 52 C32 60 28 44 22 50 '
                  'C16 56 14 40 8 30 Z" fill="#C040E0" fill-opacity="0.7"/>',
        "IceV2": '<path d="M32 2 L58 17 L58 47 L32 62 L6 47 L6 17 Z" fill="#A8E4FF" fill-opacity="0.55" '
                 'stroke="#E8F8FF" stroke-width="2"/>',
        "Debris": '<path d="M20 20 L44 16 L48 40 L24 48 Z" fill="#FFFFFF"/>',
    }
    for name, body in shapes.items():
        sprite("Sprites/Overlays/%s.svg" % name, body, POMBLE_PPU)


def node(name, components=None, children=None, active=True, pos=None, scale=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos or scale:
        n["transform"] = {}
        if pos:
            n["transform"]["pos"] = pos
        if scale:
            n["transform"]["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def renderer(rel, **extra):
    c = {"type": "SpriteRenderer", "sprite": rel}
    c.update(extra)
    return c


def overlay(name, pic, active=False, **extra):
    return node(name, [renderer("Sprites/Overlays/%s.svg" % pic)], active=active, **extra)


def pomble_view(root):
    parts = [
        ("PowerUp", None, True), ("MiniPowerUp", None, True), ("DamageBuff", "DamageBuff", False),
        ("Hex", "Hex", False), ("Fire", "Fire", False), ("Stun", "Stun", False), ("Shield", "Shield", False),
        ("IceV2", "IceV2", False), ("SmallV1Glue", "Glue", False), ("BigV1Glue", "Glue", False),
        ("SmallV2Glue", "GlueV2", False), ("BigV2Glue", "GlueV2", False)]
    children = []
    for name, pic, active in parts:
        if pic is None:  # icon renderers: empty until a powerup is carried
            children.append(node(name, [{"type": "SpriteRenderer"}], pos=[0, 0, -0.01] if name == "PowerUp" else
                                 [14, -14, -0.01], scale=[1, 1, 1] if name == "PowerUp" else [0.6, 0.6, 1]))
        else:
            big = name.startswith("Big")
            children.append(overlay(name, pic, active, scale=[1.3, 1.3, 1] if big else None))
    fields = ["powerUpEffect", "miniPowerUpEffect", "damageBuffEffect", "hexEffect", "fireEffect", "stunEffect",
              "shieldEffect", "iceV2Image", "smallV1GlueEffect", "bigV1GlueEffect", "smallV2GlueEffect",
              "bigV2GlueEffect"]
    view = {"type": "PombleDisplay"}
    for field, (name, _, _) in zip(fields, parts):
        view[field] = "%s/%s" % (root, name)
    return node("Pomble", [{"type": "SpriteRenderer"}, view], children)


def doze_model(name, stage):
    return node(name, children=[node("Body", [renderer("Sprites/Doze/Doze%d.svg" % stage)])])


def doze():
    for stage in range(5):  # the stage pictures are drawn by authoring/art/gen_art.py
        name = "Doze" if stage == 0 else "DozeDamage%d" % stage
        write_json("Prefabs/Doze/%s.prefab.json" % name, {"name": name, "roots": [doze_model(name, stage)]})
        catalog_entries.append({"address": name, "path": "Prefabs/Doze/%s.prefab.json" % name})
    children = [node("DozeContainer", children=[doze_model("Doze", 0)]),
                overlay("DamageBuffEffect", "DamageBuff"), overlay("HexEffect", "Hex"),
                node("IceV2Effect", active=False, children=[overlay("Mesh", "IceV2", True, scale=[1.8, 1.8, 1])]),
                overlay("AcidV1Effect", "Glue", scale=[1.8, 1.8, 1]), overlay("AcidV2Effect", "GlueV2", scale=[1.8, 1.8, 1]),
                overlay("StunEffect", "Stun"), overlay("FireEffect", "Fire"),
                overlay("ShieldEffect", "Shield", scale=[1.8, 1.8, 1])]
    return node("DozeView", [{"type": "DozeDisplay"}], children)


def effect(name, duration, colour, pieces=4, debris=True):
    kids = []
    for i in range(pieces):
        ang = [(-14, 10), (14, 10), (-12, -12), (12, -12), (0, 16), (0, -16)][i]
        kids.append(node("PopDebris" if debris else "Spark", [renderer("Sprites/Overlays/Debris.svg",
                                                                        color=hexc(colour))],
                         pos=[ang[0], ang[1], 0], scale=[0.35, 0.35, 1]))
    ring = node("Ring", [renderer("Sprites/Overlays/Shield.svg", color=hexc(colour, 0.6))], scale=[0.8, 0.8, 1])
    return node(name, [{"type": "Effect", "duration": duration}], [ring] + kids)


def effects():
    named = {  # address: (duration, colour, debris pieces tinted by the pomble's colour)
        "ShieldEffect": (0.3, (0.5, 0.9, 1), False), "CeramicBreak": (0.35, POP["Ceramic"], True),
        "PowerUpPop": (0.5, POP["Powerup"], True), "MiniPowerUpPop": (0.4, (0.6, 1, 1), True),
        "PombletoniumPop": (0.6, POP["Pombletonium"], True), "CollectedPomblePrefab": (0.8, (1, 1, 0.6), False),
        "OnFireBurst": (0.5, (1, 0.55, 0.1), False),
        "Prefabs/Effects/BrickDebris": (0.5, MATERIALS["Brick"], False),
        "Prefabs/Effects/ObstacleBreak": (0.4, (0.8, 0.8, 0.8), False),
        "Prefabs/Effects/ObstacleExplosion": (0.6, (1, 0.5, 0.1), False),
        "Prefabs/Effects/RubberBurst": (0.4, MATERIALS["Rubber"], False),
        "Prefabs/Effects/Muzzle": (0.2, (1, 0.95, 0.7), False),
        "Prefabs/Effects/ProjectileExpire": (0.3, (0.9, 0.9, 1), False),
    }
    # The powerups' own effects (their data assets name them), a burst in each powerup's colour.
    for name, colour in {"DodezIdodidStorm": (1, 0.6, 0.2), "HeartStopper": (1, 0.3, 0.4),
                         "HorizontalLine": (0.4, 0.8, 1), "VerticalLine": (0.4, 0.8, 1), "InstaMegas": (1, 0.8, 0.1),
                         "LightningStrike": (1, 1, 0.4), "Maelstrom": (0.4, 0.6, 1), "PhoenixIntro": (1, 0.5, 0.1),
                         "PhoenixOutro": (1, 0.7, 0.2), "Radar": (0.5, 1, 0.4), "TheAntiPomble": (1, 0.2, 0.2)}.items():
        named["Prefabs/Effects/PowerUps/" + name] = (0.6, colour, False)
    for address, (duration, colour, debris) in named.items():
        short = address.split("/")[-1]
        folder = "Prefabs/Effects/PowerUps/" if address.startswith("Prefabs/Effects/PowerUps/") else "Prefabs/Effects/"
        rel = folder + "%s.prefab.json" % short
        write_json(rel, {"name": short, "roots": [effect(short, duration, colour, debris=debris)]})
        catalog_entries.append({"address": address, "path": rel})
    # The coin a pomble drops, the phoenix that flies over the board, the bolt drawn between two
    # points (a line one unit long, stretched by the level).
    coin = node("VirezeMoney", [{"type": "Effect", "duration": 0.8}],
                [node("Coin", [renderer("Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.svg")], scale=[0.6, 0.6, 1])])
    phoenix = node("PhoenixPrefab", children=[node("PhoenixBody", [renderer("Sprites/Effects/Phoenix.svg")])])
    bolt = node("PowerUpLightning", children=[node("Bolt", [renderer("Sprites/Effects/Bolt.svg")], scale=[1, 60, 1])])
    for root in (coin, phoenix, bolt):
        rel = "Prefabs/Effects/%s.prefab.json" % root["name"]
        write_json(rel, {"name": root["name"], "roots": [root]})
        catalog_entries.append({"address": root["name"], "path": rel})


# Each kind's shot colour (its poncho's, authoring/art/people.py), 0..1: the tint of its hit burst
# and of its trail. Second models use their first model's.
SHOTS = {
    "DartVireze": (0.94, 0.21, 0.24), "BoomerangVireze": (0.85, 0.54, 0.23), "BombShooter": (1, 0.55, 0.17),
    "IceVireze": (0.6, 0.9, 1), "GlueVireze": (0.7, 0.42, 1), "SniperVireze": (0.91, 0.76, 0.35),
    "MortarVireze": (1, 0.5, 0.1), "WizardVireze": (1, 0.82, 0.12), "DodezIdodid": (1, 0.7, 0.28),
    "KurvoVireze": (0.18, 0.71, 0.79), "Arbelo": (1, 0.82, 0.12), "Sefrine": (1, 0.44, 0.71),
    "Brakkor": (0.75, 0.38, 0.16), "Ilveth": (0.36, 0.83, 0.29), "Nuvessa": (0.36, 0.78, 1),
    "Dromwald": (0.6, 0.64, 0.71),
}


def shot_effects():
    """Every kind's hit burst and trail line (the loadouts' effect and trail behaviours name
    them): the burst is the pop ring with sparks in the kind's colour, the trail a streak one unit
    long that the level stretches from the firing point to the shot."""
    for kind, colour in SHOTS.items():
        hit = "Prefabs/Effects/Shots/%sHit" % kind
        write_json(hit + ".prefab.json", {"name": kind + "Hit", "roots": [effect(kind + "Hit", 0.3, colour, debris=False)]})
        catalog_entries.append({"address": hit, "path": hit + ".prefab.json"})
        trail = "Prefabs/Effects/Shots/%sTrail" % kind
        streak = node("Streak", [renderer("Sprites/Effects/Trail.svg", color=hexc(colour, 0.55))], scale=[1, 24, 1])
        write_json(trail + ".prefab.json", {"name": kind + "Trail", "roots": [node(kind + "Trail", children=[streak])]})
        catalog_entries.append({"address": trail, "path": trail + ".prefab.json"})


def obstacle():
    # The material pictures are drawn by authoring/art/gen_art.py.
    controller = {
        "name": "Obstacle",
        "parameters": [{"name": "Damage", "type": "Int", "default": 0}, {"name": "Hit", "type": "Trigger"}],
        "defaultState": "Intact",
        "states": [
            {"name": "Intact", "clip": {"name": "Intact", "length": 0.1, "wrap": "Loop",
                                        "active": [{"path": "Cracks", "keys": [{"t": 0, "value": False}]}]},
             "transitions": [{"to": "Damaged", "conditions": [{"parameter": "Damage", "mode": "Greater",
                                                               "threshold": 49}]}]},
            {"name": "Damaged", "clip": {"name": "Damaged", "length": 0.1, "wrap": "Loop",
                                         "active": [{"path": "Cracks", "keys": [{"t": 0, "value": True}]}]},
             "transitions": [{"to": "Intact", "conditions": [{"parameter": "Damage", "mode": "Less",
                                                              "threshold": 50}]}]}]}
    write_json("Prefabs/Obstacles/Obstacle.controller.json", controller)
    catalog_entries.append({"address": "Prefabs/Obstacles/Obstacle.controller",
                            "path": "Prefabs/Obstacles/Obstacle.controller.json"})
    root = node("Obstacle", [{"type": "Animator", "controller": "Prefabs/Obstacles/Obstacle.controller"},
                             {"type": "ObstacleDisplay"}],
                [node("Image", [{"type": "SpriteRenderer"}]),
                 node("Cracks", [renderer("Sprites/Overlays/Cracks.svg", color="#3A2008")], active=False,
                      scale=[0.8, 0.8, 1]),
                 overlay("FireEffect", "Fire", scale=[0.9, 0.9, 1])])
    write_json("Prefabs/Obstacles/Obstacle.prefab.json", {"name": "Obstacle", "roots": [root]})
    catalog_entries.append({"address": "Prefabs/Obstacles/Obstacle", "path": "Prefabs/Obstacles/Obstacle.prefab.json"})


def factory():
    root = "DisplayFactory"
    templates = node("Templates", active=False, children=[
        pomble_view(root + "/Templates/Pomble"), doze(), effect("Pop", 0.25, (1, 1, 1))])
    containers = [node(n) for n in ("Obstacles", "Pombles", "Projectiles", "Effects", "Powerups", "Lines")]
    comp = {"type": "DisplayFactory", "popPrefab": root + "/Templates/Pop", "pomblePrefab": root + "/Templates/Pomble",
            "dozePrefab": root + "/Templates/DozeView",
            "obstacleContainer": root + "/Obstacles", "pombleContainer": root + "/Pombles",
            "projectileContainer": root + "/Projectiles", "effectContainer": root + "/Effects",
            "powerupContainer": root + "/Powerups", "lineContainer": root + "/Lines",
            # z: larger is further back
            "backDepth": 10, "behindPombleDepth": 5, "pombleDepth": 0, "middleDepth": -5, "frontDepth": -10}
    write_json("Prefabs/DisplayFactory.prefab.json",
               {"name": "DisplayFactory", "roots": [node(root, [comp], containers + [templates])]})
    catalog_entries.append({"address": "DisplayFactory", "path": "Prefabs/DisplayFactory.prefab.json"})


def main():
    # The atlas, the doze pictures, portraits and icons are drawn by authoring/art/gen_art.py.
    overlays()
    effects()
    shot_effects()
    obstacle()
    factory()
    # Only this script's own entries change; lines left by an earlier run are replaced.
    catalog_merge.merge_entries(os.path.join(ROOT, "catalog.json"), catalog_entries)
    print("wrote %d files and %d catalogue entries" % (len(written), len(catalog_entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
