#!/usr/bin/env python3
"""Writes the hub's functional content: the "MainMenu" scene (data/Scenes/MainMenu.scene.json) with
every child the hub, its play mode, the button row and the pre-game panel bind; the two theme
assets (data/Data/Themes/<theme>.json) with their eight scenes and props; the scene templates
(the "VirezeTownHall" one with its slots and props, plain ones for the other seven), the prop
templates and the two slot marker effects (data/Prefabs/Hub/...). The content pass dresses them
and keeps every name. Run from the repository root."""
import json
import os

import catalog_merge
import guide_figures

from gen_ui_content import DATA, button, currency_icon, image, keyed, label, node, panel, popup, rect, text, write_json
from gen_shop_popups import mini_store, powerup_store
from gen_event_scenes import event_end_popup, link
from hub_reward_popups import CANISTER_FILL, CANISTER_FILL_MATERIAL, CANISTER_GLASS
from hub_reward_popups import FILL_COLOUR as CANISTER_FILL_COLOUR
from hub_reward_popups import daily_reward, pombletonium_popup, write_assets as write_reward_popup_assets

THEMES = {
    "Jungle": ["VirezeTownHall", "ParkPath", "VillageMarket", "BananaFarm"],
    "Beach": ["OnTheBeach", "SurfsUp", "Shipwrecked", "Vuvarovavo"],
}
BACKGROUNDS = {"Jungle": ["Backgrounds/Jungle"], "Beach": ["Backgrounds/Beach"]}
PREFABS = "Prefabs/Hub"
MARKERS = [("Effects/MainMenu/SlotPositionSmallFx", "SlotPositionSmallFx", 90),
           ("Effects/MainMenu/SlotPositionFx", "SlotPositionFx", 150)]


def pip(name="Pip", children=()):
    return node(name, rect(40, 30, 24, 24), [image("#E63946FF")], children, active=False)


# The top bar's counters: three of this width with clear gaps between them and the settings button
# at the right edge (215-265).
COUNTER_W = 140
COUNTER_X = {"VirezeMoney": -185, "Lives": -25, "Rederertones": 125}


