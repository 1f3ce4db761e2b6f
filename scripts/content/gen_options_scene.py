#!/usr/bin/env python3
"""Writes the options screen's scene (data/Scenes/Options.scene.json): the currency bar, the sound
rows (slider and mute toggle each), the account, back-up, language and more-games buttons, the
version line, the navigation row, the promotion popup and the language popup with its sixteen
buttons, each with its "Selected" mark. The captions are keyed texts, so they follow the language;
the language buttons name each language in itself and keep one font that has every script.
Run from the repository root after gen_ui_content.py."""
import json
import os

import bindings
import dress
from gen_hub_scenes import cross_promo_popup, top_hud
from gen_ui_content import DATA, image, node, rect, text

# Button child, caption (the language's own name).
LANGUAGES = [
    ("EnglishButton", "English"), ("GermanButton", "Deutsch"), ("FrenchButton", "Français"),
    ("SpanishButton", "Español"), ("ItalianButton", "Italiano"), ("PortugueseButton", "Português"),
    ("NorwegianButton", "Norsk"), ("SwedishButton", "Svenska"), ("FinnishButton", "Suomi"),
    ("DanishButton", "Dansk"), ("DutchButton", "Nederlands"), ("RussianButton", "Русский"),
    ("TurkishButton", "Türkçe"), ("ChineseButton", "繁體中文"), ("JapaneseButton", "日本語"),
    ("KoreanButton", "한국어"),
]
# One font with Latin, Cyrillic and the East Asian scripts, for captions that never change language.
ALL_SCRIPTS_FONT = "wqy-microhei"
FIXED_FONT_NAMES = {"LanguageName"}


def keyed(value, key, size=26, color="#FFFFFFFF"):
    t = text(value, size, color)
    t["localizeKey"] = key
    return t


def keyed_label(name, value, key, x, y, w, h, size=26):
    return node(name, rect(x, y, w, h), [keyed(value, key, size)])


def keyed_button(name, value, key, x, y, w=300, h=70, children=()):
    return node(name, rect(x, y, w, h), [image("#3A86FFFF"), {"type": "RedererBallButton", "style": "Highlight"}],
                [node("Text", rect(full=True), [keyed(value, key, 26)])] + list(children))


