#!/usr/bin/env python3
"""Writes the play screen's scenes: "GamePlay" (the screen's widgets, every name the screen binds)
and the additive "Level" (the level's root with the launch point). Run from the repository root;
the content pass dresses the layouts and keeps every name."""
import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalog_merge  # noqa: E402
import bindings  # noqa: E402
import dress  # noqa: E402
import gen_play_panels  # noqa: E402  the flows' panels, tray and spawn menu

WHITE = "#FFFFFFFF"


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": [0.5, 0.5], "pos": list(pos),
            "size": list(size)}


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, layer="UI", **r):
    n = {"name": name, "layer": layer, "rect": rect(pos, size, **r), "components": comps or []}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(name, value, pos=(0, 0), size=(200, 50), font=28, active=True):
    return node(name, pos, size, [{"type": "Text", "text": value, "fontSize": font, "color": WHITE, "alignment": 4,
                                   "raycastTarget": False}], active=active)


def button(name, label, pos, size=(140, 70), color="#2A9D8FFF", children=None, active=True):
    kids = [text("Text", label, size=size, font=24)] + (children or [])
    return node(name, pos, size, [image(color, True), {"type": "RedererBallButton", "style": "Highlight"}], kids,
                active=active)


def panel(name, children, active=False, color="#000000C0"):
    return node(name, size=(0, 0), comps=[image(color, True)], children=children, active=active,
                amin=(0, 0), amax=(1, 1))


def popup(name, extra=None):
    return panel(name, [
        button("CloseBg", "", (0, 0), (540, 960), "#00000000"),
        node("Window", size=(460, 360), comps=[image("#264653FF")], children=[
            text("Title", "", (0, 130), (420, 60), 32),
            text("Description", "", (0, 30), (420, 120), 22),
            button("Okay", "Okay", (90, -120)),
            button("Cancel", "Cancel", (-90, -120)),
            button("Close", "X", (200, 150), (50, 50)),
        ] + (extra or [])),
    ])


def callout(name, pos):
    # Pops in, holds, and switches itself off; a replay restarts it. The tween scales the callout
    # itself (its target is a path from the scene's root: the callouts lie right under it).
    pop = {"type": "CustomScaleAnimator", "target": "GamePlay/" + name, "duration": 1.6,
           "curve": [[0, 0.6], [0.15, 1.15], [0.3, 1], [1.6, 1]], "loop": False, "disableObjectOnEnd": True,
           "resetOnEnable": True}
    return node(name, pos, (300, 80), [pop], [text("Text", "", size=(300, 80), font=36)], active=False)


def card(n):
    """Shot card n (1 to 5): the face now and the face before the last change, the name, and the
    animators the row drives (selection on the card, merge and on-fire below it)."""
    def face(name, active=True):
        return node(name, size=(76, 96), children=[
            node("Background", size=(76, 96), comps=[image("#457B9DFF")]),
            node("Icon", size=(64, 64), comps=[image(WHITE)])], active=active)
    # The row leaves room under the names for the Arabic script's deep letters above the screen's edge.
    x = -210 + 84 * (n - 1)
    return node("Vireze%d" % n, (x, -394), (80, 100), [{"type": "Animator"}, image("#00000001", True),
                                                       {"type": "RedererBallButton", "style": "Highlight"}], [
        node("MergeObject", size=(80, 100), comps=[{"type": "Animator"}], children=[
            face("CardObjectOld", False), face("CardObject")]),
        node("OnFire", (0, 46), (70, 14), [{"type": "Animator"}, image("#FF8A10FF")]),
        card_name(n)])


# The name line under a card is wider than the card, for the longest names ("Mega-Bumerangwerfer");
# the first card's line starts at the card's outer edge instead of centring, so it stays on the
# screen (mirrored with the row in right-to-left languages).
CARD_NAME_WIDTH = 184


def card_name(n):
    name = text("Name", "", (0, -56), (CARD_NAME_WIDTH, 24), 15)
    if n == 1:
        name["rect"]["pos"][0] = CARD_NAME_WIDTH / 2 - 45
        name["components"][0]["alignment"] = 3  # middle left
    return name


def pip(name, size):
    return node(name, size=(size, size), children=[node("Done", size=(size, size), comps=[image("#E9C46AFF")]),
                                                   node("NotDone", size=(size, size), comps=[image("#8D99AEFF")])])