def hud_counter(name, value):
    # The currency's icon at the counter's left, the amount beside it.
    x, w = COUNTER_X[name], COUNTER_W
    return node(name, rect(x, 0, w, 50), [image("#00000060"), {"type": "Animator"}], [
        currency_icon(name, -w // 2 + 24, 0, 36),
        label("Text", value, 20, 0, w - 48, 50, 24),
        label("UpdatedText", "", 20, 0, w - 48, 50, 24),
        label("RewardText", "", 0, -40, w, 40, 20),
    ])


def top_hud():
    lives = hud_counter("Lives", "5")
    lives["children"].append(node("TimerPanel", rect(0, -45, COUNTER_W, 36), [],
                                  [label("Timer", "", 0, 0, COUNTER_W, 36, 18)], active=False))
    return node("TopHud", rect(0, 440, 540, 60), [], [
        hud_counter("VirezeMoney", "$0"),
        lives,
        node("InfiniteLives", rect(COUNTER_X["Lives"], 0, COUNTER_W, 50), [],
             [currency_icon("InfiniteLives", -COUNTER_W // 2 + 24, 0, 36),
              label("Timer", "", 20, 0, COUNTER_W - 48, 50, 22)], active=False),
        hud_counter("Rederertones", "0"),
        button("SettingsButton", "=", 240, 0, 50, 50),
    ])


def pre_game():
    # Buttons taller than the round button's limit, so they take the sliced button, not a stretched disc.
    home = keyed(button("HomeButton", "Home", -150, -300, 160, 66), "MenuHome")
    badge = lambda colour: [{"type": "Image", "color": colour, "sprite": "Sprites/UI/Pip.svg"}]  # noqa: E731
    home["children"].append(pip("Pip", [node("Rederertone", rect(full=True), badge("#8E44ADFF")),
                                        node("Other", rect(full=True), badge("#E63946FF"))]))
    on_fire = keyed(button("KeepOnFireButton", "Keep on fire", 0, -200, 280, 66), "PreGame.KeepOnFire")
    # The streak is kept for vireze money: the price carries its icon.
    on_fire["children"] += [currency_icon("VirezeMoney", 84, 0, 26, "CostIcon"), label("Cost", "", 122, 0, 46, 60, 22)]
    objectives = node("Objectives", rect(0, 20, 420, 110), [], [
        node("Objective%d" % i, rect(-140 + 140 * (i - 1), 0, 120, 100), [{"type": "Animator"}], [
            node("Icon", rect(0, 15, 60, 60), [image("#FFFFFFFF")]),
            label("Count", "", 0, -35, 120, 30, 22),
        ], active=False) for i in (1, 2, 3)])
    return panel("PreGamePopUp", [
        node("CloseBg", rect(full=True), [image("#00000001"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Window", rect(0, 0, 480, 700), [image("#264653FF")], [
            label("LevelTitle", "", 0, 290, 440, 70, 40),
            keyed(label("Standard", "Standard", 0, 220, 200, 40, 24), "PreGame.Standard"),
            keyed(label("Hard", "Hard", 0, 220, 200, 40, 24), "PreGame.Hard"),
            keyed(label("Extreme", "Extreme", 0, 220, 200, 40, 24), "PreGame.Extreme"),
            objectives,
            node("StreakMeter", rect(0, -90, 420, 90), [], [
                node("Container", rect(0, 15, 400, 40), [image("#F4A261FF"), {"type": "Animator"}]),
                label("Description", "", 0, -40, 400, 56, 20),  # two lines of the longest language
            ]),
            on_fire,
            keyed(button("GoButton", "Go", 100, -300, 180, 70), "PreGame.Go"),
            button("CloseButton", "X", 210, 320, 50, 50),
            home,
        ]),
    ], "#00000080")


REWARD_POPUP_CONTROLLER = PREFABS + "/RewardPopup.controller.json"
# The pop-up templates of the reward animator, in its lookup order, with their colours.
REWARD_POPUPS = [("PowerUp", "#3A86FFFF"), ("VirezeMoney", "#2A9D8FFF"), ("Rederertones", "#8E44ADFF"),
                 ("Lives", "#E63946FF"), ("InfiniteLives", "#E63946FF"), ("Pombletonium", "#6A4C93FF"),
                 ("SceneXp", "#F4A261FF"), ("Generic", "#264653FF"), ("PombletoniumCanister", "#6A4C93FF"),
                 ("Goal", "#E9C46AFF"), ("Event", "#E9C46AFF"), ("RemoveAds", "#1B1B2FFF")]
# Pop-ups that show no amount still carry "Count" (left empty; their name line says what they
# bring, in the player's language): every template looks alike. Scene XP shows its unit there.
REWARD_POPUP_LABELS = {"SceneXp": "XP"}


# What each pop-up's name line says (its key is "Reward.<template>").
REWARD_POPUP_NAMES = {"PowerUp": "Powerup", "VirezeMoney": "Coins", "Rederertones": "Pomblestones", "Lives": "Lives",
                      "InfiniteLives": "Unlimited lives", "Pombletonium": "Pombletonium", "SceneXp": "Scene XP",
                      "Generic": "Reward", "PombletoniumCanister": "Canister", "Goal": "Goal", "Event": "Event",
                      "RemoveAds": "No ads"}


def reward_popup_controller():
    # One state: the pop-up rises and fades, then its last event destroys the clone.
    clip = {"name": "RewardPopup", "length": 1.6, "wrap": "Once",
            "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 0.4], [0.2, 1.15], [0.35, 1]]},
                       {"path": "", "property": "localScale.y", "keys": [[0, 0.4], [0.2, 1.15], [0.35, 1]]},
                       {"path": "", "property": "localPosition.y", "keys": [[0, 0], [1.6, 120]]},
                       {"path": "", "property": "alpha", "keys": [[0, 1], [1.2, 1], [1.6, 0]]}],
            "events": [{"t": 1.6, "function": "DestroySelf", "string": "", "float": 0, "int": 0}]}
    return {"name": "RewardPopup", "parameters": [], "defaultState": "Show", "states": [{"name": "Show", "clip": clip}]}


def reward_popup(name, color):
    children = []
    if name == "PowerUp":
        children.append(node("Icon", rect(-60, 0, 60, 60), [image("#FFFFFFFF")]))
    children.append(label("Count", REWARD_POPUP_LABELS.get(name, ""), 30, 0, 140, 60, 30))
    children.append(keyed(label("Name", REWARD_POPUP_NAMES[name], 0, -45, 200, 30, 18), "Reward." + name))
    return node(name, rect(0, 60, 220, 90), [image(color), {"type": "Animator", "controller": REWARD_POPUP_CONTROLLER},
                                             {"type": "DestroyOnAnimationEvent"}], children, active=False)


def scene_rewards():
    # The reward animator's root: the clones go under "RewardContainer" (emptied on every reveal);
    # the inactive templates sit beside it.
    return node("SceneRewards", rect(full=True), [], [node("RewardContainer", rect(full=True), [])] +
                [reward_popup(name, color) for name, color in REWARD_POPUPS])


def debug_panel():
    # The developer panel (developer builds reveal it from "DebugButton"); hidden at start.
    names = [("LevelSelectButton", "Level select"), ("UnlockAll", "Unlock all"), ("ChestReset", "Reset chest"),
             ("DailyRewardTestButton", "Daily reward test"), ("TimeTravel", "Time travel"),
             ("NextMilestone", "Next milestone"), ("AllMilestones", "All milestones")]
    return panel("DebugContainer", [label("Title", "Developer", 0, 330)] +
                 [button(n, t, 0, 250 - 80 * i, 320, 64) for i, (n, t) in enumerate(names)] +
                 [button("CloseButton", "Close", 0, -330, 200, 64)])


def hosted(name):
    # The panels other areas build: present, so the hub binds them, and shown by their owners.
    return panel(name, [label("Text", name, 0, 0)])


def cross_promo_popup():
    # The promotion of another app: its downloaded picture and the store button.
    return panel("CrossPromoPopup", [
        node("CloseBg", rect(full=True), [image("#00000080"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 480, 640), [image("#264653FF")], [
            keyed(label("Title", "More games", 0, 270, size=32), "CrossPromoTitle"),
            node("Image", rect(0, 30, 420, 420), [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True}],
                 active=False),
            node("Spinner", rect(0, 30, 80, 80), [image("#F4A261FF")], [keyed(label("Text", "Loading...", 0, -70, 300, 40, 22), "CrossPromoLoading")],
                 active=False),
            node("NotLoaded", rect(0, 30, 420, 120), [], [keyed(label("Text", "No games to show right now.", 0, 0, 420, 120, 24), "CrossPromoNone")],
                 active=False),
            keyed(button("DownloadButton", "Download", 0, -250, 260, 70), "CrossPromoDownload"),
            button("CloseButton", "X", 210, 290, 60, 60),
        ]),
    ], "#00000000")


def login_popup():
    # The invitation to log in: the reward for a first login and the button that opens the account page.
    p = popup("LogInPopup", "Log in and keep your progress safe", [
        node("Reward", rect(0, -20, 300, 60), [image("#FFD166FF")], [label("Text", "0", 0, 0, 280, 60, 30)]),
        keyed(button("ConfirmButton", "Log in", 0, -130, 260, 70), "LogInButton"),
    ])
    title = p["children"][1]["children"][0]
    keyed(title, "LogInTitle")
    # The invitation is a sentence, not a word: it takes two lines in every language, so its box
    # is two lines deep and a size smaller (one 32-point line cut it off).
    title["rect"] = rect(0, 140, 310, 90)
    title["components"][0]["fontSize"] = 28
    return p


def rate_game_popup():
    p = popup("RateGamePopup", "Enjoying the game?", [
        keyed(button("YesButton", "Rate it", 0, -40, 300, 60), "RateYes"),
        keyed(button("NoButton", "No thanks", -110, -130, 200, 60), "RateNo"),
        keyed(button("LaterButton", "Later", 110, -130, 200, 60), "RateLater"),
    ])
    keyed(p["children"][1]["children"][0], "RateTitle")
    return p


def small_caption(b, size=20):
    # The side buttons are narrow: their captions take a smaller size so the longer languages fit.
    b["children"][0]["components"][0]["fontSize"] = size
    return b


def play_mode():
    # The play panel's lower band: the powers and the canister either side of the play button, the
    # goals and events over them at the screen's edges; the scene's slots keep the space above.
    canister = button("PombletoniumButton", "", 200, -330, 100, 100)
    canister["children"] += [
        node("Container", rect(full=True), [{"type": "Animator"}]),
        # The canister's glass over its fill (the code sets the fill's amount; the material fills
        # it from the bottom), as on the canister popup.
        node("FillColour", rect(0, 6, 28, 62), [{"type": "Image", "sprite": CANISTER_FILL, "color": CANISTER_FILL_COLOUR,
                                                 "material": CANISTER_FILL_MATERIAL, "raycastTarget": False}]),
        node("Glass", rect(0, 6, 46, 92), [{"type": "Image", "color": "#FFFFFFFF", "sprite": CANISTER_GLASS,
                                            "preserveAspect": True, "raycastTarget": False}]),
        # The count above the button (the button row is below it); the refill timer on its glass.
        label("PombletoniumCount", "", 0, 66, 110, 30, 18),
        label("Timer", "", 0, -28, 96, 28, 16),
        pip(),
    ]
    powers = button("PowersButton", "Powers", -200, -330, 100, 100)
    powers["components"].append({"type": "Animator"})
    # The count before a change, for the button's update animation: it lies on the count itself and
    # stays hidden while the count is at rest (the code writes both the same).
    powers["children"].append(label("UpdatedText", "", 0, 0, 100, 100, 26))
    powers["children"][-1]["active"] = False
    goals = small_caption(keyed(button("GoalsButton", "Goals", -215, -205, 100, 70), "MenuGoals"))
    goals["children"].append(pip())
    events = small_caption(keyed(button("EventsButton", "Events", 215, -205, 100, 70), "MenuEvents"))
    events["children"].append(pip())
    play = button("PlayButton", "Play", 0, -330, 240, 100)
    row = node("MainMenuButtons", rect(0, -430, 540, 80), [], [keyed(button("HomeButton", "Home", 0, 0, 120, 70),
                                                                     "MenuHome")])
    # The encyclopedia and the scene selection, left of home, each with its pip.
    for name, caption, x, key in (("WikiButton", "Book", -216, "MenuWiki"), ("ThemesButton", "Scenes", -108, "MenuThemes")):
        meta = keyed(button(name, caption, x, 0, 100, 70), key)
        meta["children"].append(pip())
        row["children"].insert(0 if name == "WikiButton" else 1, meta)
    # The shops, right of home; each button carries its pip.
    for name, caption, x, key in (("SceneStoreButton", "Decor", 108, "MenuSceneStore"), ("StoreButton", "Shop", 216, "MenuStore")):
        shop = keyed(button(name, caption, x, 0, 100, 70), key)
        shop["children"].append(pip())
        row["children"].append(shop)
    return node("PlayMode", rect(full=True), [], [
        top_hud(),
        play,
        node("DEBUG", rect(0, 0, 10, 10), [], active=False),
        button("DebugButton", "", 250, 460, 20, 20),
        small_caption(keyed(button("EditModeButton", "Edit", 215, 195, 100, 50), "MenuEdit")),
        hub_pombles(),
        # Between the scene's front slot and the play button, clear of the side buttons.
        node("NextUnlock", rect(0, -232, 300, 60), [], [
            node("Icon", rect(-110, 0, 50, 50), [image("#FFFFFFFF")]),
            label("Text", "", 40, 0, 250, 76, 20),  # two lines of the longest language
        ]),
        canister,
        powers,
        goals,
        events,
        row,
        scene_rewards(),
        daily_reward(),
        mini_store(),
        debug_panel(),
        cross_promo_popup(),
        gifting_popup(),
        link(event_end_popup(), "MainMenu/PlayMode"),
        login_popup(),
        rate_game_popup(),
        pre_game(),
    ])


def hub_pombles():
    # The floating pombles' container over the play panel, with the two inactive templates the
    # handler clones: a tappable pomble (its picture is set by type; the pop sound replaces the
    # button's click) and the one-second pop effect.
    return node("Rederer", rect(full=True), [], [
        node("Pomble", rect(0, 0, 90, 90), [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/Pombles/Red.svg",
                                             "preserveAspect": True},
                                            {"type": "RedererBallButton", "style": "Highlight", "MuteButton": True}],
             active=False),
        node("PopEffect", rect(0, 0, 120, 120), [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/UI/PopBurst.svg",
                                                  "preserveAspect": True, "raycastTarget": False},
                                                 {"type": "Animator"}], active=False),
    ])


