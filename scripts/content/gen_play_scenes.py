#!/usr/bin/env python3
"""Writes the play screen's scenes: "GamePlay" (the screen's widgets, every name the screen binds)
and the additive "Level" (the level's root with the launch point). Run from the repository root;
the content pass dresses the layouts and keeps every name."""
import json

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
    return node(name, pos, (300, 80), [{"type": "Animator"}], [text("Text", "", size=(300, 80), font=36)], active=False)


def gameplay():
    glow = lambda: node("Glow", size=(150, 80), comps=[image("#FFD16680")], active=False)
    top = node("TopBar", (0, 440), (540, 80), [image("#1D3557FF")], [
        button("BackButton", "II", (-230, 0), (70, 70)),
        node("ScorePanel", (0, 0), (240, 70), [{"type": "Animator"}], [
            text("Score", "0", (0, 12), (240, 40), 30),
            node("Slider", (0, -22), (220, 12), [image("#0B132BFF")], [
                node("Fill", size=(220, 12), comps=[image("#E9C46AFF")])]),
            node("NewHeroIcon", (140, 0), (50, 50), [], [node("Icon", size=(50, 50), comps=[image(WHITE)])]),
            node("HeroIcon", (-140, 0), (50, 50), [], [node("Icon", size=(50, 50), comps=[image(WHITE)])]),
        ]),
        node("AttemptPanel", (210, 0), (90, 70), [{"type": "Animator"}, image("#E76F51FF")], [
            text("AttemptCount", "0", size=(90, 70), font=34)]),
        node("Objectives", (0, -60), (400, 40), [], []),
    ])
    cards = node("VirezeButtons", (-150, -400), (280, 110), [], [
        button("VirezeButton%d" % i, "", (-90 + 90 * i, 0), (80, 100), "#457B9DFF") for i in range(3)])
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
        node("StreakBanner", (0, 360), (300, 50), [image("#F4A261FF")], [text("Text", "", size=(300, 50))],
             active=False),
        node("ObjectivesBanner", (0, 100), (420, 120), [image("#1D3557E0")], active=False),
        node("ObjectivesMetBanner", (0, 100), (420, 120), [image("#2A9D8FE0")], active=False),
        callout("Combo", (0, 200)), callout("Bonus", (0, 150)), callout("ScoreTier", (0, 250)),
        node("ClearBonusRewards", (0, 0), (360, 200), [image("#264653E0")], [
            text("Text", ""), text("VirezeMoneyText", "", (0, -50)), text("PombletoniumText", "", (0, -100))],
             active=False),
        node("PowerUpTitle", (0, 300), (360, 60), [image("#264653E0")], [text("Text", "")], active=False),
        node("BonusTimeTitle", (0, 300), (360, 120), [image("#264653E0")], [
            text("Timer", "", (0, 20)), button("Skip", "Skip", (90, -35), (120, 50)),
            button("GetMoreShots", "+", (-90, -35), (120, 50), active=False)], active=False),
        button("GetMoreShots", "+3", (200, -330), (110, 60), active=False),
        button("PowerupsButton", "P", (230, -400), (70, 70), children=[glow()]),
        node("Powerups", (150, -300), (200, 300), [{"type": "Animator"}], [
            node("Content", size=(200, 300)), button("Item", "", (0, 0), (80, 80)),
            button("PowerupStoreButton", "+", (0, -100), (80, 80))], active=False),
        button("ClearShots", ">>", (-230, -330), (80, 60), children=[glow()], active=False),
        button("ShuffleShots", "~", (200, -260), (80, 60), active=False),
        button("MergeShot", "M", (100, -400), (80, 60), active=False),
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
    root = node("GamePlay", size=(0, 0), comps=[image("#00000000")], children=children, amin=(0, 0), amax=(1, 1))
    return {"name": "GamePlay", "roots": [root]}


def level_scene():
    three_d = {"name": "3D", "layer": "Default", "components": []}
    selected = {"name": "SelectedVireze", "layer": "Default", "transform": {"pos": [0, 800, 0]}, "components": [],
                "children": [three_d]}
    return {"name": "Level", "roots": [{"name": "Level", "layer": "Default", "components": [],
                                        "children": [{"name": "BackgroundContainer", "layer": "Default", "components": []}, selected]}]}


for name, scene in (("GamePlay", gameplay()), ("Level", level_scene())):
    with open("data/Scenes/%s.scene.json" % name, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
