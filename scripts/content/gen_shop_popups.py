"""The purchase panels and the two shop popups, with every child their code binds:

- purchase_panel(): the root view's "PurchasePanel" (in progress, complete with its "Image" and
  "Description", failed, failed without internet, cancelled; each outcome with its "Confirm");
- mini_store(): the vireze-money top-up popup ("Title", "StoreButtons" holding the pack template
  "StoreButtonSmall" with "PurchaseButton", "Cost", "Title", "Description"; "CloseBg", "Close",
  "Cancel"), used by the hub's play mode, the play screen and the scene store;
- powerup_store(): the hub's powerup shop ("TopHud" counter, "StoreButtons" and "IapStoreButtons"
  with the "PowerupStoreButton" and "IapPowerupStoreButton" templates beside the list, the
  "ConfirmPopUp" with its icon, texts, "Count" badge, cost and buttons).

The generators that write those scenes import these; the content pass dresses them and keeps every
name."""
from gen_ui_content import button, image, label, node, rect, text

WINDOW = "#264653FF"
ROW = "#457B9DFF"
GOLD = "#FFD166FF"
CLEAR = "#00000000"
PILE = "Sprites/UI/StoreIcons/VirezeMoneyPile.svg"
COIN = "Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.svg"


def keyed(value, key, size=26):
    t = text(value, size)
    t["localizeKey"] = key
    return t


def keyed_label(name, value, key, x, y, w=440, h=60, size=28):
    return node(name, rect(x, y, w, h), [keyed(value, key, size)])


def keyed_button(name, value, key, x, y, w=220, h=70):
    return node(name, rect(x, y, w, h), [image("#3A86FFFF"), {"type": "RedererBallButton", "style": "Highlight"}],
                [node("Text", rect(full=True), [keyed(value, key, 26)])])


def backdrop(name="CloseBg", color="#00000099"):
    return node(name, rect(full=True), [image(color), {"type": "RedererBallButton", "style": "Highlight"}])


def sprite(name, address, x, y, w, h, color="#FFFFFFFF"):
    return node(name, rect(x, y, w, h), [{"type": "Image", "color": color, "sprite": address, "preserveAspect": True}])


def outcome(name, caption, key, children=()):
    return node(name, rect(full=True), [image("#000000B0")], [
        node("Box", rect(0, 0, 440, 420), [image(WINDOW)], [
            keyed_label("Text", caption, key, 0, 130, 400, 80, 28),
            *children,
            keyed_button("Confirm", "Okay", "Okay", 0, -150),
        ])], active=False)


def purchase_panel():
    # Always active over every screen; transparent to taps itself, its shown panel takes them.
    return node("PurchasePanel", rect(full=True), [], [
        node("ProcessPurchase", rect(full=True), [image("#000000B0")],
             [keyed_label("Text", "Purchasing...", "PurchaseInProgress", 0, 0, 440, 80, 30)], active=False),
        outcome("PurchaseComplete", "Thank you!", "PurchaseCompleteTitle", [
            sprite("Image", PILE, 0, 40, 120, 120),
            label("Description", "", 0, -50, 400, 80, 22),
        ]),
        outcome("PurchaseFailed", "The purchase did not go through.", "PurchaseFailedText"),
        outcome("PurchaseFailedNoInternet", "No internet connection: try again when you are online.",
                "PurchaseFailedNoInternetText"),
        outcome("PurchaseCancelled", "The purchase was cancelled.", "PurchaseCancelledText"),
    ])


def pack_button():
    # One vireze-money pack: the amount, the caption and the store's price on the buy button.
    return node("StoreButtonSmall", rect(0, 0, 420, 84),
                [image(ROW), {"type": "LayoutElement", "preferredWidth": 420, "preferredHeight": 84}], [
        sprite("Icon", PILE, -165, 0, 70, 70),
        label("Title", "0", -40, 14, 180, 40, 28),
        label("Description", "", -40, -20, 180, 30, 18),
        node("PurchaseButton", rect(120, 0, 150, 64), [image("#2A9D8FFF"), {"type": "RedererBallButton", "style": "Highlight"}],
             [label("Cost", "-", 0, 0, 150, 64, 24)]),
    ])