def gifting_popup():
    # A gift arrived: the gift is granted as the popup opens; claiming (or the backdrop, or back)
    # plays its rewards while the popup's "Close" clip runs.
    return node("GiftingPopup", rect(full=True), [{"type": "Animator"}], [
        node("CloseBg", rect(full=True), [image("#00000080"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 460, 520), [image("#264653FF")], [
            keyed_label("Title", "GiftTitle", "A gift for you!", 0, 200, 420, 70, 36),
            node("GiftIcon", rect(0, 40, 180, 180), [{"type": "Image", "color": "#FFFFFFFF", "sprite": GIFT_ICON,
                                                       "preserveAspect": True, "raycastTarget": False}]),
            keyed_label("Description", "GiftDescription", "The team sent you something.", 0, -100, 420, 80, 24),
            keyed_button("ClaimButton", "GiftClaim", "Claim", 0, -200, 260, 70),
        ]),
    ], active=False)


def keyed_label(name, key, value, x, y, w, h, size):
    # A text the localization manager fills from its key (the value shows until it does).
    t = text(value, size)
    t["localizeKey"] = key
    return node(name, rect(x, y, w, h), [t])


def keyed_button(name, key, value, x, y, w, h):
    b = button(name, value, x, y, w, h)
    b["children"][0]["components"][0]["localizeKey"] = key
    return b


GIFT_ICON = "Sprites/UI/Gift.svg"
SCENE_PROGRESS_FILL = "Sprites/UI/SceneProgressFill.svg"
SCENE_PROGRESS_STAR = "Sprites/UI/SceneProgressStar.svg"
SCENE_CHEST = "Sprites/UI/SceneChest.svg"
# Where the five stars sit along the bar (0-1): at the end of each tier's stretch of the fill.
STAR_AT = [0.16, 0.36, 0.545, 0.74, 0.94]


def scene_progression():
    # The active scene's progress: the bar with five stars (each claimed or ready), the claim
    # button, the ready rewards' icons, and, once the scene is complete, the chest and its timer.
    # The bar leaves the claim button room for its longest language ("Abholen") inside the screen.
    bar_w, bar_x = 320, -15
    stars = []
    for i, at in enumerate(STAR_AT):
        x = -bar_w / 2 + at * bar_w
        stars.append(node("Star%d" % (i + 1), rect(x, 0, 40, 40),
                          [{"type": "Image", "color": "#FFFFFF80", "sprite": SCENE_PROGRESS_STAR,
                            "preserveAspect": True, "raycastTarget": False}], [
            node("Claimed", rect(full=True), [{"type": "Image", "color": "#FFD166FF", "sprite": SCENE_PROGRESS_STAR,
                                               "preserveAspect": True, "raycastTarget": False}], active=False),
            node("Ready", rect(full=True), [{"type": "Image", "color": "#2A9D8FFF", "sprite": SCENE_PROGRESS_STAR,
                                             "preserveAspect": True, "raycastTarget": False}], active=False),
        ]))
    items = [node("RewardItem%d" % (i + 1), rect(-120 + 60 * i, 0, 54, 54), [image("#1B1B2FCC")], [
        node("Item", rect(0, 0, 44, 44), [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True,
                                           "raycastTarget": False}]),
    ], active=False) for i in range(5)]
    fill = {"type": "Image", "color": "#F4A261FF", "sprite": SCENE_PROGRESS_FILL, "imageType": 3,
            "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}
    claim = keyed_button("ProgressButton", "SceneRewardClaim", "Claim", 205, 20, 116, 56)
    claim["children"][0]["components"][0]["fontSize"] = 22
    # Below the scene's title and the currency bar, above the play panel's buttons.
    return node("SceneProgression", rect(0, 255, 520, 130), [], [
        node("SceneIcon", rect(-220, 0, 70, 70), [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True,
                                                   "raycastTarget": False}]),
        node("Fillbar", rect(bar_x, 20, bar_w, 28), [image("#1B1B2FCC")], [
            node("FillColour", rect(full=True), [fill]),
        ] + stars),
        claim,
        node("RewardsAvailable", rect(0, -35, 320, 60), [], items),
        node("ChestReadyButton", rect(0, 10, 200, 90),
             [{"type": "Image", "color": "#FFFFFFFF", "sprite": SCENE_CHEST, "preserveAspect": True},
              {"type": "RedererBallButton", "style": "Highlight"}], [
            keyed_label("Text", "SceneChestOpen", "Open the chest!", 0, -50, 220, 36, 22),
        ], active=False),
        node("ChestTimer", rect(0, 10, 260, 90), [], [
            node("ChestIcon", rect(-90, 0, 70, 70), [{"type": "Image", "color": "#FFFFFF99", "sprite": SCENE_CHEST,
                                                     "preserveAspect": True, "raycastTarget": False}]),
            keyed_label("Caption", "SceneChestNext", "Next chest in", 40, 18, 180, 30, 18),
            label("Timer", "00:00:00", 40, -14, 180, 36, 26),
        ], active=False),
    ])