def progress_strip():
    # Start marker at the top, end marker at the bottom; the pips lie between them.
    return node("LevelProgressIndicator", (250, 60), (24, 420), [{"type": "Animator"}, image("#1D355780")], [
        pip("StartMarker", 18) | {"rect": rect((0, 200), (18, 18))},
        node("Content", (0, 0), (24, 380), [{"type": "VerticalLayoutGroup", "childAlignment": 4}], [
            pip("PipSmall", 8), pip("PipLarge", 14)]),
        pip("EndMarker", 18) | {"rect": rect((0, -200), (18, 18))},
        node("ProgressMarker", (0, 200), (22, 22), [image("#E63946FF")], [
            node("Marker", size=(22, 22), comps=[{"type": "Animator"}])])])


def objective(name, pos, animated):
    comps = [{"type": "Animator"}] if animated else []
    return node(name, pos, (120, 40), comps, [node("Icon", (-30, 0), (32, 32), [image(WHITE)]),
                                               text("Count", "", (20, 0), (70, 36), 24)])


def objectives_banner(name, color):
    return node(name, (0, -200), (420, 90), [image(color)], [
        objective("ObjectiveBanner%d" % i, (-130 + 130 * (i - 1), 0), False) for i in (1, 2, 3)], active=False)


def streak_banner():
    kids = [text("Text", "", size=(300, 50))]
    for k in (1, 2, 3):
        x = -80 + 80 * (k - 1)
        kids += [node("Fire%d" % k, (x, 10), (30, 20), [image("#FF8A10FF")], active=False),
                 node("Icon%d" % k, (x, -10), (20, 20), [image("#FFE840FF")], active=False),
                 node(str(k), (x + 20, -10), (10, 10), [image(WHITE)], active=False)]
    return node("StreakBanner", (0, 360), (300, 50), [image("#F4A261FF")], kids, active=False)