def mini_store():
    return node("MiniStore", rect(full=True), [], [
        backdrop(),
        node("Window", rect(0, 0, 470, 620), [image(WINDOW)], [
            # Clear of the close button at the top right, in every language.
            keyed_label("Title", "Get more coins", "MiniStoreTitle", 0, 260, 340, 60, 30),
            button("Close", "X", 205, 280, 50, 50),
            node("StoreButtons", rect(0, 10, 430, 380), [{"type": "VerticalLayoutGroup", "spacing": 8}], [pack_button()]),
            keyed_button("Cancel", "Not now", "MiniStoreCancel", 0, -250, 200, 60),
        ]),
    ], active=False)


def counter_hud():
    # The shop's own vireze-money counter.
    return node("TopHud", rect(0, 420, 540, 80), [image("#1D3557FF")], [
        node("VirezeMoney", rect(-150, 0, 180, 50), [image("#264653FF")], [
            sprite("Icon", COIN, -70, 0, 40, 40),
            label("Text", "$0", 15, 0, 130, 50, 24)]),
    ])


def powerup_row(name, sold):
    cost = (node("CostContainer", rect(160, 0, 120, 44), [], [
        node("VirezeMoney", rect(0, 0, 120, 44), [image("#2A9D8FFF")], [
            sprite("Icon", COIN, -40, 0, 28, 28),
            label("Cost", "0", 15, 0, 80, 44, 22)])])
            if sold else keyed_label("StoreText", "+Store", "PowerupStoreMore", 160, 0, 120, 44, 20))
    return node(name, rect(0, 0, 460, 52),
                [image(ROW), {"type": "LayoutElement", "preferredWidth": 460, "preferredHeight": 52}], [
        node("StoreIcon", rect(-200, 0, 46, 46), [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True}]),
        label("Title", "", -50, 9, 220, 28, 20),
        node("Count", rect(-50, -13, 220, 24), [], [label("Text", "0", 0, 0, 220, 24, 16)]),
        cost,
        node("PurchaseButton", rect(full=True), [image(CLEAR), {"type": "RedererBallButton", "style": "Highlight"}]),
    ])


def confirm_popup():
    return node("ConfirmPopUp", rect(full=True), [], [
        backdrop(),
        node("Window", rect(0, 0, 460, 560), [image(WINDOW)], [
            node("Pomble", rect(0, 170, 130, 130), [image("#1D3557FF")], [
                node("Icon", rect(0, 0, 110, 110), [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True}])]),
            label("Title", "", 0, 75, 420, 50, 30),
            label("Description", "", 0, 5, 420, 80, 20),
            node("Count", rect(0, -65, 160, 44), [image(GOLD), {"type": "Animator"}], [label("Text", "0", 0, 0, 160, 44, 24)]),
            node("CostContainer", rect(0, -125, 300, 50), [], [
                node("VirezeMoney", rect(0, 0, 160, 50), [image("#2A9D8FFF")], [
                    sprite("Icon", COIN, -55, 0, 34, 34),
                    label("Cost", "0", 15, 0, 110, 50, 24)])]),
            keyed_button("ConfirmButton", "Buy 3", "PowerupStoreBuy", 0, -205, 220, 64),
            button("CloseButton", "X", 200, 250, 50, 50),
        ]),
    ], active=False)


def powerup_store():
    return node("PowerupStore", rect(full=True), [], [
        backdrop(),
        counter_hud(),
        node("Window", rect(0, -20, 500, 800), [image(WINDOW)], [
            keyed_label("Title", "Powerups", "PowerupStoreTitle", 0, 360, 420, 60, 32),
            node("List", rect(0, 40, 470, 620), [], [
                node("StoreButtons", rect(0, 0, 470, 620), [{"type": "VerticalLayoutGroup", "spacing": 4}]),
                powerup_row("PowerupStoreButton", True),
                powerup_row("IapPowerupStoreButton", False),
            ]),
            node("IapStoreButtons", rect(0, -320, 470, 80), [{"type": "VerticalLayoutGroup", "spacing": 4}]),
        ]),
        button("CloseButton", "X", 225, 350, 50, 50),
        confirm_popup(),
    ], active=False)
