#!/usr/bin/env python3
"""Writes the two shop screens' scenes with every child their code binds: "Store"
(data/Scenes/Store.scene.json: the product list with its four item templates, the toggle, restore
and developer buttons) and "SceneStore" (data/Scenes/SceneStore.scene.json: the prop list with its
item template, count, title, guide overlay, message popup and top-up panel). Both carry the
currency bar, the reward pop-ups and the navigation row. Run from the repository root; the content
pass dresses them and keeps every name."""
import os

from gen_hub_scenes import pip, scene_rewards, top_hud
from gen_shop_popups import PILE, mini_store, sprite
from gen_tutorial_scenes import tutorial_overlay
from gen_ui_content import DATA, button, currency_icon, image, keyed, label, node, popup, rect, text, write_json

# The list's item width; the screens are 540 wide.
ITEM_W = 500


def full():
    return rect(full=True)


def header(title_name, title, y=330):
    return [label(title_name, title, 0, y, 460, 60, 34)]


def nav_row():
    # Encyclopedia, scene selection, home, scene store, store: the row every menu screen shows.
    names = [("WikiButton", "Book", "MenuWiki"), ("ThemesButton", "Scenes", "MenuThemes"),
             ("HomeButton", "Home", "MenuHome"), ("SceneStoreButton", "Decor", "MenuSceneStore"),
             ("StoreButton", "Shop", "MenuStore")]
    buttons = []
    for i, (name, caption, key) in enumerate(names):
        b = keyed(button(name, caption, -216 + 108 * i, 0, 100, 70), key)
        if name != "HomeButton":
            b["children"].append(pip())
        buttons.append(b)
    return node("MainMenuButtons", rect(0, -430, 540, 80), [], buttons)


def background():
    # The blurred picture of the scene being decorated, loaded on every reveal.
    return node("PanelBg", full(), [], [node("Image", full(), [{"type": "Image", "color": "#FFFFFFFF",
                                                                "raycastTarget": False}])])


def scroll_list(root, items_height, templates, spacing=10, top=250):
    # A vertical list: the view clips, the content grows with its items.
    path = root + "/ScrollView"
    view = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 1], "pos": [0, top],
            "size": [ITEM_W + 20, items_height]}
    content = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 0]}
    return {"name": "ScrollView", "layer": "UI", "rect": view,
            "components": [{"type": "Image", "color": "#00000040"},
                           {"type": "ScrollRect", "content": path + "/Viewport/StoreButtons",
                            "viewport": path + "/Viewport", "horizontal": False, "vertical": True,
                            "movementType": 1}],
            "children": [node("Viewport", full(), [{"type": "RectMask2D"}, {"type": "RaycastTarget"}], [
                {"name": "StoreButtons", "layer": "UI", "rect": content,
                 "components": [{"type": "VerticalLayoutGroup", "spacing": spacing, "padding": [10, 10, 10, 10],
                                 "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
                                 "childForceExpandWidth": False, "childForceExpandHeight": False},
                                {"type": "ContentSizeFitter", "verticalFit": 2}],
                 "children": templates}])]}


def item(name, height, children, color="#264653F0"):
    n = node(name, rect(0, 0, ITEM_W, height), [image(color), {"type": "LayoutElement", "preferredWidth": ITEM_W,
                                                               "preferredHeight": height}], children)
    return n


def price(name, x, y, icon_color):
    # One currency's price: its small icon and the amount.
    return node(name, rect(x, y, 120, 40), [], [
        currency_icon(name, -40, 0, 30, "CurrencyIcon"),
        label("Cost", "0", 15, 0, 80, 40, 22),
    ])


def buy_button(name, caption, color):
    b = node(name, rect(170, 0, 140, 90), [image(color), {"type": "RedererBallButton", "style": "Highlight"}], [
        keyed(label("Text", caption, 0, 25, 140, 30, 18), "SceneStore.Buy"),
        price("VirezeMoney", 0, -5, "#FFD166FF"),
        price("Pombletonium", 0, -35, "#8E44ADFF"),
    ])
    return b


def scene_store_item():
    return item("SceneStoreButton", 120, [
        node("StoreIcon", rect(-190, 0, 96, 96), [image("#FFFFFFFF")]),
        label("Title", "", -35, 20, 230, 56, 20),
        node("SmallIcon", rect(-40, -25, 90, 28), [image("#A8DADCFF")], [keyed(label("Text", "Small", 0, 0, 90, 28, 16), "SceneStore.Small")],
             active=False),
        node("LargeIcon", rect(-40, -25, 90, 28), [image("#E9C46AFF")], [keyed(label("Text", "Large", 0, 0, 90, 28, 16), "SceneStore.Large")],
             active=False),
        buy_button("PurchaseButton", "Buy", "#2A9D8FFF"),
        buy_button("CantAffordButton", "Buy", "#6C757DFF"),
        node("Purchased", rect(170, 25, 140, 36), [image("#1B1B2FFF")], [keyed(label("Text", "Owned", 0, 0, 140, 36, 18), "SceneStore.Owned")],
             active=False),
        keyed(button("PlaceButton", "Place", 170, -22, 140, 44), "SceneStore.Place"),
    ])