def notice(key_text):
    return node("Notice", rect(0, 330, 460, 90), [image("#264653E6")], [label("Text", key_text, 0, 0, 440, 80, 24)])


def edit_mode():
    # No backdrop: taps outside the controls reach the scene's slots.
    prop_button = node("ObjectButtonPrefab", rect(0, 0, 110, 110),
                       [image("#3A86FFFF"), {"type": "RedererBallButton", "style": "Highlight"},
                        {"type": "LayoutElement", "preferredWidth": 110, "preferredHeight": 110}],
                       [node("Image", rect(0, 0, 90, 90), [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False}])])
    return node("EditMode", rect(full=True), [], [
        keyed(button("ReturnButton", "Back", -190, 430, 130, 60), "Back"),
        notice("Tap a decoration to change it."),
        node("Selection", rect(0, -360, 520, 150), [image("#1B1B2FE6")], [
            node("Content", rect(0, 0, 500, 130),
                 [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4}], [prop_button]),
        ], active=False),
    ], active=False)


def placement_mode():
    return node("PlacementMode", rect(full=True), [], [
        keyed(button("ReturnButton", "Back", -190, 430, 130, 60), "Back"),
        notice("Tap a free spot to place your decoration."),
        keyed(button("Confirm", "Confirm", 0, -360, 240, 80), "Confirm"),
    ], active=False)


