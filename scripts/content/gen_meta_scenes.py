#!/usr/bin/env python3
"""Writes the scene selection screen and the encyclopedia: their scenes
(data/Scenes/ThemeSelect.scene.json, Dedoreziziza.scene.json) with every child the screens bind,
the scene card's animator controller, the encyclopedia's entry assets (data/Data/Dedoreziziza/
<tab>/<name>.asset, label "dedoreziziza"), the three picture frames, the blurred background of
every scene (addressed "UiBackgroundBlurImages/<scene>.png") and the screens' texts in English,
German and Arabic (merged into data/Loc/English.csv and authoring/loc/*.json; run
authoring/loc/make_tables.py afterwards). Only this script's own catalogue lines and texts change.
Run from the repository root; a second run changes nothing."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "authoring", "art"))

import catalog_merge  # noqa: E402
import meta_entries as E  # noqa: E402
from gen_hub_scenes import THEMES, scene_rewards, top_hud  # noqa: E402
from gen_tutorial_scenes import tutorial_overlay  # noqa: E402
from gen_ui_content import DATA, image, node, rect, text, write_json  # noqa: E402
from svgkit import Svg, ellipse, rect as svg_rect  # noqa: E402

CARD_CONTROLLER = "Prefabs/ThemeSelect/ThemeCard.controller.json"
TABS = [("Virezes", 0), ("MegaVirezes", 1), ("Heroes", 2), ("Rederer", 3), ("Powerups", 4)]
TAB_FOLDER = {0: "Virezes", 1: "MegaVirezes", 2: "Heroes", 3: "Rederer", 4: "Powerups"}
FRAMES = {"TowerContainerBlue.png": ("#3A86FF", "#1D4E9E"), "TowerContainerPurple.png": ("#9B5DE5", "#4B1F7A"),
          "TowerContainerYellow.png": ("#FFD166", "#B7791F")}
# Per scene: sky, ground, two accents; the blurred picture is soft shapes in these.
SCENE_COLOURS = {
    "VirezeTownHall": ("#8FD8FF", "#5AA84A", "#E8D3A8", "#F4A261"),
    "ParkPath": ("#A8E6FF", "#4C9A3F", "#C9B37E", "#2A9D8F"),
    "VillageMarket": ("#FFD6A5", "#8AB661", "#E76F51", "#F4A261"),
    "BananaFarm": ("#BDE0FE", "#6A994E", "#FFE066", "#A7C957"),
    "OnTheBeach": ("#90E0EF", "#F6E7B4", "#00B4D8", "#FFB703"),
    "SurfsUp": ("#48CAE4", "#F1DCA7", "#0077B6", "#FFFFFF"),
    "Shipwrecked": ("#A2D2FF", "#E9D8A6", "#8D6E63", "#005F73"),
    "Vuvarovavo": ("#CDB4DB", "#E0C097", "#6A4C93", "#FFAFCC"),
}


def keyed(value, key, size=26, color="#FFFFFFFF"):
    t = text(value, size, color)
    t["localizeKey"] = key
    return t


def keyed_label(name, value, key, x, y, w, h, size=26):
    return node(name, rect(x, y, w, h), [keyed(value, key, size)])


def plain_label(name, value, x, y, w, h, size=24, color="#FFFFFFFF"):
    return node(name, rect(x, y, w, h), [text(value, size, color)])


def button(name, value, key, x, y, w, h, colour="#3A86FFFF", children=(), size=24):
    label = [node("Text", rect(full=True), [keyed(value, key, size) if key else text(value, size)])] if value else []
    return node(name, rect(x, y, w, h), [image(colour), {"type": "RedererBallButton", "style": "Highlight"}],
                label + list(children))


def pip(name="Pip", x=40, y=30):
    return node(name, rect(x, y, 24, 24), [{"type": "Image", "color": "#E63946FF", "sprite": "Sprites/UI/Pip.svg"}],
                active=False)


def button_row():
    # The shared navigation row; every menu screen carries all five buttons.
    names = [("WikiButton", "Book", "MenuWiki"), ("ThemesButton", "Scenes", "MenuThemes"),
             ("HomeButton", "Home", "MenuHome"), ("SceneStoreButton", "Decor", "MenuSceneStore"),
             ("StoreButton", "Shop", "MenuStore")]
    row = []
    for i, (name, value, key) in enumerate(names):
        children = [] if name == "HomeButton" else [pip()]
        row.append(button(name, value, key, -216 + 108 * i, 0, 100, 70, children=children, size=20))
    return node("MainMenuButtons", rect(0, -430, 540, 80), [], row)


def panel_bg(colour):
    # The blurred picture of the active scene goes into "Image"; the colour shows until it loads.
    return node("PanelBg", rect(full=True), [{"type": "Image", "color": colour, "raycastTarget": False}], [
        node("Image", rect(full=True), [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False,
                                         "sprite": "UiBackgroundBlurImages/VirezeTownHall.png"}]),
        node("Shade", rect(full=True), [{"type": "Image", "color": "#1B1B2F66", "raycastTarget": False,
                                         "sprite": "Sprites/UI/Fill.svg"}]),
    ])


def debug_button(name, x):
    return button(name, name, None, x, 380, 120, 40, colour="#6C757DFF", size=16)


# ---- scene selection ---------------------------------------------------------------------------

def card_controller():
    def c(name, lock, pulse=False):
        keys = [[0, 1], [0.4, 1.12], [0.8, 1]] if pulse else [[0, 1]]
        curves = [{"path": "LockIcon", "property": "alpha", "keys": [[0, lock]]},
                  {"path": "LockIcon", "property": "localScale.x", "keys": keys},
                  {"path": "LockIcon", "property": "localScale.y", "keys": keys}]
        return {"name": name, "length": 0.8 if pulse else 0.1, "wrap": "Loop" if pulse else "Once", "curves": curves}

    def t(to, *conds):
        return {"to": to, "conditions": [{"mode": m, "parameter": p} for m, p in conds]}

    # Locked: the lock; unlockable: the lock beating; unlocked: no lock. "Unlock" opens, "Lock"
    # closes an unlockable card again, "Locked" says which. The card's code shows its buttons.
    return {"name": "ThemeCard",
            "parameters": [{"name": "Locked", "type": "Bool", "default": True},
                           {"name": "Unlock", "type": "Trigger"}, {"name": "Lock", "type": "Trigger"}],
            "defaultState": "Locked",
            "states": [
                {"name": "Locked", "clip": c("Locked", 1),
                 "transitions": [t("Unlockable", ("If", "Unlock"), ("If", "Locked")), t("Unlocked", ("IfNot", "Locked"))]},
                {"name": "Unlockable", "clip": c("Unlockable", 1, pulse=True),
                 "transitions": [t("Locked", ("If", "Lock")), t("Unlocked", ("IfNot", "Locked"))]},
                {"name": "Unlocked", "clip": c("Unlocked", 0),
                 "transitions": [t("Locked", ("If", "Locked"))]},
            ]}


def card(scene, index, y):
    return node(scene, {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, y],
                        "size": [500, 150]},
                [image("#264653F0"), {"type": "Animator", "controller": CARD_CONTROLLER}], [
        node("Picture", rect(-165, 0, 150, 130), [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False,
                                                   "sprite": "UiBackgroundBlurImages/%s.png" % scene}]),
        node("LockIcon", rect(-165, 0, 60, 60), [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False,
                                                  "sprite": "Sprites/UI/Lock.svg"}]),
        node("Text", rect(75, 45, 310, 44), [keyed(scene, scene, 26)]),
        node("Fillbar", rect(75, -2, 300, 30), [image("#00000080")], [
            node("Fill", rect(full=True), [{"type": "Image", "color": "#2A9D8FFF", "imageType": 3, "fillMethod": 0,
                                             "fillAmount": 0, "raycastTarget": False}]),
            plain_label("Count", "0/0", 0, 0, 300, 30, 20),
        ], active=False),
        node("Timer", rect(75, -2, 300, 30), [], [
            node("Clock", rect(-130, 0, 28, 28), [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/UI/Clock.svg"}]),
            plain_label("TimerText", "00:00:00", 10, 0, 240, 30, 22),
        ], active=False),
        node("Collect", rect(75, -2, 300, 30), [image("#FFD166FF")], [
            keyed_label("Text", "Collect!", "ThemeSelect.Collect", 0, 0, 300, 30, 20)], active=False),
        button("UnlockButton", "Unlock", "ThemeSelect.Unlock", 110, -48, 190, 48, colour="#F4A261FF"),
        button("GoButton", "Go", "ThemeSelect.Go", 110, -48, 190, 48, colour="#2A9D8FFF"),
    ])


def theme_select():
    content_children, y = [], -10
    for theme, scenes in THEMES.items():
        content_children.append(node(theme + "Banner", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                                        "pos": [0, y], "size": [360, 54]},
                                     [image("#E76F51FF")], [keyed_label("Text", theme, theme, 0, 4, 340, 44, 28)]))
        y -= 64
        for i, scene in enumerate(scenes):
            content_children.append(card(scene, i, y))
            y -= 160
    height = -y + 10
    scroll = node("ScrollView", rect(0, -15, 520, 690),
                  [{"type": "ScrollRect", "content": "ThemeSelect/ScrollView/Viewport/Content",
                    "viewport": "ThemeSelect/ScrollView/Viewport", "horizontal": False, "vertical": True,
                    "movementType": 1}], [
        node("Viewport", rect(full=True), [{"type": "RaycastTarget"}, {"type": "RectMask2D"}], [
            node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0],
                             "size": [0, height]}, [], content_children)])])
    root = node("ThemeSelect", rect(full=True), [image("#264653FF")], [
        panel_bg("#264653FF"),
        keyed_label("Title", "Scenes", "ThemeSelect.Title", 0, 370, 400, 60, 40),
        scroll,
        button_row(),
        top_hud(),
        debug_button("UnlockAll", -170), debug_button("LockAll", 0), debug_button("CompleteJungle", 170),
        tutorial_overlay("ThemeSelect"),
    ])
    return {"name": "ThemeSelect", "roots": [root]}


# ---- encyclopedia ------------------------------------------------------------------------------

def picture(name, x, y, size, frame, locked=False, lock_text=False):
    children = [node("Icon", rect(0, 0, size - 16, size - 16),
                     [{"type": "Image", "color": "#40404CFF" if locked else "#FFFFFFFF", "raycastTarget": False,
                       "preserveAspect": True, "sprite": "Sprites/UI/IconSlot.svg"}])]
    if lock_text:
        # Inside the frame, over the dark locked picture, so the frame's border never crosses it.
        children.append(plain_label("LevelLock", "", 0, -size / 2 + 24, size - 12, 24, 18))
    return node(name, rect(x, y, size, size), [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False,
                                                "sprite": frame}], children, active=False)


def entry_template():
    frame = "TowerContainerBlue.png"
    return node("DedorezizizaItem", rect(0, 0, 245, 130),
                [image("#00000000"), {"type": "RedererBallButton", "style": "Highlight"},
                 {"type": "LayoutElement", "preferredWidth": 245, "preferredHeight": 130}], [
        node("Bg", rect(full=True), [image("#2A9D8FFF")]),
        node("LockedBg", rect(full=True), [{"type": "Image", "color": "#3D405BFF", "sprite": "Sprites/UI/Panel.svg",
                                            "imageType": 1}], active=False),
        node("ReadyFlair", rect(0, 0, 245, 130), [{"type": "Image", "color": "#FFD16655", "raycastTarget": False,
                                                   "sprite": "Sprites/UI/Panel.svg", "imageType": 1}], active=False),
        picture("VirezeImage", -72, 0, 96, frame),
        picture("VirezeImageLocked", -72, 0, 96, frame, locked=True, lock_text=True),
        picture("PombleImage", -72, 0, 96, "Sprites/UI/IconSlot.svg"),
        picture("PombleImageLocked", -72, 0, 96, "Sprites/UI/IconSlot.svg", locked=True, lock_text=True),
        picture("PowerUpImage", -72, 0, 96, "Sprites/UI/IconSlot.svg"),
        picture("PowerUpImageLocked", -72, 0, 96, "Sprites/UI/IconSlot.svg", locked=True, lock_text=True),
        # The name keeps left of the pip in the card's top right corner, so a long name shrinks
        # instead of running under it.
        plain_label("Title", "", 35, 28, 114, 56, 20),
        plain_label("Description", "", 48, -30, 140, 56, 16),
        node("CollectSpeechBubble", rect(108, 50, 32, 32), [{"type": "Image", "color": "#FFFFFFFF",
                                                             "sprite": "Sprites/UI/Pip.svg"}],
             [plain_label("Text", "!", 0, 0, 32, 32, 20)], active=False),
    ], active=False)


def reference_template(name):
    return node(name, rect(0, 0, 64, 64), [{"type": "LayoutElement", "preferredWidth": 64, "preferredHeight": 64}], [
        picture("PombleImage", 0, 0, 64, "Sprites/UI/IconSlot.svg"),
        picture("VirezeImage", 0, 0, 64, "TowerContainerBlue.png"),
        picture("PowerUpImage", 0, 0, 64, "Sprites/UI/IconSlot.svg"),
    ], active=False)


def reference_group(name, template, y):
    return node(name, rect(0, y, 420, 70), [{"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": 4,
                                             "childControlWidth": False, "childControlHeight": False,
                                             "childForceExpandWidth": False, "childForceExpandHeight": False}],
                [reference_template(template)])


def close_parts():
    return [node("CloseBg", rect(full=True), [image("#000000A0"), {"type": "RedererBallButton", "style": "Highlight"}])]


def info_popup():
    box = node("Box", rect(0, 0, 490, 760), [image("#264653FF")], [
        plain_label("Title", "", 0, 330, 400, 56, 32),
        picture("VirezeImage", 0, 215, 150, "TowerContainerBlue.png"),
        picture("PombleImage", 0, 215, 150, "Sprites/UI/IconSlot.svg"),
        picture("PowerUpImage", 0, 215, 150, "Sprites/UI/IconSlot.svg"),
        node("SpeechBubble", rect(0, 100, 440, 64), [image("#FFFFFFEE")], [
            node("Text", rect(full=True), [text("", 20, "#1B1B2FFF")])]),
        plain_label("Description", "", 0, 10, 440, 100, 20),
        node("PopCount", rect(0, -65, 300, 40), [], [
            keyed_label("Caption", "Popped", "Dedoreziziza.PopCount", -70, 0, 150, 40, 22),
            plain_label("Count", "0", 80, 0, 140, 40, 24)]),
        plain_label("StrengthTitle", "", 0, -115, 420, 36, 22),
        reference_group("StrengthsGroup", "StrengthPrefab", -165),
        plain_label("WeaknessTitle", "", 0, -225, 420, 36, 22),
        reference_group("WeaknessGroup", "WeaknessPrefab", -275),
        button("CloseButton", "X", None, 215, 350, 56, 56, colour="#F2545BFF"),
    ])
    return node("DedorezizizaPopup", rect(full=True), [], close_parts() + [box], active=False)


def layers_popup():
    row = [node("Layer%d" % i, rect(-160 + 80 * i, 40, 72, 72),
                [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/Pombles/%s.svg" % kind,
                  "raycastTarget": False}])
           for i, kind in enumerate(["Pink", "Yellow", "Green", "Blue", "Red"])]
    box = node("Box", rect(0, 0, 480, 460), [image("#264653FF")], [
        keyed_label("Title", "Layers", "Dedoreziziza.Layers.Title", 0, 180, 400, 56, 32),
        *row,
        node("Description", rect(0, -90, 430, 150), [keyed("", "Dedoreziziza.LayersText", 20)]),
        button("CloseButton", "X", None, 210, 200, 56, 56, colour="#F2545BFF"),
    ])
    return node("PombleLayersPopup", rect(full=True), [], close_parts() + [box], active=False)


def dedoreziziza():
    tab_keys = {"Virezes": "Dedoreziziza.TabVirezes", "MegaVirezes": "Dedoreziziza.TabMegas",
                "Heroes": "Dedoreziziza.TabHeroes", "Rederer": "Dedoreziziza.TabPombles",
                "PowerUps": "Dedoreziziza.TabPowerups"}
    tabs = [button(name, name, key, -208 + 104 * i, 0, 100, 56, colour="#3D7BE0FF", size=18,
                   children=[pip("CollectSpeechBubble", 40, 22)])
            for i, (name, key) in enumerate(tab_keys.items())]
    items = node("Items", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 0]},
                 [{"type": "GridLayoutGroup", "cellSize": [245, 130], "spacing": [10, 10], "constraint": 1,
                   "constraintCount": 2, "padding": [10, 10, 10, 10]},
                  {"type": "ContentSizeFitter", "verticalFit": 2}], [entry_template()])
    scroll = node("ScrollView", rect(0, -50, 520, 640),
                  [{"type": "ScrollRect", "content": "Dedoreziziza/ScrollView/Viewport/Items",
                    "viewport": "Dedoreziziza/ScrollView/Viewport", "horizontal": False, "vertical": True,
                    "movementType": 1}],
                  [node("Viewport", rect(full=True), [{"type": "RaycastTarget"}, {"type": "RectMask2D"}], [items])])
    root = node("Dedoreziziza", rect(full=True), [image("#264653FF")], [
        panel_bg("#264653FF"),
        plain_label("SubTitle", "", 0, 372, 420, 56, 36),
        node("Tabs", rect(0, 318, 540, 60), [], tabs),
        scroll,
        button_row(),
        top_hud(),
        debug_button("UnlockAll", -90), debug_button("LockAll", 90),
        info_popup(),
        layers_popup(),
        scene_rewards(),
        tutorial_overlay("Dedoreziziza"),
    ])
    return {"name": "Dedoreziziza", "roots": [root]}


# ---- entries, pictures, texts ------------------------------------------------------------------

def entries():
    """(asset path, document, texts) per entry; texts: key -> (en, de, ar)."""
    with open(os.path.join(HERE, "..", "..", "authoring", "loc", "German.json"), encoding="utf-8") as f:
        german = json.load(f)
    with open(os.path.join(HERE, "..", "..", "authoring", "loc", "Arabic.json"), encoding="utf-8") as f:
        arabic = json.load(f)
    english = read_english()
    out = []

    def shared(key):
        return (english[key], german[key], arabic[key])

    def add(tab, index, eid, icon, obstacle, strengths, weaknesses, texts):
        doc = {"$type": "DedorezizizaEntryData", "id": eid, "order": index * 5, "type": tab, "icon": icon,
               "isObstacle": obstacle, "strengths": strengths, "weaknesses": weaknesses}
        out.append(("Data/Dedoreziziza/%s/%s.asset" % (TAB_FOLDER[tab], eid), doc,
                    {"Dedoreziziza.%s.%s" % (eid, k): v for k, v in texts.items()}))

    for tab, rows, version in ((0, E.VIREZES, "V1"), (1, E.VIREZES, "V2")):
        for i, (eid, portrait, name_key, short, fluff, desc, strengths, weaknesses) in enumerate(rows):
            mega = tab == 1
            key = name_key.replace("_name", "v2_name") if mega else name_key
            texts = {"Title": shared(key), "ShortDescription": short, "Fluff": fluff, "Description": desc}
            if mega:
                texts["ShortDescription"] = ("Mega " + short[0].lower(), "Mega: " + short[1], short[2] + " ضخمة")
                texts["Description"] = ("The upgraded form, stronger and faster. " + desc[0],
                                        "Die verbesserte Form, stärker und schneller. " + desc[1],
                                        "الشكل المطور، أقوى وأسرع. " + desc[2])
            add(tab, i, ("Mega" + eid) if mega else eid, "Sprites/Virezes/Portraits/%s_%s.svg" % (portrait, version),
                False, strengths, weaknesses, texts)
    for i, (eid, portrait, name_key, short, fluff, desc, strengths, weaknesses) in enumerate(E.HEROES):
        add(2, i, eid, "Sprites/Virezes/Portraits/%s.svg" % portrait, False, strengths, weaknesses,
            {"Title": shared(name_key), "ShortDescription": short, "Fluff": fluff, "Description": desc})
    for i, (eid, icon, title, short, desc, obstacle, strengths, weaknesses) in enumerate(E.REDERER):
        add(3, i, eid, icon, obstacle, strengths, weaknesses, {"Title": title, "ShortDescription": short,
                                                               "Description": desc})
    for i, (eid, icon, short) in enumerate(E.POWERUPS):
        add(4, i, eid, icon, False, [], [], {"Title": shared(eid), "ShortDescription": short})
    return out


def read_english():
    sys.path.insert(0, os.path.join(HERE, "..", "..", "authoring", "loc"))
    import make_tables
    with open(os.path.join(DATA, "Loc", "English.csv"), encoding="utf-8") as f:
        return make_tables.read_csv_table(f.read())


def frame(top, bottom):
    s = Svg(128, 128)
    g = s.linear([(0, top), (1, bottom)])
    s.add(svg_rect(4, 4, 120, 120, rx=22, fill=g, stroke="#FFFFFF", sw=5))
    s.add(svg_rect(14, 14, 100, 100, rx=16, fill="#FFFFFF", opacity=0.18))
    return s.text()


def blurred(sky, ground, accent1, accent2):
    # Large soft shapes with no edges worth reading: the scene as seen through frosted glass.
    s = Svg(135, 240)
    g = s.linear([(0, sky), (0.45, sky), (0.62, ground), (1, ground)])
    s.add(svg_rect(0, 0, 135, 240, fill=g))
    for cx, cy, rx, ry, colour, op in ((30, 130, 70, 40, ground, 0.6), (110, 120, 60, 35, ground, 0.5),
                                       (68, 150, 55, 45, accent1, 0.45), (25, 190, 40, 30, accent2, 0.35),
                                       (115, 200, 45, 30, accent2, 0.3), (70, 60, 80, 30, "#FFFFFF", 0.2)):
        for k in range(4):
            s.add(ellipse(cx, cy, rx * (1 + 0.25 * k), ry * (1 + 0.25 * k), fill=colour, opacity=round(op / (k + 1.5), 3)))
    return s.text()


def write_sprite(rel, svg, entries_out, address):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg)
    with open(path + ".sprite.json", "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}) + "\n")
    entries_out.append({"address": address, "path": rel})


def merge_texts(texts):
    """Adds or updates this script's keys: English at the end of its table, the translations at the
    end of their files; other keys and lines are left as they are."""
    path = os.path.join(DATA, "Loc", "English.csv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    index = {l.split(",", 1)[0]: i for i, l in enumerate(lines) if "," in l and not l.startswith("//")}
    if lines and lines[-1] == "":
        lines.pop()
    for key, (en, _, _) in texts.items():
        value = '"%s"' % en if ("," in en or "{" in en or '"' in en) else en
        line = "%s,%s" % (key, value)
        if key in index:
            lines[index[key]] = line
        else:
            lines.append(line)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    for language, column in (("German", 1), ("Arabic", 2)):
        jpath = os.path.join(HERE, "..", "..", "authoring", "loc", language + ".json")
        with open(jpath, encoding="utf-8") as f:
            table = json.load(f)
        for key, values in texts.items():
            table[key] = values[column]
        body = ",\n".join("%s: %s" % (json.dumps(k, ensure_ascii=False), json.dumps(v, ensure_ascii=False))
                          for k, v in table.items())
        with open(jpath, "w", encoding="utf-8", newline="\n") as f:
            f.write("{\n" + body + "\n}\n")


def main():
    os.makedirs(os.path.join(DATA, "Prefabs", "ThemeSelect"), exist_ok=True)
    with open(os.path.join(DATA, CARD_CONTROLLER), "w") as f:
        json.dump(card_controller(), f, indent=1)
        f.write("\n")
    write_json(os.path.join(DATA, "Scenes", "ThemeSelect.scene.json"), theme_select())
    write_json(os.path.join(DATA, "Scenes", "Dedoreziziza.scene.json"), dedoreziziza())
    catalog = []
    for address, (top, bottom) in FRAMES.items():
        write_sprite("Sprites/UI/Frames/" + address.replace(".png", ".svg"), frame(top, bottom), catalog, address)
    for scene, colours in SCENE_COLOURS.items():
        write_sprite("Sprites/UI/BlurBackgrounds/%s.svg" % scene, blurred(*colours), catalog,
                     "UiBackgroundBlurImages/%s.png" % scene)
    texts = dict(E.LABELS)
    for rel, doc, entry_texts in entries():
        path = os.path.join(DATA, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
        catalog.append({"address": rel, "path": rel, "labels": ["dedoreziziza"]})
        texts.update(entry_texts)
    catalog_merge.merge_entries(os.path.join(DATA, "catalog.json"), catalog)
    merge_texts(texts)
    print("gen_meta_scenes: 2 scenes, %d catalogue entries, %d texts" % (len(catalog), len(texts)))


if __name__ == "__main__":
    main()
