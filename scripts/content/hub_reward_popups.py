"""The hub's daily-reward panel ("DailyReward", under the play panel) and canister popup
("PombletoniumPopup", under the hub root), with every child, trigger and parameter the code
binds. gen_hub_scenes.py places them; the animators' controllers are written by
authoring/animations/make_controllers.py and bound by controllers.py."""
from gen_ui_content import button, currency_icon, image, label, node, rect, text

# Closed balls, one pomble colour each, in ball order.
BALL_COLOURS = ["Pink", "Yellow", "Green", "Blue", "Red", "Purple", "Rainbow", "Zebra", "White"]
BALL_RING = "Sprites/UI/DailyBallRing.svg"
JACKPOT_BURST = "Sprites/Effects/JackpotBurst.svg"
CANISTER_GLASS = "Sprites/UI/Canister.svg"
CANISTER_FILL = "Sprites/UI/CanisterFill.svg"
# The fill's material: its "Fill" and "WaveAmplitude" are copied per canister by the popup.
CANISTER_FILL_MATERIAL = "Materials/CanisterFill.mat"
FILL_COLOUR = "#C03AE0FF"


def keyed(t, key):
    t["localizeKey"] = key
    return t


def keyed_label(name, key, value, x, y, w, h, size):
    return node(name, rect(x, y, w, h), [keyed(text(value, size), key)])


def keyed_button(name, key, value, x, y, w, h, children=(), active=True):
    b = button(name, value, x, y, w, h)
    keyed(b["children"][0]["components"][0], key)
    b["children"] += list(children)
    if not active:
        b["active"] = False
    return b


def small_caption(b, size):
    # The longer translations need the room: the caption one size down.
    b["children"][0]["components"][0]["fontSize"] = size
    return b


def picture(name, sprite, r, colour="#FFFFFFFF", active=True, aspect=False):
    c = {"type": "Image", "sprite": sprite, "color": colour, "raycastTarget": False}
    if aspect:
        c["preserveAspect"] = True
    return node(name, r, [c], active=active)


def ball(n, x, y):
    # The ball itself is the button; its cover is the closed pomble, hidden once it is opened.
    reward_item = node("RewardPrefab", rect(0, 0, 110, 46),
                       [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True, "raycastTarget": False},
                        {"type": "LayoutElement", "preferredWidth": 110, "preferredHeight": 46}],
                       [node("Count", rect(34, -10, 64, 30), [text("", 20)])], active=False)
    return node("RewardPrefab (%d)" % n, rect(x, y, 124, 124),
                [{"type": "Image", "color": "#FFFFFF40"}, {"type": "RedererBallButton", "style": "Highlight"},
                 {"type": "Animator"}], [
        picture("Highlighted", BALL_RING, rect(0, 0, 132, 132), active=False),
        picture("Cover", "Sprites/Pombles/%s.svg" % BALL_COLOURS[n - 1], rect(0, 0, 104, 104), aspect=True),
        reward_item,
        node("RewardsGroup", rect(0, 0, 116, 116),
             [{"type": "VerticalLayoutGroup", "spacing": 2, "childAlignment": 4}], active=False),
    ])


def bonus(n, x):
    return node("BonusReward%d" % n, rect(x, 0, 92, 92), [image("#FFFFFF30"), {"type": "Animator"}], [
        picture("RewardPrefab", "Sprites/UI/IconSlot.svg", rect(0, 0, 76, 76), active=False, aspect=True),
    ])


def daily_reward():
    balls = [ball(3 * row + col + 1, -136 + 136 * col, 136 - 136 * row) for row in range(3) for col in range(3)]
    window = node("Window", rect(0, 20, 500, 800), [image("#264653FF")], [
        keyed_label("Title", "DailyRewardTitle", "Daily reward", 0, 365, 460, 60, 36),
        keyed_label("Subtitle", "DailyRewardPick", "Pick a pomble!", 0, 318, 460, 40, 22),
        node("RewardContainer", rect(0, 95, 420, 420), [], balls),
        keyed_label("BonusTitle", "DailyRewardBonus", "Bonus", 0, -140, 300, 36, 22),
        node("BonusRewardContainer", rect(0, -202, 400, 96), [], [bonus(n, -120 + 120 * (n - 1)) for n in (1, 2, 3)]),
        small_caption(keyed_button("WatchAdButton", "DailyRewardWatchAd", "Watch an ad to pick again", 0, -285, 380, 58,
                                   active=False), 22),
        keyed_button("ConfirmButton", "DailyRewardConfirm", "Collect", 0, -350, 240, 58, active=False),
    ])
    # Over the balls, under nothing that takes taps: the effect never catches a tap.
    fx = node("JackpotFullScreenFx", rect(full=True), [], [
        picture("Burst", JACKPOT_BURST, rect(0, 110, 540, 540), aspect=True),
        node("Text", rect(0, 110, 500, 90), [keyed(text("JACKPOT!", 60, "#FFE066FF"), "DailyRewardJackpot")]),
    ], active=False)
    return node("DailyReward", rect(full=True), [image("#000000B0")], [window, fx], active=False)