# --- the hub tutorials' overlay: the guides the sequences bring in, the bubble, the pointers and
# the two holders the outros and tips place characters in. Its animator maps every trigger the
# sequences set to what shows; "Next" keeps the speakers and shows the bubble.
HUB_TUTORIAL_CONTROLLER = "Animations/HubTutorial.controller"
INTRO_SCENE_CONTROLLER = "Animations/SceneIntroScene.controller"
HUB_GUIDES = {"GuideMayor": ((-150, -110), "#E9C46AFF", "Mayor"), "GuideZezer": ((150, -110), "#F4A261FF", "Zezer"),
              "GuideZelbo": ((150, -110), "#8AB17DFF", "Zelbo"), "GuideBoomer": ((150, -110), "#7B9ACCFF", "Boomer")}
# Each pointer stands over the control it names. "TapPlay" shows the play pointer over the play
# button and again over the pre-game panel's go button: it stands where the two overlap, between
# their captions.
HUB_POINTERS = {"Pointer": (108, -360), "PointerPlay": (65, -320), "PointerStore": (108, -360),
                "PointerCollect": (0, -60)}
# trigger: (guides shown, or "Keep"; holders shown; pointer)
HUB_TRIGGERS = [
    ("MayorEnters", ["GuideMayor"], [], None), ("MayorEnters2", ["GuideMayor"], [], None),
    ("MayorNext", ["GuideMayor"], [], None), ("MayorJoins", ["GuideMayor", "GuideZezer"], [], None),
    ("MayorBoomerNext", ["GuideMayor", "GuideBoomer"], [], None), ("MayorAfterStatue", ["GuideMayor"], [], None),
    ("MayorAfterLevel3", ["GuideMayor"], [], None), ("MayorExit", [], [], "Pointer"),
    ("PatchVireze", ["GuideZezer"], [], None), ("PatchMayorNext", ["GuideZezer", "GuideMayor"], [], None),
    ("PatchStatue", ["GuideZezer"], [], None), ("PatchExit", [], [], "Pointer"),
    ("BoomerJoins", ["GuideMayor", "GuideBoomer"], [], None), ("ZelboEnters", ["GuideZelbo"], [], None),
    ("ZelboNext", ["GuideZelbo"], [], None), ("PombletoniumCollect", [], [], "PointerCollect"),
    ("Next", "Keep", None, None), ("TapIn", [], [], "Pointer"), ("TapOut", [], [], None), ("TapExit", [], [], None),
    ("TapPlay", [], [], "PointerPlay"), ("TapMarket", [], [], "PointerStore"),
    ("FirstSceneComplete", ["GuideMayor"], [], None), ("SceneRewards", [], ["VirezeLeft", "VirezeRight"], None),
    ("ReturnMainMenu", [], ["VirezeLeft"], None),
]


