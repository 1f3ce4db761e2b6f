#!/usr/bin/env python3
"""Writes the root view's scene (data/Scenes/UiMain.scene.json) and one placeholder scene per screen.
Run from the repository root; the output is committed. (The sounds are made at build time by
authoring/sounds/make_sounds.py.)"""
import json, os

import bindings
import dress

DATA = "data"
# The title and the story are written by gen_menu_scenes.py, the hub by gen_hub_scenes.py, the
# play screen by gen_play_scenes.py, the options screen by gen_options_scene.py, the two shops by
# gen_store_scenes.py.
SCREENS = ["Goals", "Events"]


def rect(x=0, y=0, w=0, h=0, full=False):
    if full:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0]}
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [x, y], "size": [w, h]}


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "layer": "UI", "rect": r, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color):
    return {"type": "Image", "color": color}


# Each currency's small icon: every counter and price shows its currency by it, never by a sign.
CURRENCY_ICONS = {
    "VirezeMoney": "Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.svg",
    "Lives": "Sprites/UI/CurrencyIconsSmall/LivesIconSmall.svg",
    "InfiniteLives": "Sprites/UI/CurrencyLarge/InfiniteLivesIconLarge.svg",
    "Rederertones": "Sprites/UI/CurrencyIconsSmall/RederertoneIconSmall.svg",
    "Pombletonium": "Sprites/UI/CurrencyIconsSmall/PombletoniumIconSmall.svg",
}


def currency_icon(currency, x, y, size, name="Icon"):
    return node(name, rect(x, y, size, size), [{"type": "Image", "color": "#FFFFFFFF", "sprite": CURRENCY_ICONS[currency],
                                               "preserveAspect": True, "raycastTarget": False}])