def canister(n, x):
    inner = [
        node("FillColour", rect(0, 70, 64, 150), [{"type": "Image", "sprite": CANISTER_FILL, "color": FILL_COLOUR,
                                                   "material": CANISTER_FILL_MATERIAL, "raycastTarget": False}]),
        picture("Glass", CANISTER_GLASS, rect(0, 70, 100, 200), aspect=True),
        picture("LockIcon", "Sprites/UI/Lock.svg", rect(0, 70, 56, 56), active=False, aspect=True),
        node("PombletoniumCount", rect(0, -48, 150, 30), [text("", 20)]),
        node("Timer", rect(0, -48, 150, 30), [text("", 20)], active=False),
        keyed_button("CollectButton", "CanisterCollect", "Collect", 0, -112, 140, 58, active=False),
        keyed_button("SkipButton", "Skip", "Skip", 0, -112, 156, 58, [node("Cost", rect(0, -18, 146, 24), [text("", 18)])],
                     active=False),
    ]
    inner[-1]["children"][0]["rect"] = rect(0, 10, 146, 30)  # "Skip" over the price
    inner[-1]["children"][0]["components"][0]["fontSize"] = 17
    # A skip is paid in vireze money: the price carries its icon.
    inner[-1]["children"][1]["rect"] = rect(12, -14, 70, 24)
    inner[-1]["children"].append(currency_icon("VirezeMoney", -30, -14, 22, "CostIcon"))
    if n > 1:
        # The second canister is bought with vireze money (its icon beside the price); the third
        # in the platform store, whose localized price names its own currency.
        cost = [node("Cost", rect(14, -18, 80, 26), [text("", 20)]),
                currency_icon("VirezeMoney", -30, -18, 24, "CostIcon")] if n == 2 else \
            [node("Cost", rect(0, -18, 130, 26), [text("", 20)])]
        buy = keyed_button("PurchaseButton", "CanisterUnlock", "Unlock", 0, -112, 140, 70, cost, active=False)
        buy["children"][0]["rect"] = rect(0, 12, 130, 30)
        buy["children"][0]["components"][0]["fontSize"] = 20
        buy["components"].append({"type": "Animator"})
        inner.append(buy)
    return node("PombletoniumObject%d" % n, rect(x, 30, 164, 400), [], [
        node("Container", rect(full=True), [{"type": "Animator"}], inner),
    ])


def pombletonium_popup():
    next_ad = node("NextWatchAdButton", rect(0, -250, 360, 64), [image("#1B1B2FFF")], [
        keyed_label("Text", "PombletoniumNextAd", "Next speed-up in", -50, 0, 240, 50, 20),
        node("Time", rect(120, 0, 110, 50), [text("", 22)]),
    ], active=False)
    watch = keyed_button("WatchAdButton", "PombletoniumWatchAd", "Watch ad", -60, -250, 360, 64,
                         [node("Time", rect(120, 0, 110, 50), [text("", 22)])], active=False)
    watch["rect"] = rect(0, -250, 360, 64)
    watch["children"][0]["rect"] = rect(-60, 0, 230, 64)
    return node("PombletoniumPopup", rect(full=True), [], [
        node("CloseBg", rect(full=True), [image("#000000A0"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 520, 760), [image("#264653FF")], [
            keyed_label("Title", "PombletoniumTitle", "Canisters", 0, 340, 420, 56, 34),
            keyed_label("Description", "PombletoniumDescription",
                        "A full canister brews Rederertones. Collect them when it is ready!", 0, 282, 460, 60, 20),
            canister(1, -168), canister(2, 0), canister(3, 168),
            watch, next_ad,
            small_caption(keyed_button("RestorePurchases", "RestorePurchases", "Restore purchases", 0, -330, 280, 48,
                                       active=False), 20),
            button("CloseButton", "X", 222, 342, 56, 56),
        ]),
    ], active=False)


def canister_fill_material():
    return {"name": "CanisterFill", "shader": "UI/CanisterFill", "floats": {"Fill": 0, "WaveAmplitude": 0}}


def write_assets(data):
    """The fill material and its catalogue entry."""
    import json
    import os

    import catalog_merge
    path = "Materials/CanisterFill.mat.json"
    os.makedirs(os.path.join(data, "Materials"), exist_ok=True)
    with open(os.path.join(data, path), "w") as f:
        json.dump(canister_fill_material(), f, indent=1)
        f.write("\n")
    catalog_merge.merge_entries(os.path.join(data, "catalog.json"),
                                [{"address": CANISTER_FILL_MATERIAL, "path": path, "type": "Material"}])