def hub_tutorial():
    guides = [guide_figures.overlay_guide(name, who, who, x, y, 140, 190) for name, ((x, y), _, who) in HUB_GUIDES.items()]
    holders = [node(side, rect(x, -110, 160, 200), [], [node("VirezeContainer", rect(0, 0, 160, 200))], active=False)
               for side, x in (("VirezeLeft", -150), ("VirezeRight", 150))]
    # A pointer is only a picture: a tap on it reaches the control under it.
    pointers = [node(name, rect(x, y, 70, 70), [dict(image("#FFFFFFD0"), raycastTarget=False)],
                     [label("Label", "\u261D", 0, 0, 70, 70, 40)], active=False) for name, (x, y) in HUB_POINTERS.items()]
    bubble = node("Bubble", rect(0, 120, 460, 170), [image("#FFFFFFF0")], [
        node("Text", rect(0, 0, 430, 150), [text("", 24, "#1B1B2FFF")])], active=False)
    interactor = node("Interactor", rect(full=True), [image("#00000030"),
                                                      {"type": "RedererBallButton", "style": "Highlight"}], active=False)
    return node("Tutorial", rect(full=True), [{"type": "Animator", "controller": HUB_TUTORIAL_CONTROLLER}],
                [bubble] + guides + holders + pointers + [interactor], active=False)


def hub_tutorial_controller():
    shown = list(HUB_GUIDES) + ["VirezeLeft", "VirezeRight", "Bubble"] + list(HUB_POINTERS)
    states, any_state = [{"name": "Hidden"}], []
    for trigger, who, holders, pointer in HUB_TRIGGERS:
        keep = who == "Keep"
        on = {"Bubble"} if keep else set(who) | set(holders or [])
        if not keep and (who or holders):
            on.add("Bubble")
        if pointer:
            on.add(pointer)
        paths = [p for p in shown if not (keep and p not in ("Bubble",) + tuple(HUB_POINTERS))]
        keys = [{"path": p, "keys": [{"t": 0, "value": p in on}]} for p in paths]
        states.append({"name": trigger, "clip": {"name": trigger, "length": 0.1, "wrap": "Once", "active": keys}})
        any_state.append({"to": trigger, "canTransitionToSelf": True, "duration": 0,
                          "conditions": [{"mode": "If", "parameter": trigger}]})
    return {"name": "HubTutorial", "parameters": [{"name": t, "type": "Trigger"} for t, _, _, _ in HUB_TRIGGERS],
            "defaultState": "Hidden", "states": states, "anyStateTransitions": any_state}


def main_menu():
    scene = node("Scene", rect(full=True), [], [
        node("CameraWide", rect(full=True), [{"type": "Camera", "orthographicSize": 540, "backgroundColor": "#101020"}]),
        node("CameraTall", rect(full=True), [{"type": "Camera", "orthographicSize": 960, "backgroundColor": "#101020"}]),
        node("ScenePrefab", rect(full=True), []),
    ])
    root = node("MainMenu", rect(full=True), [scene_image("#2A4D3AFF")], [
        scene,
        # Under the play panel: the panel's popups and their dims cover the bar.
        scene_progression(),
        play_mode(),
        pombletonium_popup(),
        powerup_store(),
        edit_mode(),
        placement_mode(),
        hub_tutorial(),
    ])
    return {"name": "MainMenu", "roots": [root]}


def prefab(name, root):
    return {"name": name, "roots": [root]}


def scene_image(color):
    # The scene and its backdrop are picked by camera rays, not by the widgets' pointer tests: a
    # tap on them must not count as a tap on a widget.
    return {"type": "Image", "color": color, "raycastTarget": False}


def collider(size):
    # Every hub mode picks slots by a camera ray: each slot carries its own box.
    return {"type": "BoxCollider2D", "size": [size, size]}


# The platform picture's own proportions (128 by 48): drawn at any other, the disc looks squashed.
PLATFORM_ASPECT = 48 / 128


def platforms(width, y):
    # The disc under a slot's prop, centred where the prop's base stands.
    h = round(width * PLATFORM_ASPECT)
    return [node("PlatformOff", rect(0, y, width, h), [scene_image("#55555580")]),
            node("PlatformOn", rect(0, y, width, h), [scene_image("#2A9D8FFF")], active=False)]


def slot(kind, index, x, y, size):
    prop = PROP_SIZES[kind]
    return node("%s%d" % (kind, index), rect(x, y, size, size),
                [{"type": kind + "ThemeSlot", "index": index}, collider(size)], platforms(size, -prop / 2 + 4) + [
        node("Prefab", rect(full=True), []),
        node("Effects", rect(full=True), []),
        node("Marker", rect(full=True), [], active=False),
    ])


def scene_template(scene, large, small):
    return node(scene, rect(full=True), [], [
        node("Title", rect(0, 360, 400, 50), [scene_title(scene, 26)]),
        node("LargeSlots", rect(full=True), [], [slot("Large", i, x, y, 150) for i, (x, y) in enumerate(large)]),
        node("SmallSlots", rect(full=True), [], [slot("Small", i, x, y, 90) for i, (x, y) in enumerate(small)]),
        node("MainSlot", rect(0, MAIN_SLOT_Y, 220, 220), [{"type": "MainThemeSlot", "index": 0}, collider(220)],
             platforms(180, -PROP_SIZES["Main"] / 2) + [
            node("Prefab", rect(full=True), []),
            node("Effects", rect(full=True), []),
            node("Marker", rect(full=True), [], active=False),
        ]),
    ])