def tutorial():
    return tutorial_overlay("SceneStore")


def message_popup():
    return popup("Popup", "", [button("Okay", "Okay", -110, -130, 200, 64), button("Cancel", "Cancel", 110, -130, 200, 64)])


def scene_store():
    root = "SceneStore"
    return {"name": root, "roots": [node(root, full(), [image("#264653FF")], [
        background(),
        label("StoreTitle", "", 0, 370, 460, 60, 34),
        label("Count", "0/0", 0, 315, 200, 40, 26),
        scroll_list(root, 640, [scene_store_item()], top=290),
        button("PurchaseAll", "Buy all", -200, 470, 100, 30),
        button("ResetAll", "Reset", 200, 470, 100, 30),
        top_hud(),
        nav_row(),
        scene_rewards(),
        mini_store(),
        message_popup(),
        tutorial(),
    ])]}


def counter(name, x, y, color):
    # A bundle's amount of one currency, with the currency's icon.
    return node(name, rect(x, y, 96, 36), [image(color)], [currency_icon(name, -32, 0, 28),
                                                          label("Count", "0", 14, 0, 64, 36, 20)])


def store_buy(x=175, y=0, w=130, h=70):
    return node("PurchaseButton", rect(x, y, w, h), [image("#2A9D8FFF"), {"type": "RedererBallButton",
                                                                         "style": "Highlight"}],
                [label("Cost", "-", 0, 0, w, h, 22)])


def bundle_item():
    # Title and price on top, the currencies and lives below, then up to four powerups.
    slots = [node("Powerup%d" % i, rect(-130 + 80 * (i - 1), -50, 70, 50), [], [
        node("Icon", rect(-15, 0, 40, 40), [image("#FFFFFFFF")]),
        label("Count", "", 20, 0, 40, 40, 18),
    ]) for i in range(1, 5)]
    return item("StoreButtonBundle", 170, [
        node("StoreIcon", rect(-195, 30, 90, 90), [image("#FFFFFFFF")]),
        label("Title", "", -20, 55, 220, 40, 24),
        counter("VirezeMoney", -90, 0, "#FFD166A0"),
        counter("Rederertones", 15, 0, "#8E44ADA0"),
        counter("Lives", 120, 0, "#E63946A0"),
        store_buy(185, 50, 120, 56),
    ] + slots)


def single_item():
    return item("StoreButtonSinglePack", 150, [
        node("StoreIcon", rect(-190, 0, 90, 90), [image("#FFFFFFFF")]),
        label("Title", "", -20, 40, 240, 40, 24),
        label("Description", "", -20, 0, 240, 40, 18),
        node("Reward", rect(-20, -45, 200, 40), [], [
            node("Instas", rect(-60, 0, 40, 40), [image("#3A86FFFF")], active=False),
            node("Canister", rect(-60, 0, 40, 40), [image("#6A4C93FF")], active=False),
            label("Count", "", 20, 0, 100, 40, 22),
        ]),
        store_buy(),
    ])


def small_item():
    return item("StoreButtonSmall", 100, [
        sprite("Icon", PILE, -190, 0, 70, 70),
        label("Title", "", -40, 15, 200, 40, 26),
        label("Description", "", -40, -22, 200, 30, 18),
        store_buy(),
    ])


def ad_item():
    return item("StoreButtonAdWatch", 100, [
        keyed(label("Title", "Free prize", -60, 15, 260, 40, 26), "Store.FreePrize"),
        keyed(label("Description", "Watch a video for today's prize", -60, -22, 300, 30, 16), "Store.FreePrizeDescription"),
        node("PurchaseButton", rect(175, 0, 130, 70), [image("#F4A261FF"), {"type": "RedererBallButton",
                                                                            "style": "Highlight"}],
             [keyed(label("Text", "Watch", 0, 0, 130, 70, 22), "Store.Watch")]),
    ], "#1D3557F0")


def store():
    root = "Store"
    developer = [button(n, t, -210 + 140 * i, 470, 120, 30) for i, (n, t) in
                 enumerate([("MoreMM", "+MM"), ("MoreRederertones", "+Stones"), ("MoreLives", "+Lives"),
                            ("ClearPurchases", "Clear")])]
    return {"name": root, "roots": [node(root, full(), [image("#264653FF")], [
        background(),
        keyed(label("Title", "Shop", 0, 370, 300, 60, 36), "MenuStore"),
        scroll_list(root, 620, [ad_item(), bundle_item(), single_item(), small_item()], top=330),
        button("ShowMore", "Show more", -110, -330, 200, 60),
        keyed(button("RestorePurchases", "Restore", 110, -330, 200, 60), "Store.Restore"),
        top_hud(),
        nav_row(),
        scene_rewards(),
    ] + developer)]}


def main():
    write_json(os.path.join(DATA, "Scenes", "Store.scene.json"), store())
    write_json(os.path.join(DATA, "Scenes", "SceneStore.scene.json"), scene_store())


if __name__ == "__main__":
    main()
