#!/usr/bin/env python3
"""The play screen's flow panels: continue offer, defeat panel and its popup, win panel, pause screen
with its sound controls, the three confirmation popups, the powerup tray with its templates, the
in-level powerup store with its top bar and confirmation, the keep-on-fire offer, the top-up panel and
the developer spawn menu. gen_play_scenes.py puts them into the "GamePlay" scene; every name here is
one the screen looks up, the content pass dresses the layouts and keeps the names."""

import guide_figures
from gen_ui_content import CURRENCY_ICONS

WHITE = "#FFFFFFFF"
DARK = "#264653FF"
SHADE = "#000000C0"
ROOT = "GamePlay"


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": [0.5, 0.5], "pos": list(pos),
            "size": list(size)}


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, **r):
    n = {"name": name, "layer": "UI", "rect": rect(pos, size, **r), "components": comps or []}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(name, value="", pos=(0, 0), size=(300, 50), font=26, active=True):
    return node(name, pos, size, [{"type": "Text", "text": value, "fontSize": font, "color": WHITE, "alignment": 4,
                                   "raycastTarget": False}], active=active)


def button(name, label, pos, size=(160, 64), color="#2A9D8FFF", children=None, active=True):
    kids = [text("Text", label, size=size, font=24)] + (children or [])
    return node(name, pos, size, [image(color, True), {"type": "RedererBallButton", "style": "Highlight"}], kids,
                active=active)


def keyed(n, key):
    """Gives the text on `n` (or on its "Text" label, for a button) the localization key of its caption."""
    target = n if any(c["type"] == "Text" for c in n["components"]) else n["children"][0]
    next(c for c in target["components"] if c["type"] == "Text")["localizeKey"] = key
    return n


def highlight(size):
    return node("Highlighted", size=size, comps=[image("#FFD16680")], active=False)


def backdrop(name="CloseBg"):
    return button(name, "", (0, 0), (540, 960), "#00000000")


def panel(name, children, active=False, comps=None):
    return node(name, size=(0, 0), comps=[image(SHADE, True)] + (comps or []), children=children, active=active,
                amin=(0, 0), amax=(1, 1))


def window(children, size=(460, 520), pos=(0, 0)):
    return node("Window", pos, size, [image(DARK)], children)


def icon(currency, pos, size=36, name="Icon"):
    """The currency's icon: counters and prices show their currency by it, never by a sign."""
    return node(name, pos, (size, size), [{"type": "Image", "color": WHITE, "sprite": CURRENCY_ICONS[currency],
                                           "preserveAspect": True, "raycastTarget": False}])