PROP_CONTROLLER = PREFABS + "/HubProp.controller.json"


def prop_controller():
    # The triggers the slots send a placed prop: placed, locked in, tapped. Each plays and returns.
    def reaction(trigger):
        return {"to": trigger, "conditions": [{"mode": "If", "parameter": trigger}]}
    triggers = ["Placement", "LockIn", "Click"]
    states = [{"name": "Idle", "transitions": [reaction(t) for t in triggers]}]
    states += [{"name": t, "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]} for t in triggers]
    return {"name": "HubProp", "parameters": [{"name": t, "type": "Trigger"} for t in triggers],
            "defaultState": "Idle", "states": states}


# Each kind of slot's prop size: the large and small props and the main slot's building.
PROP_SIZES = {"Large": 140, "Small": 80, "Main": 190}
# Where the main slot stands: its building's base on the square, its roof under the scene's
# progress bar.
MAIN_SLOT_Y = 100


def prop_object(name, color, size):
    # The prop is drawn; its name stays in the template, hidden (a caption on the picture would
    # cover it).
    return node(name, rect(0, 0, size, size), [scene_image(color), {"type": "Animator", "controller": PROP_CONTROLLER}],
                [node("Label", rect(full=True), [text(name, 18, "#1B1B2FFF")], active=False)])


def town_hall_object():
    # The main slot's object: the broken hall, repaired by the "RepairedObject" upgrade; the
    # "Clock" upgrade hangs the clock over its door.
    size = PROP_SIZES["Main"]
    return node("TownHall", rect(0, 0, size, size), [{"type": "UpgradeableSceneObject", "upgrades": [
        {"upgradeId": "RepairedObject", "enabledObjects": ["Repaired"], "disabledObjects": ["Broken"]},
        {"upgradeId": "Clock", "enabledObjects": ["Clock"], "disabledObjects": []}]},
        {"type": "Animator"}], [
        node("Broken", rect(full=True), [scene_image("#8D6E63FF")],
             [node("Label", rect(full=True), [text("Town hall (broken)", 18)], active=False)]),
        node("Repaired", rect(full=True), [scene_image("#F4A261FF")],
             [node("Label", rect(full=True), [text("Town hall", 20)], active=False)], active=False),
        node("Clock", rect(0, size // 4, size // 4, size // 4),
             [{"type": "Image", "color": "#FFFFFFFF", "sprite": CLOCK_ICON, "raycastTarget": False}], active=False),
    ])


# Prop prices (design values, tune freely): the repair is the cheapest buy so a new player's 50
# vireze money covers it and the first large prop; later props of a scene cost more, and a scene's
# third large prop is its showpiece, paid in pomblestones only. Later scenes cost more: each step
# in the theme order adds half the base price (rounded to 5).
REPAIR_COST = 20
LARGE_COSTS = [30, 60]     # then the showpiece
SHOWPIECE_STONES = 5
SMALL_COSTS = [15, 25]
# The first scene's second upgrade of the hall, the clock the shop outro sends the player for. It
# costs what the repair costs, so a new player's 50 and level 1's win (10 at least) pay both, and
# level 2's win (10 at least) then pays the statue's 30.
CLOCK_COST = 20
CLOCK_ICON = "Sprites/UI/Clock.svg"          # the picture in the hall
CLOCK_ICON_ADDRESS = "Sprites/UI/Clock.png"  # the same picture as the store's icon loads it


def scaled(cost, step):
    return int(round(cost * (1 + 0.5 * step) / 5.0)) * 5


def scene_props(scene, large_names, small_names, step=0, clock=False, large_order=None):
    """`large_names` in price order (the showpiece last); `large_order`, when given, is the order
    they are listed in. `clock` adds the hall's clock upgrade after the repair."""
    base = PREFABS + "/" + scene + "/"
    props = [
        {"id": "StartingObject", "slotSize": 2, "propPrefab": base + "StartingObject.prefab.json",
         "propSelectedPrefab": base + "StartingObject.prefab.json"},
        {"id": "RepairedObject", "slotSize": 2, "upgradeObject": True, "cost": scaled(REPAIR_COST, step),
         "icon": "Sprites/Hub/TownHallRepaired.svg"},
    ]
    if clock:
        props.append({"id": "Clock", "slotSize": 2, "upgradeObject": True, "cost": scaled(CLOCK_COST, step),
                      "icon": CLOCK_ICON_ADDRESS})
    for name in large_order or large_names:
        i = large_names.index(name)
        price = {"cost": scaled(LARGE_COSTS[i], step)} if i < len(LARGE_COSTS) else \
            {"cost": 0, "redereRtoneCost": SHOWPIECE_STONES + step}
        props.append(dict({"id": name, "slotSize": 0}, **price, icon="Sprites/Hub/" + name + ".svg",
                          propPrefab=base + name + ".prefab.json",
                          propSelectedPrefab=base + name + ".prefab.json"))
    for i, name in enumerate(small_names):
        props.append({"id": name, "slotSize": 1, "cost": scaled(SMALL_COSTS[i], step), "icon": "Sprites/Hub/" + name + ".svg",
                      "propPrefab": base + name + ".prefab.json", "propSelectedPrefab": base + name + ".prefab.json"})
    return props


def intro_copy(scene):
    # What the scene intro shows behind its bubble; its controller (gen_tutorial_scenes.py) knows "Next".
    # The town hall's copy is its square (the dressing's picture); the other scenes show their
    # theme's postcard. The name sits on a ribbon along the bottom.
    theme = next(t for t, scenes in THEMES.items() if scene in scenes)
    picture = scene_image("#2A9D8FFF")
    if scene != "VirezeTownHall":
        picture.update({"color": "#FFFFFFFF", "sprite": "Sprites/Hub/Intro%s.svg" % theme})
    return node(scene + "Intro", rect(0, 0, 480, 400), [picture,
                                                        {"type": "Animator", "controller": INTRO_SCENE_CONTROLLER}],
                [node("NameBanner", rect(0, -150, 400, 72), [scene_image("#F4A261FF")]),
                 node("Label", rect(0, -146, 340, 56), [scene_title(scene, 30)])])


def scene_title(scene, size):
    # A scene's display name: its id is the key of the name in every language.
    t = text(scene, size)
    t["localizeKey"] = scene
    return t


def write_prefab(address, doc):
    path = os.path.join(DATA, address)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_json(path, doc)


def themes():
    write_prefab(PROP_CONTROLLER, prop_controller())
    write_prefab(REWARD_POPUP_CONTROLLER, reward_popup_controller())
    for theme, scenes in THEMES.items():
        entries = []
        for scene in scenes:
            if scene == "VirezeTownHall":
                large, small = ["Statue", "Fountain", "Bandstand"], ["Bench", "Lamp"]
                template = scene_template(scene, [(-175, -75), (0, -100), (175, -75)], [(-205, 105), (205, 105)])
            else:
                large, small = ["Statue"], ["Bench"]
                template = scene_template(scene, [(-150, -75)], [(150, -75)])
            base = PREFABS + "/" + scene + "/"
            write_prefab(base + scene + ".prefab.json", prefab(scene, template))
            write_prefab(base + scene + "Intro.prefab.json", prefab(scene + "Intro", intro_copy(scene)))
            start = town_hall_object() if scene == "VirezeTownHall" else \
                prop_object("StartingObject", "#8D6E63FF", PROP_SIZES["Main"])
            write_prefab(base + "StartingObject.prefab.json", prefab("StartingObject", start))
            for name in large:
                write_prefab(base + name + ".prefab.json", prefab(name, prop_object(name, "#E9C46AFF", PROP_SIZES["Large"])))
            for name in small:
                write_prefab(base + name + ".prefab.json", prefab(name, prop_object(name, "#A8DADCFF", PROP_SIZES["Small"])))
            # The first scene's guides: the shop outro offers the first free prop, so the clock
            # follows the repair; the statue's guide locks the first free large prop and offers
            # the second, so the showpiece (paid by the canister guide's pomblestones) is listed
            # before the statue.
            first = scene == "VirezeTownHall"
            entries.append({"id": scene, "scene": base + scene + ".prefab.json",
                            "introScene": base + scene + "Intro.prefab.json",
                            "sceneProps": scene_props(scene, large, small, scenes.index(scene), clock=first,
                                                      large_order=["Bandstand", "Statue", "Fountain"] if first
                                                      else None)})
        doc = {"id": theme, "backgrounds": BACKGROUNDS[theme], "scenes": entries}
        write_json(os.path.join(DATA, "Data", "Themes", theme + ".json"), doc)


def markers():
    catalog_path = os.path.join(DATA, "catalog.json")
    with open(catalog_path) as f:
        catalog_text = f.read()
    known = {e["address"] for e in json.loads(catalog_text)["entries"]}
    lines = []
    for address, name, size in MARKERS:
        path = PREFABS + "/" + name + ".prefab.json"
        write_prefab(path, prefab(name, node(name, rect(0, 0, size, size), [scene_image("#FFD16680")])))
        if address not in known:
            lines.append('    { "address": "%s", "path": "%s" }' % (address, path))
    if lines:
        # One entry a line, added before the list's end, so the rest of the file stays as it is.
        end = catalog_text.rindex("]")
        head = catalog_text[:end].rstrip()
        catalog_text = head + ",\n" + ",\n".join(lines) + "\n  " + catalog_text[end:]
        with open(catalog_path, "w") as f:
            f.write(catalog_text)


def main():
    write_json(os.path.join(DATA, "Animations", "HubTutorial.controller.json"), hub_tutorial_controller())
    catalog_merge.merge_entries(os.path.join(DATA, "catalog.json"), [
        {"address": HUB_TUTORIAL_CONTROLLER, "path": HUB_TUTORIAL_CONTROLLER + ".json", "type": "AnimatorController",
         "labels": ["Animations"]}])
    write_json(os.path.join(DATA, "Scenes", "MainMenu.scene.json"), main_menu())
    write_reward_popup_assets(DATA)
    themes()
    markers()


if __name__ == "__main__":
    main()
