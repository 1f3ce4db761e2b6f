#!/usr/bin/env python3
"""Writes the menu screens' functional scenes (data/Scenes/Title.scene.json, MainMenuTutorial.scene.json) with every child the
screens bind; the art comes later and keeps the names. Run from the repository root."""
import os

from gen_ui_content import DATA, button, image, keyed, label, node, panel, popup, rect, write_json


def title():
    account = node("AccountButton", rect(0, -260, 300, 70),
                   [image("#2A9D8FFF"), {"type": "RedererBallButton", "style": "Highlight"}], [
                       node("LoggedIn", rect(full=True), [], [label("Text", "", 0, 0, 300, 70, 22)], active=False),
                       node("Login", rect(full=True), [], [keyed(label("Text", "Log in", 0, 0, 300, 70, 24), "LogInButton")]),
                   ])
    quit_popup = popup("Popup", "Quit the game?", [keyed(button("Cancel", "Cancel", -110, -140, 200, 70), "Cancel"),
                                                    keyed(button("Okay", "Okay", 110, -140, 200, 70), "Okay")])
    keyed(quit_popup["children"][1]["children"][0], "QuitGameTitle")
    update_popup = popup("UpdatePopup", "Update", [keyed(button("Cancel", "Later", -110, -140, 200, 70), "RateLater"),
                                                   keyed(button("Okay", "Okay", 110, -140, 200, 70), "Okay")])
    keyed(update_popup["children"][1]["children"][0], "UpdateTitle")
    root = node("Title", rect(full=True), [image("#264653FF")], [
        node("Logo", rect(0, 313, 400, 250), [image("#FFFFFFFF")]),  # the emblem; the name sits on its ribbon
        label("Name", "Quorbit", 0, 260, 500, 100, 56),
        keyed(button("Button", "Play", 0, -120, 300, 90), "TitlePlay"),
        account,
        button("SkipTutorial", "Skip tutorial", -160, -400, 260, 60),
        button("ResetData", "Reset data", 160, -400, 260, 60),
        label("BuildNumber", "", 0, -450, 400, 40, 20),
        quit_popup,
        update_popup,
    ])
    return {"name": "Title", "roots": [root]}


def main_menu_tutorial():
    scene = node("Scene", rect(full=True), [], [
        node("CameraWide", rect(full=True), [{"type": "Camera", "orthographicSize": 540, "backgroundColor": "#101020"}]),
        node("CameraTall", rect(full=True), [{"type": "Camera", "orthographicSize": 960, "backgroundColor": "#101020"}]),
        node("VirezeTownHallIntro", rect(0, 120, 500, 400), [image("#E9C46AFF"), {"type": "Animator"}]),
    ])
    bubble = node("SpeechBubble", rect(0, -220, 480, 180), [image("#FFFFFFEE")], [
        node("Text", rect(full=True), [{"type": "Text", "text": "", "fontSize": 26, "color": "#1B1B2FFF",
                                        "alignment": 4, "raycastTarget": False}])])
    tutorial = node("Tutorial", rect(full=True), [], [
        node("Panel", rect(full=True), [image("#00000001"), {"type": "RedererBallButton", "style": "Highlight"}])])
    root = node("MainMenuTutorial", rect(full=True), [image("#264653FF"), {"type": "Animator"}], [
        scene, bubble, tutorial, button("PlayButton", "Play", 0, -400, 300, 90)])
    return {"name": "MainMenuTutorial", "roots": [root]}


def main():
    write_json(os.path.join(DATA, "Scenes", "Title.scene.json"), title())
    write_json(os.path.join(DATA, "Scenes", "MainMenuTutorial.scene.json"), main_menu_tutorial())


if __name__ == "__main__":
    main()
