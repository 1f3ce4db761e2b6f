#!/usr/bin/env python3
"""Writes the scene intros' content and the screens' tutorial overlays: the "SceneIntro" view (data/Scenes/SceneIntro.scene.json) with
every child the view binds, its canvas controller (a trigger per scene, "Click" and "Exit") and the
controller of the scenes' intro copies ("Next"). The intro copies themselves are the theme
templates gen_hub_scenes.py writes. Run from the repository root."""
import os

import catalog_merge
import guide_figures
from gen_ui_content import DATA, image, node, rect, write_json

CANVAS_CONTROLLER = "Animations/SceneIntro.controller"
SCENE_CONTROLLER = "Animations/SceneIntroScene.controller"
SCENES = ["VirezeTownHall", "ParkPath", "VillageMarket", "BananaFarm", "OnTheBeach", "SurfsUp", "Shipwrecked",
          "Vuvarovavo"]


def scene_intro():
    scene = node("Scene", rect(full=True), [], [
        node("CameraWide", rect(full=True), [{"type": "Camera", "orthographicSize": 540, "backgroundColor": "#101020"}]),
        node("CameraTall", rect(full=True), [{"type": "Camera", "orthographicSize": 960, "backgroundColor": "#101020"}]),
    ])
    holder = node("ScenePrefab", rect(0, 120, 500, 420), [])
    bubble = node("SpeechBubble", rect(0, -250, 480, 180), [image("#FFFFFFEE")], [
        node("Text", rect(0, 0, 450, 160), [{"type": "Text", "text": "", "fontSize": 26, "color": "#1B1B2FFF",
                                              "alignment": 4, "raycastTarget": False}])])
    tutorial = node("Tutorial", rect(full=True), [], [
        node("Panel", rect(full=True), [image("#00000001"), {"type": "RedererBallButton", "style": "Highlight"}],
             active=False)])
    root = node("SceneIntro", rect(full=True), [image("#264653FF"), {"type": "Animator", "controller": CANVAS_CONTROLLER}],
                [scene, holder, bubble, tutorial])
    return {"name": "SceneIntro", "roots": [root]}


def pop(name, path, peak):
    keys = [[0, 1], [0.15, peak], [0.3, 1]]
    return {"name": name, "length": 0.3, "wrap": "Once",
            "curves": [{"path": path, "property": "localScale.x", "keys": keys},
                       {"path": path, "property": "localScale.y", "keys": keys}]}


def canvas_controller():
    """A scene's trigger brings the bubble in, "Click" nudges it, "Exit" takes it away."""
    triggers = SCENES + ["Click", "Exit"]
    states = [{"name": "Idle"}]
    for t in triggers:
        if t == "Exit":
            clip = {"name": "Exit", "length": 0.1, "wrap": "Once",
                    "active": [{"path": "SpeechBubble", "keys": [{"t": 0, "value": False}]}]}
        else:
            clip = pop(t, "SpeechBubble", 1.12 if t != "Click" else 1.05)
            clip["active"] = [{"path": "SpeechBubble", "keys": [{"t": 0, "value": True}]}]
        states.append({"name": t, "clip": clip})
    any_state = [{"to": t, "canTransitionToSelf": True, "duration": 0, "conditions": [{"mode": "If", "parameter": t}]}
                 for t in triggers]
    return {"name": "SceneIntro", "parameters": [{"name": t, "type": "Trigger"} for t in triggers],
            "defaultState": "Idle", "states": states, "anyStateTransitions": any_state}


def scene_controller():
    """The intro copy: still until "Next", then one bounce."""
    return {"name": "SceneIntroScene", "parameters": [{"name": "Next", "type": "Trigger"}], "defaultState": "Idle",
            "states": [{"name": "Idle"}, {"name": "Next", "clip": pop("Next", "", 1.08)}],
            "anyStateTransitions": [{"to": "Next", "canTransitionToSelf": True, "duration": 0,
                                     "conditions": [{"mode": "If", "parameter": "Next"}]}]}