def gameplay():
    glow = lambda: node("Glow", size=(150, 80), comps=[image("#FFD16680")], active=False)
    top = node("TopBar", (0, 440), (540, 80), [image("#1D3557FF")], [
        button("BackButton", "II", (-230, 0), (70, 70)),
        node("ScorePanel", (0, 0), (240, 70), [{"type": "Animator"}], [
            text("Score", "0", (0, 12), (240, 40), 30),
            node("Slider", (0, -22), (220, 12), [image("#0B132BFF")], [
                # A bar filled from the left: the hero meter sets its fill amount.
                node("Fill", size=(220, 12), comps=[dict(image("#E9C46AFF"), imageType=3, fillMethod=0, fillOrigin=0,
                                                         fillAmount=0)])]),
            node("NewHeroIcon", (140, 0), (50, 50), [], [node("Icon", size=(50, 50), comps=[image(WHITE)])]),
            node("HeroIcon", (-140, 0), (50, 50), [], [node("Icon", size=(50, 50), comps=[image(WHITE)])]),
        ]),
        node("AttemptPanel", (210, 0), (90, 70), [{"type": "Animator"}, image("#E76F51FF")], [
            text("AttemptCount", "0", size=(90, 70), font=34)]),
        node("Objectives", (0, -60), (400, 40), [], [
            objective("Objective%d" % i, (-130 + 130 * (i - 1), 0), True) for i in (1, 2, 3)]),
    ])
    cards = node("VirezeButtons", (0, 0), (0, 0), [], [card(n) for n in range(1, 6)])
    start = node("StartingPoint", (0, 300), (10, 10), [], [
        node("Arrow", comps=[], children=[node("DotPrefab", size=(12, 12), comps=[image(WHITE)], active=False)]),
        node("Target", size=(60, 60), comps=[image("#E63946FF")], active=False),
    ])
    children = [
        # The board's raycast target: a drag that starts here aims, a release here fires.
        node("PlayArea", (0, 20), (540, 760), [image("#00000001", True)], layer="PlayArea"),
        node("DangerZone", (0, -330), (540, 40), [image("#E76F5180"), {"type": "Animator"}], active=False),
        node("CriticalDangerZone", (0, -350), (540, 40), [image("#E6394680"), {"type": "Animator"}], active=False),
        top, cards, start,
        streak_banner(),
        objectives_banner("ObjectivesBanner", "#1D3557E0"),
        objectives_banner("ObjectivesMetBanner", "#2A9D8FE0"),
        progress_strip(),
        callout("Combo", (0, 200)), callout("Bonus", (0, 150)), callout("ScoreTier", (0, 250)),
        node("ClearBonusRewards", (0, 0), (360, 200), [image("#264653E0")], [
            text("Text", ""), text("VirezeMoneyText", "", (0, -50)), text("PombletoniumText", "", (0, -100))],
             active=False),
        node("PowerUpTitle", (0, 300), (360, 60), [image("#264653E0")], [text("Text", "")], active=False),
        node("BonusTimeTitle", (0, 300), (360, 120), [image("#264653E0")], [
            text("Timer", "", (0, 20)), gen_play_panels.keyed(button("Skip", "Skip", (90, -35), (120, 50)), "Skip"),
            button("GetMoreShots", "+", (-90, -35), (120, 50), active=False)], active=False),
        button("GetMoreShots", "+3", (200, -330), (110, 60), active=False),
        button("PowerupsButton", "P", (230, -400), (70, 70), children=[glow()]),
        button("ClearShots", ">>", (-230, -330), (80, 60), children=[glow()], active=False),
        button("ShuffleShots", "~", (200, -260), (80, 60), active=False),
        button("MergeShot", "M", (100, -330), (80, 60), active=False),
        # The open tray lies over the shuffle and merge buttons: it comes after them so that a tap on
        # its items reaches the items, not the buttons below.
        node("Powerups", (150, -300), (200, 300), [{"type": "Animator"}], [
            node("Content", size=(200, 300)), button("Item", "", (0, 0), (80, 80)),
            button("PowerupStoreButton", "+", (0, -100), (80, 80))], active=False),
        button("DebugskipYub", "", (0, 0), (1, 1), active=False),
        node("Tutorial", size=(540, 200), comps=[{"type": "Animator"}], children=[
            text("Text", "", size=(480, 160)), button("Interact", "", (0, 0), (540, 960), "#00000000", active=False)],
             active=False),
        node("DEBUG", (0, 380), (540, 60), [], [
            node("SpawnScreen", size=(540, 400), active=False),
            button("NextVireze", ">", (120, 0), (60, 50)), button("PrevVireze", "<", (60, 0), (60, 50)),
            button("NextVirezeSet", ">>", (180, 0), (60, 50)), button("SpawnRederer", "R", (-60, 0), (60, 50)),
            button("SpawnObstacles", "O", (-120, 0), (60, 50))], active=False),
        button("WinLevel", "W", (-240, 380), (50, 40), active=False),
        button("LeakPomble", "L", (-190, 380), (50, 40), active=False),
        button("OutOfShots", "S", (-140, 380), (50, 40), active=False),
        panel("Pause", [
            text("LevelCount", "", (0, 200), (400, 60), 34),
            button("Continue", "Continue", (0, 60), (240, 70)), button("Retry", "Retry", (0, -30), (240, 70)),
            button("Home", "Home", (0, -120), (240, 70)), button("Cancel", "X", (200, 300), (60, 60)),
            button("CloseBg", "", (0, 0), (1, 1), "#00000000"),
            node("SoundGroup", (0, -220), (300, 60))]),
        panel("GameWon", [text("Title", "Level complete", (0, 200), (400, 60), 36)]),
        panel("GameLost", [text("Title", "Out of shots", (0, 200), (400, 60), 36)]),
        panel("ContinuePopup", []), panel("OnFirePopup", []), panel("MiniStore", []), panel("PowerupStore", []),
        popup("Popup"), popup("LivesPopup"), popup("ShuffleShotsPopup"),
    ]
    children = gen_play_panels.merge(children)
    children = gen_play_panels.merge(children)  # the flows' panels, popups, tray and spawn menu
    root = node("GamePlay", size=(0, 0), comps=[image("#00000000")], children=children, amin=(0, 0), amax=(1, 1))
    return {"name": "GamePlay", "roots": [root]}


