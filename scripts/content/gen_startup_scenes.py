#!/usr/bin/env python3
"""Writes the start-up scenes (Main, TXSplashScreen, ApplicationInitScreen) and the splash's
frame sequence into data/. Run from the project root; the output is checked in."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindings  # noqa: E402
import dress  # noqa: E402


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "pos": list(pos), "size": list(size)}


FULL = rect((0, 0), (1, 1))
# The start's night field (authoring/art/uikit.py NIGHT): every camera and cover of the start
# shows it, so the splash's fade and the change to the loading screen never flash black.
NIGHT = "#141C40"


def ui(name, r, components, children=None, active=True):
    o = {"name": name, "layer": "UI", "rect": r, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def text(t, size, color="#FFFFFFFF"):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": 4, "raycastTarget": False}


def canvas(name, children):
    return ui(name, rect((0, 0), (0, 0), size=(540, 960), pivot=(0, 0)),
              [{"type": "Canvas", "renderMode": 0},
               {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5}],
              children)


def camera(name, color):
    return {"name": name, "transform": {"pos": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 1066.6666, "backgroundColor": color}]}


def write(path, scene):
    with open(path, "w") as f:
        json.dump(bindings.apply(dress.dress(scene), path), f, indent=1)
        f.write("\n")


main = {"name": "Main", "roots": [
    {"name": "Main", "components": [{"type": "Main", "localizationManager": "Data/Settings/LocalizationManager.asset"},
                    {"type": "MobileNotifications"}],
     "children": [camera("BootCam", NIGHT),
                  canvas("BootCanvas", [ui("Black", FULL, [{"type": "Image", "color": NIGHT + "FF"}])])]}]}

splash = {"name": "TXSplashScreen", "roots": [
    camera("SplashCam", NIGHT),
    canvas("SplashCanvas", [
        # The frames (the name drawn in them) play over the loading screen's picture and fade
        # into it at their end, so the loading screen follows without a cut.
        ui("Splash", FULL,
           [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/UI/Backgrounds/LoadingArt.svg"},
            {"type": "VideoPlayer", "url": "Splash", "length": 2.0},
            {"type": "Button"}])]),
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]}

bar_fill = ui("Fill", rect((0, 0), (1, 1), pivot=(0, 0.5)), [{"type": "Image", "color": "#E9C46AFF"}])
init = {"name": "ApplicationInitScreen", "roots": [
    camera("InitCam", NIGHT),
    canvas("InitCanvas", [
        ui("Background", FULL, [{"type": "Image", "color": "#FFFFFFFF", "sprite": "Sprites/UI/Backgrounds/LoadingArt.svg"}]),
        ui("BarPanel", rect((0.5, 0.5), (0.5, 0.5), pos=(0, -300), size=(420, 120)), [], [
            ui("LoadBar", rect((0.5, 1), (0.5, 1), pos=(0, -20), size=(400, 28)),
               [{"type": "Image", "color": "#00000080"},
                {"type": "LoadBar", "barTransform": "InitCanvas/BarPanel/LoadBar/Fill",
                 "loadingMessage": "InitCanvas/BarPanel/Message"}],
               [bar_fill]),
            ui("Message", rect((0.5, 0), (0.5, 0), pos=(0, 30), size=(420, 50)), [text("", 22)])]),
        ui("DownloadButton", rect((0.5, 0.5), (0.5, 0.5), pos=(0, -300), size=(420, 120)),
           [{"type": "Image", "color": "#2A9D8FFF"}, {"type": "RedererBallButton", "style": "Highlight"}],
           [ui("DownloadMessage", FULL, [text("", 22)])], active=False)]),
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]}

write("data/Scenes/Main.scene.json", main)
write("data/Scenes/TXSplashScreen.scene.json", splash)
write("data/Scenes/ApplicationInitScreen.scene.json", init)

# The splash frames (data/StreamingAssets/Splash) are drawn by authoring/art/gen_art.py.