# --- the overlays of the scene store, the theme selection and the encyclopedia: the tap target,
# the bubble, the guide the triggers bring in, the holder the theme selection places the mayor in,
# and the pointers. Each screen's generator takes its overlay from here.
VIEW_CONTROLLERS = {"SceneStore": "Animations/StoreTutorial.controller",
                    "ThemeSelect": "Animations/ThemeSelectTutorial.controller",
                    "Dedoreziziza": "Animations/DedorezizizaTutorial.controller"}
# trigger: (shown, or "Keep" for the bubble only)
VIEW_TRIGGERS = {
    "SceneStore": [("PatchVireze", ["Guide", "Bubble"]), ("PatchNext", ["Guide", "Bubble"]), ("TapIn", ["Pointer"]),
                   ("TapInStatue", ["PointerStatue"]), ("TapExit", [])],
    "ThemeSelect": [("Start", ["VirezeLeft", "Bubble"]), ("Next", ["VirezeLeft", "Bubble"]), ("Exit", [])],
    "Dedoreziziza": [("PatchDedoreziziza", ["Guide", "Bubble"]), ("Next", ["Guide", "Bubble"]), ("Exit", [])],
}
VIEW_SHOWN = ["Guide", "VirezeLeft", "Bubble", "Pointer", "PointerStatue"]


def tutorial_overlay(screen):
    """The overlay "Tutorial" of `screen` with its controller."""
    pointer = lambda name, x, y: node(name, rect(x, y, 70, 70), [image("#FFFFFFD0")], [
        node("Label", rect(0, 0, 70, 70), [{"type": "Text", "text": "\u261D", "fontSize": 40, "color": "#1B1B2FFF",
                                            "alignment": 4, "raycastTarget": False}])], active=False)
    return node("Tutorial", rect(full=True), [{"type": "Animator", "controller": VIEW_CONTROLLERS[screen]}], [
        node("Interactor", rect(full=True), [image("#00000030"), {"type": "RedererBallButton", "style": "Highlight"}],
             active=False),
        # The guide at the left, its bubble beside it: the name under the guide stays clear.
        guide_figures.overlay_guide("Guide", "Zezer", "Zezer", -190, -160, 150, 210),
        node("VirezeLeft", rect(-190, -160, 150, 210), [], [node("VirezeContainer", rect(0, 0, 150, 210))],
             active=False),
        node("Bubble", rect(80, -120, 370, 170), [image("#FFFFFFEE")], [
            node("Text", rect(0, 0, 350, 156), [{"type": "Text", "text": "", "fontSize": 22, "color": "#1B1B2FFF",
                                                  "alignment": 4, "raycastTarget": False}])], active=False),
        pointer("Pointer", 0, 250),
        pointer("PointerStatue", 0, 100),
    ], active=False)


def view_controller(screen):
    states, any_state = [{"name": "Hidden"}], []
    for trigger, on in VIEW_TRIGGERS[screen]:
        keys = [{"path": p, "keys": [{"t": 0, "value": p in on}]} for p in VIEW_SHOWN]
        states.append({"name": trigger, "clip": {"name": trigger, "length": 0.1, "wrap": "Once", "active": keys}})
        any_state.append({"to": trigger, "canTransitionToSelf": True, "duration": 0,
                          "conditions": [{"mode": "If", "parameter": trigger}]})
    name = VIEW_CONTROLLERS[screen].split("/")[-1].split(".")[0]
    return {"name": name, "parameters": [{"name": t, "type": "Trigger"} for t, _ in VIEW_TRIGGERS[screen]],
            "defaultState": "Hidden", "states": states, "anyStateTransitions": any_state}


def main():
    write_json(os.path.join(DATA, CANVAS_CONTROLLER + ".json"), canvas_controller())
    write_json(os.path.join(DATA, SCENE_CONTROLLER + ".json"), scene_controller())
    for screen, controller in VIEW_CONTROLLERS.items():
        write_json(os.path.join(DATA, controller + ".json"), view_controller(screen))
    catalog_merge.merge_entries(os.path.join(DATA, "catalog.json"), [
        {"address": c, "path": c + ".json", "type": "AnimatorController", "labels": ["Animations"]}
        for c in (CANVAS_CONTROLLER, SCENE_CONTROLLER) + tuple(VIEW_CONTROLLERS.values())])
    write_json(os.path.join(DATA, "Scenes", "SceneIntro.scene.json"), scene_intro())


if __name__ == "__main__":
    main()