def level_scene():
    three_d = {"name": "3D", "layer": "Default", "components": []}
    selected = {"name": "SelectedVireze", "layer": "Default", "transform": {"pos": [0, 800, 0]}, "components": [],
                "children": [three_d]}
    return {"name": "Level", "roots": [{"name": "Level", "layer": "Default", "components": [],
                                        "children": [{"name": "BackgroundContainer", "layer": "Default", "components": []}, selected]}]}


# --- the shooter's figure: one vine, one character template per kind, one weapon per kind ---
# Level units: the figure is about 100 across, hanging from a vine that reaches above the board.
VINE_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="256" viewBox="0 0 16 256">'
            '<rect x="5" y="0" width="6" height="256" fill="%s"/><path d="M8 60 C0 64 0 74 8 72 M8 150 C16 154 16 164 8 162" '
            'stroke="%s" stroke-width="4" fill="none"/></svg>')
# The weapon picture each figure holds (a second model holds its first model's).
WEAPON_STYLE = {"GlueGunner": "GlueVireze", "GlueGunnerV2": "GlueVireze"}
WEAPON_STYLE.update({n + "V2": n for n in ("DartVireze", "BoomerangVireze", "BombShooter", "IceVireze", "SniperVireze",
                                           "MortarVireze", "WizardVireze", "DodezIdodid", "KurvoVireze")})


def write(rel, text):
    os.makedirs(os.path.dirname(os.path.join("data", rel)), exist_ok=True)
    with open(os.path.join("data", rel), "w") as f:
        f.write(text)


