"""Dresses a generated scene or template in the UI kit (authoring/art/uikit.py) without touching
its structure: every object, name, component and binding stays; only images without a picture
get one. The image's colour stays the tint, so a layout's colours carry over onto the kit:

- a screen's opaque full-size root image: the screen's background picture, untinted; other
  full-size images (dims, curtains, input-catching backdrops): a flat fill;
- buttons (an object with a button component): the glossy button, nine-sliced;
- named hub scenery (platforms, props, the town hall): their drawn picture, untinted;
- banners: the ribbon; pips, locks, fire tiers: their badges; icons code fills in: an empty slot;
- thin bars: a flat fill; other boxes: the rounded panel (small ones the pill track).

Fully transparent images (input catchers) stay without a picture: nothing of them is drawn.
Idempotent: an image that has a picture is left alone.
"""

BUTTONS = {"RedererBallButton", "Button", "Toggle"}
UI_BACKGROUNDS = "Sprites/UI/Backgrounds/"
# The hub's backdrop is the town hall's square (its first scene); the others have their own.
BACKGROUNDS = {"Title": UI_BACKGROUNDS + "Title.svg", "ApplicationInitScreen": UI_BACKGROUNDS + "Loading.svg",
               "TXSplashScreen": UI_BACKGROUNDS + "Loading.svg", "MainMenuTutorial": UI_BACKGROUNDS + "Menu.svg",
               "MainMenu": "Sprites/Hub/TownHallSquare.svg"}
NAMED = {
    "PlatformOn": "Sprites/UI/PlatformOn.svg", "PlatformOff": "Sprites/UI/PlatformOff.svg",
    "Fountain": "Sprites/Hub/Fountain.svg", "Bench": "Sprites/Hub/Bench.svg", "Statue": "Sprites/Hub/Statue.svg",
    "Lamp": "Sprites/Hub/Lamp.svg", "Bandstand": "Sprites/Hub/Bandstand.svg", "StartingObject": "Sprites/Hub/Tree.svg",
    "Broken": "Sprites/Hub/TownHallBroken.svg", "Repaired": "Sprites/Hub/TownHallRepaired.svg",
    "VirezeTownHallIntro": "Sprites/Hub/TownHallSquare.svg", "Logo": "Sprites/UI/Logo.svg",
    "LoadingLarge": UI_BACKGROUNDS + "Loading.svg", "LoadingDart": "Sprites/UI/Spinner.svg",
    "DotPrefab": "Sprites/UI/Dot.svg",
    "Fire1": "Sprites/UI/FireTier1.svg", "Fire2": "Sprites/UI/FireTier2.svg", "Fire3": "Sprites/UI/FireTier3.svg",
}
# Pictures that replace the layout's plain panel and keep its tint.
MARKERS = {"SlotPositionFx": "Sprites/Hub/SlotMarker.svg", "SlotPositionSmallFx": "Sprites/Hub/SlotMarker.svg"}
SLICED = {"Sprites/UI/Panel.svg", "Sprites/UI/Button.svg", "Sprites/UI/Track.svg", "Sprites/UI/Banner.svg",
          "Sprites/UI/Header.svg"}


def alpha(colour):
    c = (colour or "#FFFFFFFF").lstrip("#")
    return int(c[6:8], 16) if len(c) == 8 else 255


def is_full(rect):
    return bool(rect) and rect.get("anchorMin") == [0, 0] and rect.get("anchorMax") == [1, 1]


def size_of(rect):
    if not rect or rect.get("anchorMin") != rect.get("anchorMax"):
        return None  # stretched with its parent: taken as large
    s = rect.get("size") or [0, 0]
    return min(abs(s[0]), abs(s[1]))


def pick(obj, image, depth, scene):
    name = obj.get("name", "")
    types = {c.get("type") for c in obj.get("components", [])}
    colour = image.get("color")
    if name in NAMED:
        return NAMED[name], True
    if name == "Icon":
        return "Sprites/UI/IconSlot.svg", False  # code sets the icon; until then an empty slot
    if "Pip" in name or name.endswith("Notification"):
        return "Sprites/UI/Pip.svg", False
    if name.endswith("Banner") and (size_of(obj.get("rect")) or 0) >= 32:
        return "Sprites/UI/Banner.svg", False
    if name.startswith("Lock"):
        return "Sprites/UI/Lock.svg", True
    if depth == 0 and is_full(obj.get("rect")) and alpha(colour) == 255:
        return BACKGROUNDS.get(scene, UI_BACKGROUNDS + "Menu.svg"), True
    if is_full(obj.get("rect")):
        return "Sprites/UI/Fill.svg", False  # a dim or a curtain over the screen (a dim may take taps)
    if types & BUTTONS:
        small = size_of(obj.get("rect"))
        if small is not None and small <= 64:
            return "Sprites/UI/ButtonRound.svg", False
        return "Sprites/UI/Button.svg", False
    small = size_of(obj.get("rect"))
    if small is None or small >= 64:
        return "Sprites/UI/Panel.svg", False
    if small >= 24:
        return "Sprites/UI/Track.svg", False
    return "Sprites/UI/Fill.svg", False


def dress_object(obj, depth, scene):
    for c in obj.get("components", []):
        if c.get("type") == "Image" and obj.get("name") in MARKERS and c.get("sprite") in (None, "Sprites/UI/Panel.svg"):
            c["sprite"] = MARKERS[obj["name"]]
            c.pop("imageType", None)
        if c.get("type") != "Image" or c.get("sprite"):
            continue
        if alpha(c.get("color")) == 0:
            continue
        if c.get("imageType") == 3:
            c["sprite"] = "Sprites/UI/Fill.svg"
            continue
        sprite, untinted = pick(obj, c, depth, scene)
        c["sprite"] = sprite
        if untinted:
            c["color"] = "#FFFFFFFF"
        if sprite in SLICED:
            c["imageType"] = 1
    for child in obj.get("children", []):
        dress_object(child, depth + 1, scene)


def dress(doc):
    """Dresses a scene or template document in place and returns it."""
    scene = doc.get("name", "")
    for root in doc.get("roots", []):
        dress_object(root, 0, scene)
    return doc