def counter(name, pos, width, value, currency=None, extra=()):
    # The icon at the left, the amount beside it.
    currency = currency or name
    return node(name, pos, (width, 50), [image("#1D3557FF"), {"type": "Animator"}], [
        icon(currency, (-width // 2 + 24, 0)),
        text("Text", value, (20, 0), (width - 48, 50)), text("UpdatedText", "", (20, 0), (width - 48, 50), active=False),
        text("RewardText", "", active=False)] + list(extra))


def money(name="VirezeMoney", pos=(0, 0)):
    return counter(name, pos, 200, "$0", "VirezeMoney")


def confirm_popup(name):
    return panel(name, [backdrop(), window([
        text("Title", "", (0, 130), (420, 60), 32),
        text("Description", "", (0, 30), (420, 120), 22),
        button("Okay", "Okay", (90, -120), (160, 64)),
        button("Cancel", "Cancel", (-90, -120), (160, 64)),
        button("Close", "X", (200, 150), (50, 50)),
    ], (460, 360))])


def continue_popup():
    # The price or the offer's name on the button's upper half, what it buys under it.
    labels = lambda: [keyed(text("Moves", "+5 shots", (0, -20), (230, 26), 18), "ContinueMoves"),
                      keyed(text("Reset", "Push back", (0, -20), (230, 26), 18), "ContinuePushBack")]

    def offer(b, currency=None):
        b["children"][0]["rect"] = rect((0, 14), (230, 36))
        if currency:
            b["children"][0]["rect"] = rect((18, 14), (180, 36))
            b["children"].append(icon(currency, (-50, 14), 30))
        return b

    return panel("ContinuePopup", [
        button("BG", "", (0, 0), (540, 960), "#00000000"),
        window([
            text("Title", "", (0, 200), (420, 60), 32),
            node("Objectives", (0, 110), (400, 80), [], [
                node("Objective%d" % i, (-130 + 130 * (i - 1), 0), (120, 40), [{"type": "Animator"}], [
                    node("Icon", (-30, 0), (32, 32), [image(WHITE)]), text("Count", "", (20, 0), (70, 36), 24)])
                for i in (1, 2, 3)]),
            money("VirezeMoney", (0, 40)),
            offer(button("Continue", "$250", (0, -60), (260, 80), children=labels()), "VirezeMoney"),
            offer(keyed(button("WatchVideo", "Watch", (0, -160), (260, 80), "#E9C46AFF", children=labels()), "WatchAd")),
            button("Close", "X", (200, 230), (50, 50)),
        ]),
    ])


def game_lost():
    return panel("GameLost", [window([
        text("Title", "", (0, 180), (420, 60), 34),
        text("Description", "", (0, 90), (420, 100), 22),
        keyed(button("ReturnButton", "Quit", (-100, -150), (170, 70), "#E76F51FF"), "Quit"),
        keyed(button("RetryButton", "Retry", (100, -150), (170, 70)), "Retry"),
    ])], comps=[{"type": "Animator"}])


def reward_row(name, currency, amount, y):
    # The icon and the amount read as one, centred: the amount starts at the icon's right.
    amount_text = text(amount, "0", (30, 0), (120, 50), font=30)
    amount_text["components"][0]["alignment"] = 3
    return node(name, (0, y), (200, 50), [], [icon(currency, (-60, 0), 40), amount_text])


def game_won():
    # The bonus shows on its banner (the standard or the better one, as the code picks); the panel's
    # own "BonusValue" carries the same text and stays hidden so it is not shown twice.
    bonus_banner = lambda name, color: node(name, (0, -20), (300, 40), [image(color)], [text("BonusValue", "")])
    # The new friend's row sits between the rewards and the Continue button, clear of both.
    unlock_row = lambda name, frame: node(name, (0, -110), (400, 110), [], [
        node("NewVirezeImage", (-130, 0), (90, 90), [image(WHITE)]),
        node(frame, (-130, 0), (100, 100), [image("#FFFFFF40")]),
        text("NewVirezeText", "", (60, 0), (280, 100), 24)], active=False)  # room for two lines, clear of the frame
    return panel("GameWon", [window([
        keyed(text("Title", "Level complete", (0, 220), (420, 60), 36), "GameWon.Title"),
        # The level's score under the title; each reward under it beside its currency's icon.
        text("LevelScore", "", (0, 168), (420, 40), 28),
        node("StandardRewards", (0, 60), (420, 200), [], [
            reward_row("VirezeMoneyRow", "VirezeMoney", "VirezeMoneyText", 55),
            reward_row("PombletoniumRow", "Pombletonium", "PombletoniumText", 5),
            node("BonusPanel", (0, -50), (400, 90), [], [
                text("BonusValue", "", (0, 20), (400, 40), active=False),
                bonus_banner("StandardBonusBanner", "#2A9D8FFF"),
                bonus_banner("BetterBonusBanner", "#E9C46AFF")], active=False),
        ], active=False),
        unlock_row("VirezeUnlocked", "NewVirezeFrame"),
        unlock_row("NextUnlock", "NextVirezeFrame"),
        keyed(button("MainMenuButton", "Continue", (0, -240), (240, 70)), "GameWon.Continue"),
    ], (460, 600))])


def speaker_mark(n):
    n["components"][0]["color"] = "#1B1B2FFF"  # dark on the white toggle
    return n


def sound_row(name, pos, caption, key):
    # The row's name, the volume slider with the knob the slider moves to its value (a drag
    # anywhere along the bar carries it), and the mute toggle, a speaker button apart from it.
    path = "%s/Pause/Window/SoundGroup/%s" % (ROOT, name)
    return node(name, pos, (380, 60), [], [
        keyed(text("Label", caption, (-140, 0), (100, 40), 22), key),
        node("Slider", (20, 0), (180, 24), [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                                             "fillRect": path + "/Slider/Fill",
                                             "handleRect": path + "/Slider/HandleArea/Handle"},
                                            image("#0B132BFF", True)], [
            # Stretched with the slider: the slider sets its anchors from the value, so a fixed
            # width would be added to the value's share and draw past the track.
            node("Fill", size=(0, 0), comps=[image("#E9C46AFF")], amin=(0, 0), amax=(1, 1)),
            # The knob's area is the bar itself: the slider sets the knob's anchors to its value.
            node("HandleArea", size=(0, 0), amin=(0, 0), amax=(1, 1), children=[
                node("Handle", size=(34, 34), amin=(1, 0.5), amax=(1, 0.5),
                     comps=[{"type": "Image", "color": WHITE, "sprite": "Sprites/UI/Dot.svg", "raycastTarget": False}])]),
        ]),
        node("Button", (160, 0), (50, 50), [{"type": "Toggle", "isOn": False, "graphic": path + "/Button/Mark",
                                             "targetGraphic": path + "/Button"}, image(WHITE, True)], [
            speaker_mark(text("Text", "\u266a", size=(50, 50), font=28)),
            node("Mark", size=(30, 30), comps=[image("#E63946FF")])]),
    ])


def pause():
    return panel("Pause", [
        button("CloseBg", "", (0, 0), (540, 960), "#00000000"),
        window([
            text("LevelCount", "", (0, 220), (400, 60), 34),
            keyed(button("Continue", "Continue", (0, 120), (240, 70)), "Continue"),
            keyed(button("Retry", "Retry", (0, 30), (240, 70), children=[node("Icon", (-90, 0), (40, 40), [image(WHITE)])]),
                  "Retry"),
            keyed(button("Home", "Home", (0, -60), (240, 70)), "MenuHome"),
            button("Cancel", "X", (200, 260), (50, 50)),
            node("SoundGroup", (0, -190), (400, 140), [], [sound_row("Music", (0, 35), "Music", "OptionsMusic"),
                                                                  sound_row("SoundFx", (0, -35), "Sound", "OptionsSound")]),
        ], (460, 600)),
    ])


def tray():
    item = node("Item", (0, 0), (80, 80), [image("#457B9DFF", True), {"type": "RedererBallButton", "style": "Highlight"}], [
        node("Icon", size=(60, 60), comps=[image(WHITE)]), text("Count", "x0", (20, -28), (60, 24), 18)])
    store = button("PowerupStoreButton", "+", (0, 0), (80, 80), "#E9C46AFF")
    content = node("Content", (0, 0), (90, 300), [{"type": "VerticalLayoutGroup", "spacing": 6}])
    # Shown while open (the screen switches it with the animator's "Open").
    return node("Powerups", (230, -200), (90, 300), [{"type": "Animator"}], [content, item, store], active=False)


def hud():
    return node("TopHud", (0, 420), (540, 80), [image("#1D3557FF")], [
        money("VirezeMoney", (-150, 0)),
        counter("Lives", (20, 0), 120, "5", extra=[
            node("TimerPanel", (0, -40), (120, 30), [], [text("Timer", "", size=(120, 30), font=18)], active=False)]),
        node("InfiniteLives", (20, 0), (120, 50), [image("#E63946FF")], [
            icon("InfiniteLives", (-36, 0)), text("Timer", "", (20, 0), (72, 50), font=18)], active=False),
        counter("Rederertones", (150, 0), 120, "0"),
        button("SettingsButton", "*", (240, 0), (50, 50)),
    ])


def store_item():
    return node("PowerupStoreButton", (0, 0), (460, 110), [image("#457B9DFF")], [
        node("StoreIcon", (-170, 0), (90, 90), [image(WHITE)]),
        text("Title", "", (-20, 25), (220, 40)),
        node("Count", (-20, -20), (220, 40), [], [text("Text", "0", size=(220, 40), font=20)]),
        node("CostContainer", (150, 0), (140, 60), [], [node("VirezeMoney", size=(140, 60), children=[
            icon("VirezeMoney", (-46, 0), 30), text("Cost", "0", (16, 0), (100, 60))])]),
        button("PurchaseButton", "", (0, 0), (460, 110), "#00000000"),
    ])


def powerup_store():
    confirm = node("ConfirmPopUp", size=(0, 0), comps=[image(SHADE, True)], amin=(0, 0), amax=(1, 1), active=False, children=[
        backdrop(),
        window([
            node("Pomble", (0, 150), (120, 120), [], [node("Icon", size=(110, 110), comps=[image(WHITE)])]),
            text("Title", "", (0, 60), (420, 50), 30),
            text("Description", "", (0, -10), (420, 90), 20),
            node("Count", (0, -80), (200, 40), [], [text("Text", "0", size=(200, 40))]),
            node("CostContainer", (0, -130), (300, 50), [], [
                node("VirezeMoney", (-70, 0), (140, 50), [], [icon("VirezeMoney", (-46, 0), 30),
                                                              text("Cost", "0", (16, 0), (100, 50))]),
                node("Pombletonium", (70, 0), (140, 50), [], [icon("Pombletonium", (-46, 0), 30),
                                                              text("Cost", "0", (16, 0), (100, 50))])]),
            keyed(button("ConfirmButton", "Buy", (0, -200), (220, 64)), "SceneStore.Buy"),
            button("CloseButton", "X", (200, 230), (50, 50)),
        ]),
    ])
    return panel("PowerupStore", [
        backdrop(),
        button("CloseButton", "X", (230, 340), (50, 50)),
        hud(),
        node("List", (0, 0), (480, 600), [], [
            node("StoreButtons", size=(480, 600), comps=[{"type": "VerticalLayoutGroup", "spacing": 8}]),
            store_item()]),
        node("IapStoreButtons", (0, -380), (480, 100)),
        confirm,
    ])


def on_fire_popup():
    return panel("OnFirePopup", [backdrop(), window([
        text("Title", "", (0, 180), (420, 60), 32),
        text("Description", "Keep your streak?", (0, 100), (420, 60), 22),
        money("VirezeMoney", (0, 30)),
        button("Okay", "", (0, -80), (240, 80), children=[icon("VirezeMoney", (-40, -20), 26),
                                                          text("Cost", "0", (14, -20), (120, 30), 20)]),
        button("Close", "X", (200, 230), (50, 50)),
    ])])


def mini_store():
    # The same top-up popup as the hub's (gen_shop_popups.py).
    from gen_shop_popups import mini_store as shop_mini_store
    return shop_mini_store()


def debug_menu():
    guides = [node(p, size=(40, 40), comps=[image("#E6394680")], active=False) for p in ("Pattern1", "Pattern2", "Pattern3")]
    # Focus shows each button's "Highlighted" look.
    type_button = lambda name, i: button(name, name, (-180 + 90 * (i % 5), 60 - 70 * (i // 5)), (80, 60), "#457B9DFF",
                                         children=[highlight((80, 60))])
    pombles = [type_button(str(t), i) for i, t in enumerate(range(0, 8))]
    modifiers = [type_button(m, i + 10) for i, m in enumerate(("Type_Camo", "Type_Regrow", "Type_Fortified", "Type_Shielded"))]
    obstacles = [type_button(str(t), i) for i, t in enumerate(range(0, 5))]
    spawn = node("SpawnScreen", size=(540, 400), comps=[image("#1D3557E0")], active=False, children=[
        node("PatternGuide", size=(540, 960), comps=[image("#00000001", True), {"type": "RedererBallButton"}],
             children=guides, active=False),
        node("LevelPatternContainer", (0, 100), (480, 80), [], [
            button(p, p, (-150 + 150 * i, 0), (140, 60), children=[highlight((140, 60))])
            for i, p in enumerate(("Pattern1", "Pattern2", "Pattern3"))],
             active=False),
        node("PombleTypeContainer", (0, 60), (480, 260), [], pombles + modifiers, active=False),
        node("ObstacleTypeContainer", (0, 60), (480, 200), [], obstacles, active=False),
        button("OKButton", "OK", (90, -160), (140, 60)),
        button("NotOKButton", "Cancel", (-90, -160), (140, 60), "#E76F51FF"),
    ])
    return node("DEBUG", (0, 380), (540, 60), [], [
        spawn,
        button("NextVireze", ">", (120, 0), (60, 50)), button("PrevVireze", "<", (60, 0), (60, 50)),
        button("NextVirezeSet", ">>", (180, 0), (60, 50)), button("SpawnRederer", "R", (-60, 0), (60, 50)),
        button("SpawnObstacles", "O", (-120, 0), (60, 50))], active=False)


def game_lost_popup():
    return confirm_popup("GameLostPopup")


def panels():
    """The overlay panels in drawing order (later ones draw over earlier ones)."""
    return [pause(), game_won(), game_lost(), continue_popup(), on_fire_popup(), powerup_store(), mini_store(),
            confirm_popup("Popup"), confirm_popup("LivesPopup"), confirm_popup("ShuffleShotsPopup"), game_lost_popup()]


# --- the in-level tutorial overlay: guide characters, speech bubble, pointers, hint pictures ---
# Its animator maps each trigger the sequences set to what shows; "Reset" (set when the level is
# left) hides everything, the tap target included.
TUTORIAL_CONTROLLER = "Animations/TutorialOverlay.controller"
TUTORIAL_GUIDES = {"Max": "#E76F51FF", "Mayor": "#E9C46AFF", "Zelbo": "#8AB17DFF", "Dod": "#7B9ACCFF"}
# What each trigger shows: the guide speaking (with the bubble), a pointer, or nothing.
TUTORIAL_TRIGGERS = [
    ("StartTutorial", "Max", None), ("AimHand", None, "AimHand"), ("AimHandClose", None, None),
    ("MaxAfterShot", "Max", None), ("SelectBomb", None, "SelectBombHand"), ("MaxAimBomb", "Max", None),
    ("MaxAimBombClose", None, None), ("MaxFirstStar", "Max", "HeroStar"), ("MaxArbelo", "Max", None),
    ("SelectArbelo", None, "SelectArbeloHand"), ("ArbeloClose", None, None), ("MayorVireze", "Mayor", None),
    ("MayorVirezeNext", "Mayor", None), ("MayorVirezeClose", None, None), ("Victory2", "Mayor", None),
    ("MayorZelboNext", "Zelbo", None), ("MaxLevel3", "Dod", None), ("MaxSuperJoins", "Dod", "SuperJoins"),
    ("MaxNext", "Dod", None), ("MaxExit", None, None), ("Yub", "Dod", "BonusPointer"), ("MegaMerge", "Zelbo", "MergePointer"),
    ("Next", "Keep", None), ("Exit", None, None), ("MultiLayerRederer", "Zelbo", None), ("PombleHints", "Hint", None),
    ("MaxOutOfShots", "Max", None), ("MaxShotsClose", None, None), ("Reset", None, None),
]
TUTORIAL_POINTERS = {"AimHand": (0, 150), "SelectBombHand": (60, -330), "SelectArbeloHand": (-120, -330),
                     "HeroStar": (-200, 330), "SuperJoins": (0, 100), "BonusPointer": (0, 300),
                     "MergePointer": (100, -260)}


def tutorial_overlay():
    # The speaking guide stands at the left, its bubble beside it on the right: neither covers the
    # other, so the guide's name stays readable.
    guides = [guide_figures.overlay_guide(name, name, name, -195, -140, 140, 190) for name in TUTORIAL_GUIDES]
    pointers = [node(name, pos, (70, 70), [image("#FFFFFFD0")], [text("Label", "\u261D", size=(70, 70), font=40)],
                     active=False) for name, pos in TUTORIAL_POINTERS.items()]
    bubble = node("Bubble", (74, -150), (384, 176), [image("#FFFFFFF0")], [
        node("Text", size=(360, 156), comps=[{"type": "Text", "text": "", "fontSize": 24, "color": "#1D3557FF",
                                              "alignment": 4, "raycastTarget": False}])], active=False)
    hints = node("PombleHints", (120, 60), (160, 160), [image("#264653E0")], [
        node("RedPomble", size=(110, 110), comps=[image("#FFFFFFFF")]),
        node("MovingPomble", size=(110, 110), comps=[image("#E63946FF")],
             children=[text("Arrows", "\u2194", size=(110, 110), font=56)], active=False)], active=False)
    left = node("VirezeLeft", (-195, -140), (150, 200), [], [node("VirezeContainer", size=(150, 200))], active=False)
    interact = node("Interact", size=(0, 0), comps=[image("#00000000", True), {"type": "RedererBallButton",
                                                                               "style": "Highlight"}],
                    active=False, amin=(0, 0), amax=(1, 1))
    return node("Tutorial", size=(0, 0), comps=[{"type": "Animator", "controller": TUTORIAL_CONTROLLER}],
                children=guides + [left, bubble, hints] + pointers + [interact], active=False, amin=(0, 0), amax=(1, 1))


def tutorial_controller():
    """Every trigger leads from any state to its own; each state's one-key clip sets what shows.
    "Next" keeps the speaker and shows the bubble; "Reset" also hides the tap target."""
    shows = list(TUTORIAL_GUIDES) + ["VirezeLeft", "Bubble", "PombleHints"] + list(TUTORIAL_POINTERS)
    states, any_state = [{"name": "Hidden"}], []
    for trigger, who, pointer in TUTORIAL_TRIGGERS:
        on = set()
        if who == "Hint":
            on |= {"VirezeLeft", "Bubble", "PombleHints"}
        elif who == "Keep":
            on |= {"Bubble"}
        elif who:
            on |= {who, "Bubble"}
        if pointer:
            on.add(pointer)
        paths = [p for p in shows if not (who == "Keep" and p in TUTORIAL_GUIDES)]
        keys = [{"path": p, "keys": [{"t": 0, "value": p in on}]} for p in paths]
        if trigger == "Reset":
            keys.append({"path": "Interact", "keys": [{"t": 0, "value": False}]})
        states.append({"name": trigger, "clip": {"name": trigger, "length": 0.1, "wrap": "Once", "active": keys}})
        any_state.append({"to": trigger, "canTransitionToSelf": True, "duration": 0,
                          "conditions": [{"mode": "If", "parameter": trigger}]})
    # Left at once, so the hidden tap target is not hidden again while the next level's wait arms it.
    states[-1]["transitions"] = [{"to": "Hidden", "hasExitTime": True, "exitTime": 1, "duration": 0}]
    return {"name": "TutorialOverlay", "parameters": [{"name": t, "type": "Trigger"} for t, _, _ in TUTORIAL_TRIGGERS],
            "defaultState": "Hidden", "states": states, "anyStateTransitions": any_state}


# The guide characters the tutorials place under "VirezeLeft"/"VirezeRight"; their animators know
# the four poses.
TUTORIAL_CHARACTERS = {"Mayor": "#E9C46AFF", "Zezer": "#F4A261FF", "DodezIdodid": "#7B9ACCFF", "Dod": "#457B9DFF",
                       "Zelbo": "#8AB17DFF"}
CHARACTER_POSES = {"Neutral": 1.0, "InstructiveWave": 1.08, "InstructivePoint": 1.04, "Excited": 1.15}
CHARACTER_CONTROLLER = "Animations/TutorialVireze.controller"


def character_prefab(name, colour):
    # The drawn guide in its four poses (the colour was the placeholder's; the drawing has its own).
    return {"name": name, "roots": [guide_figures.template_root(name, name, 150, 190, CHARACTER_CONTROLLER)]}


def character_controller():
    # Each pose shows its own picture and gives a small bounce.
    states = [{"name": pose, "clip": {"name": pose, "length": 0.3, "wrap": "Once", "curves": [
        {"path": "", "property": "localScale.x", "keys": [[0, 1], [0.15, scale], [0.3, 1]]},
        {"path": "", "property": "localScale.y", "keys": [[0, 1], [0.15, scale], [0.3, 1]]}],
        "active": [{"path": p, "keys": [{"t": 0, "value": p == pose}]} for p in CHARACTER_POSES]}}
              for pose, scale in CHARACTER_POSES.items()]
    any_state = [{"to": pose, "canTransitionToSelf": True, "duration": 0,
                  "conditions": [{"mode": "If", "parameter": pose}]} for pose in CHARACTER_POSES]
    return {"name": "TutorialVireze", "parameters": [{"name": p, "type": "Trigger"} for p in CHARACTER_POSES],
            "defaultState": "Neutral", "states": states, "anyStateTransitions": any_state}


def write_tutorial_content(data_dir, write_json):
    """The overlay's and the characters' controllers and the character templates; returns their
    catalogue entries."""
    write_json(f"{data_dir}/{TUTORIAL_CONTROLLER}.json", tutorial_controller())
    write_json(f"{data_dir}/{CHARACTER_CONTROLLER}.json", character_controller())
    entries = [{"address": c, "path": c + ".json", "type": "AnimatorController", "labels": ["Animations"]}
               for c in (TUTORIAL_CONTROLLER, CHARACTER_CONTROLLER)]
    for name, colour in TUTORIAL_CHARACTERS.items():
        write_json(f"{data_dir}/Prefabs/TutorialVirezes/{name}.prefab.json", character_prefab(name, colour))
        entries.append({"address": f"TutorialVirezes/{name}.prefab", "path": f"Prefabs/TutorialVirezes/{name}.prefab.json"})
    return entries


def merge(children):
    """The scene's children with the flows' nodes in: the tray and the developer panel replace the
    placeholders of the same name where they stand; the placeholder panels go and the flow panels
    come after the board's widgets. The guide's overlay comes last of all: the mayor speaks over the
    win panel, and its tap target must take the tap there (the overlay itself has no area, so the
    panels below it stay tappable while no tap wait shows the target)."""
    in_place = {"Powerups": tray(), "DEBUG": debug_menu()}
    overlays = panels()
    names = {p["name"] for p in overlays} | {"Tutorial"}
    out = [in_place.get(c["name"], c) for c in children if c["name"] not in names]
    return out + overlays + [tutorial_overlay()]