def sprite(rel, svg, ppu):
    write(rel, svg + "\n")
    write(rel + ".sprite.json", json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": ppu}) + "\n")


def obj(name, components=None, children=None, pos=None, scale=None):
    n = {"name": name, "layer": "Default", "components": components or []}
    if pos or scale:
        n["transform"] = {}
        if pos:
            n["transform"]["pos"] = pos
        if scale:
            n["transform"]["scale"] = scale
    if children:
        n["children"] = children
    return n


def renderer(rel, color=None):
    r = {"type": "SpriteRenderer", "sprite": rel}
    if color:
        r["color"] = color
    return r


def prefab(rel, root):
    write(rel, json.dumps(bindings.apply({"name": root["name"], "roots": [root]}, rel), indent=1) + "\n")


def figures():
    """The vine, the beach vine, the characters and weapons the loadouts name, and the icon the
    objectives show for "all targets"; returns their catalogue entries."""
    entries = []
    # The pictures (figures, faces, weapons, vines, portraits, card background, icons) are drawn
    # by authoring/art/gen_art.py; this places them.
    sprite("Sprites/Virezes/Figure/JungleVine.svg", VINE_SVG % ("#2E7D32", "#4CAF50"), 0.85)
    sprite("Sprites/Virezes/Figure/BeachVine.svg", VINE_SVG % ("#A1887F", "#D7CCC8"), 0.85)
    entries.append({"address": "Sprites/UI/AllRedererIcon.png", "path": "Sprites/UI/AllRedererIcon.svg"})

    # The cards name portraits by kind; the drawn portraits are catalogued by model version.
    entries.append({"address": "Sprites/Portraits/Background.svg", "path": "Sprites/Virezes/Portraits/Background.svg"})
    drawn = set(os.listdir("data/Sprites/Virezes/Portraits"))
    for asset in sorted(os.listdir("data/Data/Virezes")):
        if asset.endswith(".asset"):
            with open(os.path.join("data/Data/Virezes", asset)) as f:
                address = json.load(f).get("portraitAsset") or ""
            kind = address.rsplit("/", 1)[-1][:-len(".svg")] if address.endswith(".svg") else ""
            base, version = (kind[:-2], "V2") if kind.endswith("V2") else (kind, "V1")
            base = base.replace("GlueGunner", "GlueVireze")
            for name in (base + "_" + version + ".svg", base + ".svg"):
                if name in drawn:
                    # The file is catalogued already under its own address: this entry needs its own id.
                    guid = hashlib.md5(address.encode()).hexdigest()
                    entries.append({"address": address, "path": "Sprites/Virezes/Portraits/" + name, "guid": guid})
                    break

    # The vine hangs from above the launch point; the character hangs at its lower end.
    vine = obj("Vine", [{"type": "Animator"}], [
        obj("VineContainer", children=[obj("JungleVine", [{"type": "Animator"},
                                                          renderer("Sprites/Virezes/Figure/JungleVine.svg")],
                                           pos=[0, 150, 1])]),
        obj("VirezeContainer", pos=[0, -10, -1])])
    prefab("Prefabs/Virezes/Vine.prefab.json", vine)
    entries.append({"address": "Prefabs/Virezes/Vine", "path": "Prefabs/Virezes/Vine.prefab.json"})
    prefab("Prefabs/Virezes/BeachVine.prefab.json",
           obj("BeachVine", [renderer("Sprites/Virezes/Figure/BeachVine.svg")], pos=[0, 150, 1]))
    entries.append({"address": "BeachVine", "path": "Prefabs/Virezes/BeachVine.prefab.json"})

    for asset in sorted(os.listdir("data/Data/Virezes")):
        if not asset.endswith(".asset"):
            continue
        with open(os.path.join("data/Data/Virezes", asset)) as f:
            loadout = json.load(f)
        for key in ("virezeAsset", "weaponAsset"):
            address = loadout.get(key) or ""
            if not address.startswith("Prefabs/"):
                continue
            name = address.rsplit("/", 1)[1]
            rel = address + ".prefab.json"
            if key == "virezeAsset":
                root = obj(name, children=[obj(name + "Body", [{"type": "Animator"},
                                                               renderer("Sprites/Virezes/Figure/%sBody.svg" % name)],
                                               pos=[0, -40, 0], children=[
                    obj(name + "Face", [{"type": "Animator"}, renderer("Sprites/Virezes/Figure/%sFace.svg" % name)],
                        pos=[0, 22, -0.1]),
                    obj(loadout.get("weaponParentName") or "Hand", pos=[40, -10, -0.2])])])
            else:
                root = obj(name, [renderer("Sprites/Virezes/Figure/%sWeapon.svg" % WEAPON_STYLE.get(name, name))])
            prefab(rel, root)
            entries.append({"address": address, "path": rel})

    # What the characters fire: a body drawn per kind (second models fire their first model's).
    for asset in sorted(os.listdir("data/Data/Projectiles")):
        if not asset.endswith(".asset"):
            continue
        with open(os.path.join("data/Data/Projectiles", asset)) as f:
            address = json.load(f).get("asset") or ""
        if not address.startswith("Prefabs/Projectiles/"):
            continue
        name = address.rsplit("/", 1)[1]
        style = {"KurvoSpark": "KurvoVireze"}.get(name, WEAPON_STYLE.get(name, name))
        prefab(address + ".prefab.json",
               obj(name, children=[obj(name + "Body", [renderer("Sprites/Projectiles/%s.svg" % style)])]))
        entries.append({"address": address, "path": address + ".prefab.json"})

    # What the powerups launch, drawn with the nearest character's shot.
    powerup_looks = {"Tack": "DartVireze", "SpikeBall": "Brakkor", "PhoenixFeather": "DodezIdodid",
                     "MortarShell": "MortarVireze", "MortarBlast": "BombShooter", "MaelstromShard": "Nuvessa",
                     "LineBeam": "KurvoVireze", "BombBurst": "BombFragment", "ArcaneBolt": "WizardVireze",
                     "BallisticMissile": "SniperVireze", "AntiPombleBlast": "Ilveth", "AceFlyer": "Arbelo",
                     "AceBomb": "BombShooter"}
    for name, style in sorted(powerup_looks.items()):
        address = "Prefabs/PowerUps/" + name
        prefab(address + ".prefab.json",
               obj(name, children=[obj(name + "Body", [renderer("Sprites/Projectiles/%s.svg" % style)])]))
        entries.append({"address": address, "path": address + ".prefab.json"})
    return entries


for name, scene in (("GamePlay", gameplay()), ("Level", level_scene())):
    with open("data/Scenes/%s.scene.json" % name, "w") as f:
        json.dump(bindings.apply(dress.dress(scene)), f, indent=1)
        f.write("\n")
catalog_merge.merge_entries(os.path.join("data", "catalog.json"), figures())


def write_doc(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith((".scene.json", ".prefab.json")):
        bindings.apply(doc, path)  # animator controllers, localizable texts
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# The tutorial overlay's controller, the guide characters and their controller.
catalog_merge.merge_entries(os.path.join("data", "catalog.json"), gen_play_panels.write_tutorial_content("data", write_doc))