def sound_row(name, caption, key, y):
    path = "Options/Window/SoundGroup/%s" % name
    return node(name, rect(0, y, 440, 60), [], [
        keyed_label("Label", caption, key, -160, 0, 120, 50, 24),
        node("Slider", rect(20, 0, 200, 24), [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                                               "fillRect": path + "/Slider/Fill",
                                               "handleRect": path + "/Slider/HandleArea/Handle"}, image("#0B132BFF")], [
            # Stretched with the slider: the slider sets its right edge from the value.
            node("Fill", rect(full=True), [dict(image("#E9C46AFF"), raycastTarget=False)]),
            # The knob's area is the bar itself: the slider sets the knob's anchors to its value, so
            # the knob sits at the fill's end and a drag along the bar carries it.
            node("HandleArea", rect(full=True), [], [
                node("Handle", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0],
                                "size": [34, 34]},
                     [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/UI/Dot.svg", "raycastTarget": False}])]),
        ]),
        # The mute toggle: a speaker button apart from the bar, not a second knob.
        node("Button", rect(175, 0, 50, 50), [{"type": "Toggle", "isOn": False, "graphic": path + "/Button/Mark",
                                               "targetGraphic": path + "/Button"}, image("#FFFFFFFF")], [
            node("Text", rect(full=True), [text("\u266a", 28, "#1B1B2FFF")]),  # dark on the white toggle
            node("Mark", rect(0, 0, 30, 30), [dict(image("#E63946FF"), raycastTarget=False)])]),
    ])


def window():
    spinner = node("LoadingSpinner", rect(125, 0, 44, 44), [dict(image("#F4A261FF"), raycastTarget=False)], active=False)
    tick = node("Tick", rect(125, 0, 44, 44), [dict(image("#2A9D8FFF"), raycastTarget=False)],
                [node("Text", rect(full=True), [text("\u2713", 28)])], active=False)
    return node("Window", rect(0, -10, 480, 640), [image("#264653F0")], [
        keyed_label("Title", "Options", "OptionsTitle", 0, 275, 440, 60, 36),
        node("SoundGroup", rect(0, 170, 460, 140), [], [
            sound_row("Music", "Music", "OptionsMusic", 35),
            sound_row("SoundFx", "Sound", "OptionsSound", -35),
        ]),
        keyed_button("AccountButton", "Account", "OptionsAccount", 0, 50),
        keyed_button("BackUpButton", "Back up", "OptionsBackUp", 0, -35, children=[spinner, tick]),
        keyed_button("LanguagesButton", "Language", "OptionsLanguage", 0, -120),
        keyed_button("MoreGamesButton", "More games", "OptionsMoreGames", 0, -205),
        node("VersionText", rect(0, -280, 460, 40), [text("", 18, "#FFFFFFCC")]),
    ])


def menu_row():
    def row_button(name, caption, key, x):
        return keyed_button(name, caption, key, x, 0, 100, 70)
    return node("MainMenuButtons", rect(0, -430, 540, 80), [], [
        row_button("WikiButton", "Book", "MenuWiki", -212, ),
        row_button("ThemesButton", "Scenes", "MenuThemes", -106),
        row_button("HomeButton", "Home", "MenuHome", 0),
        row_button("SceneStoreButton", "Decor", "MenuSceneStore", 106),
        row_button("StoreButton", "Shop", "MenuStore", 212),
    ])


def language_popup():
    buttons = []
    for i, (name, caption) in enumerate(LANGUAGES):
        column, line = i % 2, i // 2
        x, y = -112 + 224 * column, 230 - 70 * line
        buttons.append(node(name, rect(x, y, 212, 60),
                            [image("#3A86FFFF"), {"type": "RedererBallButton", "style": "Highlight"}], [
                                node("LanguageName", rect(-14, 0, 170, 56), [text(caption, 24)]),
                                node("Selected", rect(84, 0, 34, 34), [dict(image("#FFD166FF"), raycastTarget=False)],
                                     [node("Text", rect(full=True), [text("\u2713", 24, "#1B1B2FFF")])],
                                     active=False),
                            ]))
    box = node("Box", rect(0, -10, 500, 720), [image("#264653FF")], [
        keyed_label("Title", "Language", "LanguagesTitle", 0, 310, 400, 60, 32),
        *buttons,
        node("CloseButton", rect(215, 325, 56, 56), [image("#F2545BFF"), {"type": "RedererBallButton", "style": "Highlight"}],
             [node("Text", rect(full=True), [text("X", 28)])]),
    ])
    return node("LanguagesPopUp", rect(full=True), [image("#00000000")], [
        node("CloseBg", rect(full=True), [image("#00000099"), {"type": "RedererBallButton", "style": "Highlight"}]),
        box,
    ], active=False)


def options():
    background = node("PanelBg", rect(full=True), [], [
        # The blurred picture of the player's scene replaces this on every visit.
        node("Image", rect(full=True), [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/UI/Backgrounds/Menu.svg",
                                         "raycastTarget": False}]),
    ])
    root = node("Options", rect(full=True), [image("#264653FF")], [
        background,
        top_hud(),
        window(),
        menu_row(),
        cross_promo_popup(),
        language_popup(),
    ])
    return {"name": "Options", "roots": [root]}


def fixed_fonts(obj):
    # The language names stay plain texts in one font: the localization manager re-fonts only the
    # localizable ones, and no single language's font has all sixteen scripts.
    if obj.get("name") in FIXED_FONT_NAMES:
        for c in obj.get("components", []):
            if c.get("type") == bindings.LOCALIZABLE:
                c["type"] = "Text"
                c["font"] = ALL_SCRIPTS_FONT
    for child in obj.get("children", []):
        fixed_fonts(child)


def main():
    doc = options()
    dress.dress(doc)
    bindings.apply(doc, "Scenes/Options.scene.json")
    for root in doc["roots"]:
        fixed_fonts(root)
    with open(os.path.join(DATA, "Scenes", "Options.scene.json"), "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
