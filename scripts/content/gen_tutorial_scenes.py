#!/usr/bin/env python3
"""Writes the scene intros' content: the "SceneIntro" view (data/Scenes/SceneIntro.scene.json) with
every child the view binds, its canvas controller (a trigger per scene, "Click" and "Exit") and the
controller of the scenes' intro copies ("Next"). The intro copies themselves are the theme
templates gen_hub_scenes.py writes. Run from the repository root."""
import os

import catalog_merge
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


def main():
    write_json(os.path.join(DATA, CANVAS_CONTROLLER + ".json"), canvas_controller())
    write_json(os.path.join(DATA, SCENE_CONTROLLER + ".json"), scene_controller())
    catalog_merge.merge_entries(os.path.join(DATA, "catalog.json"), [
        {"address": c, "path": c + ".json", "type": "AnimatorController", "labels": ["Animations"]}
        for c in (CANVAS_CONTROLLER, SCENE_CONTROLLER)])
    write_json(os.path.join(DATA, "Scenes", "SceneIntro.scene.json"), scene_intro())


if __name__ == "__main__":
    main()