def text(value, size=28, color="#FFFFFFFF"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": 4, "raycastTarget": False}


def button(name, label, x, y, w=220, h=70):
    return node(name, rect(x, y, w, h), [image("#3A86FFFF"), {"type": "RedererBallButton", "style": "Highlight"}],
                [node("Text", rect(full=True), [text(label, 26)])])


def label(name, value, x, y, w=440, h=60, size=28):
    return node(name, rect(x, y, w, h), [text(value, size)])


def keyed(n, key):
    """Gives the fixed caption on `n` (a label, or a button's "Text") its localization key, so it
    shows the active language's text; texts the code fills get none."""
    target = n if any(c["type"] == "Text" for c in n["components"]) else n["children"][0]
    next(c for c in target["components"] if c["type"] == "Text")["localizeKey"] = key
    return n


def panel(name, children, color="#1B1B2FE6", active=False):
    return node(name, rect(full=True), [image(color)], children, active)


def popup(name, title, extra):
    return panel(name, [
        node("CloseBg", rect(full=True), [image("#00000080"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 460, 420), [image("#264653FF")], [
            # The title keeps clear of the close button at the box's top right.
            label("Title", title, 0, 150, w=310, size=32),
            label("Description", "", 0, 40, h=140, size=24),
            button("Close", "X", 190, 170, 60, 60),
        ] + extra),
    ], "#00000000")


def keyed_popup(p, key):
    """Gives a popup's fixed title its key."""
    keyed(p["children"][1]["children"][0], key)
    return p


def conflict_half(name, x):
    # One save of the conflict screen: its figures in rows of caption and amount, the latest-save
    # marker and the button that keeps it. The texts are filled in when a conflict is shown.
    def row(caption, amount, y, caption_text, key):
        return [keyed(label(caption, caption_text, -55, y, 140, 40, 20), key), label(amount, "", 60, y, 120, 40, 20)]
    return node(name, rect(x, 0, 260, 560), [image("#264653FF")], [
        label("Title", "", 0, 240, 240, 50, 26),
        node("LatestSave", rect(0, 190, 200, 40), [image("#FFD166FF")], [label("SaveText", "Latest", 0, 0, 200, 40, 20)]),
        *row("Date", "DateAmount", 120, "Saved", "DataConflict.Saved"),
        *row("PuzzleLevel", "PuzzleLevelAmount", 60, "Level", "DataConflict.Level"),
        label("SceneItemsAmount", "", 0, 0, 220, 40, 20),
        *row("VirezeMoney", "VirezeMoneyAmount", -60, "Coins", "DataConflict.Coins"),
        *row("Rederertones", "RederertonesAmount", -120, "Gems", "DataConflict.Gems"),
        button("OKButton", "Use", 0, -220, 200, 70),
    ])


def ui_main():
    from gen_shop_popups import purchase_panel  # it builds on this module's helpers
    canvas_children = [
        node("ErrorText", rect(0, 400, 520, 120), [text("", 22), {"type": "RedererBallButton", "style": "Highlight"}],
             active=False),
        keyed_popup(popup("OutOfLives", "Out of lives", [keyed(button("WatchButton", "Watch", 0, -120), "WatchAd")]),
                    "OutOfLivesTitle"),
        purchase_panel(),
        # (the container itself stays transparent to taps: it is always active, over every screen)
        node("LoadingLarge", rect(full=True),
             [image("#2B2D42FF"), {"type": "Animator", "controller": "Animations/LoadingCurtain.controller"}],
             [keyed(label("Text", "Loading...", 0, 0, size=40), "Loading")], active=False),
        panel("AdPanel", [keyed(label("Text", "Advertisement", 0, 0), "AdPanel")], "#000000FF"),
        panel("DataConflict", [node("TopInfo", rect(0, 380, 520, 80), [], [label("Title", "Which save do you want to keep?", 0, 0, 520, 80, 30)]),
                               conflict_half("Local", -135), conflict_half("Remote", 135)]),
        node("Audio", rect(0, 0, 0, 0), [{"type": "AudioDataScript", "audioDataList": "Data/Audio/AudioDataList.asset"}]),
        keyed_popup(popup("InternetConnectionPopup", "No internet", [keyed(button("Okay", "Okay", 0, -120), "Okay")]),
                    "NoInternetTitle"),
        popup("SessionIssue", "", [node("OKButton", rect(-110, -120, 200, 70),
                                        [image("#3A86FFFF"), {"type": "RedererBallButton", "style": "Highlight"}],
                                        [label("OKText", "Okay", 0, 0, 200, 70, 26)]),
                                   label("CancelText", "", 110, -120, 200, 70, 26)]),
        keyed_popup(popup("Popup", "Quit the game?", [keyed(button("Cancel", "Cancel", -110, -120, 200, 70), "Cancel"),
                                                      keyed(button("Okay", "Quit", 110, -120, 200, 70), "Quit")]),
                    "QuitGameTitle"),
        node("LoadingDart", rect(0, -380, 80, 80), [image("#FFD166FF")], active=False),
        button("CancelButton", "Cancel", 0, -420),
    ]
    canvas_children[-1]["active"] = False
    for child in canvas_children:
        if child["name"] == "PurchasePanel" and child["components"]:
            child["components"][0]["raycastTarget"] = False
    return {"name": "UiMain", "roots": [node("UiMain", rect(full=True), [], [
        {"name": "UiCam", "transform": {"pos": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 1066.6666, "backgroundColor": "#101020"}]},
        node("UiCanvas", {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [540, 960]},
             [{"type": "Canvas", "renderMode": 0},
              {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5}],
             canvas_children),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ])]}


def screen(name):
    # A finished frame until the screen's own layout arrives: background, header with the name, a
    # back control and an empty content panel.
    header = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 110]}
    return {"name": name, "roots": [node(name, rect(full=True), [image("#264653FF")], [
        node("Header", header, [image("#3D7BE0FF")]),
        label("Name", name, 30, 425, 380, 80, 40),
        node("BackButton", rect(-215, 425, 80, 80), [image("#F2545BFF"), {"type": "RedererBallButton", "style": "Highlight"}],
             [node("Text", rect(full=True), [text("<", 40)])]),
        node("Content", rect(0, -50, 480, 700), [image("#FFFFFF30")])])]}


def write_json(path, doc):
    if path.endswith((".scene.json", ".prefab.json")):
        dress.dress(doc)  # the UI kit's pictures; names and bindings untouched
        bindings.apply(doc, path)  # animator controllers, localizable texts
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write_json(os.path.join(DATA, "Scenes", "UiMain.scene.json"), ui_main())
    for name in SCREENS:
        if name in ("Goals", "Events"):
            continue  # written by gen_event_scenes.py
        write_json(os.path.join(DATA, "Scenes", name + ".scene.json"), screen(name))


if __name__ == "__main__":
    main()
