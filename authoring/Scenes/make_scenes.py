#!/usr/bin/env python3
"""Writes the developer tools' scenes and templates: the layout editor, the stand-alone template
viewer, the grid and canvas demonstrations (authoring/Scenes/*.scene.json), the editor's tool
button, brush panel and avatar templates (authoring/Ui/...), the level picker's scene
(data/Scenes/LevelSelect.scene.json) and the test-level list. Landscape 1600 x 1000, every panel
labelled. Run from the repository root; the output is committed."""
import json
import os

W, H = 1600, 1000
PANEL = "#1E2433F0"
FIELD = "#FFFFFFFF"
BUTTON = "#3A86FFFF"


def rect(x=0, y=0, w=0, h=0, full=False, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    if full:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot), "pos": [x, y], "size": [w, h]}


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "layer": "UI", "rect": r, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color):
    return {"type": "Image", "color": color}


def text(value, size=20, color="#FFFFFFFF", align=4):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}


def label(name, value, x, y, w=360, h=30, size=18, align=3, color="#FFFFFFFF"):
    return node(name, rect(x, y, w, h), [text(value, size, color, align)])


def button(name, caption, x, y, w=160, h=36):
    return node(name, rect(x, y, w, h), [image(BUTTON), {"type": "Button"}],
                [node("Text", rect(full=True), [text(caption, 16)])])


def input_field(name, value, x, y, w=140, h=30):
    return node(name, rect(x, y, w, h), [image(FIELD), {"type": "InputField", "text": value, "textComponent": "./Text"}],
                [node("Text", rect(full=True), [text(value, 16, "#101010FF", 3)])])


def field_row(caption, name, value, y, x=-170):
    return [label(name + "Label", caption, x + 60, y, 170, 30, 16), input_field(name, value, x + 240, y)]


def dropdown(name, x, y, w=300, h=32):
    return node(name, rect(x, y, w, h), [image(FIELD), {"type": "Dropdown", "captionText": "./Label",
                                                          "template": "./Template",
                                                          "itemText": "./Template/Item/ItemLabel"}], [
        node("Label", rect(full=True), [text("", 16, "#101010FF", 3)]),
        node("Template", rect(0, -h, w, h), [image("#F0F0F0FF")], [
            node("Item", rect(0, 0, w, h), [image("#FFFFFFFF"), {"type": "Toggle", "isOn": False}], [
                node("ItemLabel", rect(full=True), [text("", 16, "#101010FF", 3)]),
            ]),
        ], active=False),
    ])


def toggle(name, caption, x, y, on=False):
    return node(name, rect(x, y, 240, 30), [{"type": "Toggle", "isOn": on, "graphic": "./Box/Mark"}], [
        node("Box", rect(-105, 0, 26, 26), [image(FIELD)], [node("Mark", rect(0, 0, 16, 16), [image("#2A9D8FFF")])]),
        label("Caption", caption, 20, 0, 200, 30, 16),
    ])


def panel(name, title, children, x, y, w, h, active=True, anchor=(0, 1), pivot=(0, 1)):
    return node(name, rect(x, y, w, h, anchor=anchor, pivot=pivot), [image(PANEL)],
                [label("Title", title, 0, h / 2 - 20, w - 20, 30, 20, 4)] + children, active)


def resolve(n, path):
    """Turns "./x" references into paths from the file's roots."""
    here = path + "/" + n["name"] if path else n["name"]
    for c in n.get("components", []):
        for k, v in list(c.items()):
            if isinstance(v, str) and v.startswith("./"):
                c[k] = here + "/" + v[2:]
    for ch in n.get("children", []):
        resolve(ch, here)


def doc(name, roots):
    for r in roots:
        resolve(r, "")
    return {"name": name, "roots": roots}


def write(path, d):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")


def camera(y=-800, size=900, bg="#C9D6DF"):
    return {"name": "EditorCamera", "tag": "MainCamera", "transform": {"pos": [0, y, -10]},
            "components": [{"type": "Camera", "orthographicSize": size, "backgroundColor": bg}]}


def canvas(children):
    return node("UiRoot", rect(0, 0, W, H, anchor=(0, 0), pivot=(0, 0)),
                [{"type": "Canvas", "renderMode": 0},
                 {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [W, H], "matchWidthOrHeight": 0.5}],
                children)


# --- panels shared by the editor and the stand-alone viewer ---

def template_viewer_panel(active=True):
    return panel("TemplateViewerPanel", "Template Viewer", [
        label("TagsLabel", "Tags", -120, 390, 120, 30, 16),
        input_field("TagsInputField", "geometrical, pictorial", 40, 390, 300),
        node("WidthRangeInput", rect(0, 345, 400, 34), [], [
            label("MinLabel", "Width min", -140, 0, 100, 30, 16), input_field("RangeMinInput", "5", -50, 0, 70),
            label("MaxLabel", "max", 40, 0, 60, 30, 16), input_field("RangeMaxInput", "100", 110, 0, 70),
        ]),
        button("LoadTemplatesButton", "Load", -120, 300, 110),
        button("PreviousButton", "< Prev", 0, 300, 110),
        button("NextButton", "Next >", 120, 300, 110),
        label("CounterText", "", 0, 260, 380, 30, 18, 4),
        label("DataReadoutText", "", 0, 20, 380, 440, 14, 0),
    ], 10, -60, 420, 880, active)


def sheet_viewer_panel(active=True):
    return panel("MasterTemplateSheetViewer", "Master Template Sheet Viewer", [
        label("FilterLabel", "Filter", -140, 390, 100, 30, 16),
        input_field("FilterListInput", "", 40, 390, 300),
        dropdown("SheetSelectDropdown", 0, 345, 380),
        button("PreviousButton", "< Prev", -120, 300, 110),
        button("NextButton", "Next >", 0, 300, 110),
        button("RegenerateButton", "Regenerate", 120, 300, 110),
        label("CounterText", "", 0, 260, 380, 30, 18, 4),
        label("DataReadoutText", "", 0, 20, 380, 440, 14, 0),
    ], 10, -60, 420, 880, active)


def level_viewer_panel(active=True):
    return panel("LevelViewer", "Level Viewer", [
        label("SetLabel", "Set", -160, 390, 80, 30, 16),
        dropdown("LevelSetSelectDropdown", 40, 390, 300),
        label("NumberLabel", "Level", -160, 345, 80, 30, 16),
        input_field("LevelNumberInput", "0", 0, 345, 160),
        button("LoadButton", "Load", 140, 345, 100),
        button("PreviousButton", "< Prev", -60, 300, 110),
        button("NextButton", "Next >", 60, 300, 110),
        label("CounterText", "", 0, 260, 380, 30, 18, 4),
        label("DataReadoutText", "", 0, 20, 380, 440, 14, 0),
    ], 10, -60, 420, 880, active)


def scrollbar():
    return node("DocumentScrollbar", rect(-20, 0, 24, 900, anchor=(1, 0.5), pivot=(1, 0.5)),
                [image("#00000040"), {"type": "Scrollbar", "handleRect": "./Handle", "direction": 3, "size": 0.2}],
                [node("Handle", rect(0, 0, 24, 180), [image("#FFFFFFC0")])])


def editor_scene():
    props = panel("PropertiesPanel", "Properties Panel", [
        node("DocumentPropertiesPanel", rect(0, 250, 400, 300), [image("#2A3142FF")],
             [label("Title", "Document", 0, 125, 380, 30, 18, 4)]
             + field_row("Width", "WidthInput", "1200", 85) + field_row("Height", "HeightInput", "1600", 50)
             + field_row("Pomble scale", "GlobalRedereRcaleInput", "1", 15) + field_row("Pivot x", "PivotXInput", "0.5", -20)
             + field_row("Pivot y", "PivotYInput", "0", -55)),
        node("GridPropertiesPanel", rect(0, -80, 400, 260), [image("#2A3142FF")],
             [label("Title", "Grid", 0, 105, 380, 30, 18, 4)]
             + field_row("Subdivisions", "SubdivisionsInput", "23", 65) + field_row("Vertical ratio", "VerticalRatioInput", "1", 30)
             + field_row("Offset x", "OffsetXInput", "0", -5) + field_row("Offset y", "OffsetYInput", "0", -40)),
    ], 10, -60, 420, 880)
    procgen = panel("ProcgenPanel", "Procgen Panel", [
        label("PhaseLabel", "Test phase", -120, 380, 160, 30, 16), input_field("TestPhaseInput", "0", 80, 380),
        button("GenerateSingleButton", "Generate one", 0, 335, 220),
        label("HowManyLabel", "Levels", -120, 280, 160, 30, 16), input_field("HowManyLevelsInput", "10", 80, 280),
        toggle("DeleteOldLevelsToggle", "Delete old levels", 0, 240),
        button("GenerateLevelsButton", "Generate progression", 0, 195, 260),
        label("ProgressText", "", 0, 163, 380, 24, 16, 4),
        node("TickBoxesContainer", rect(0, 0, 380, 300), [image("#2A3142FF")], [
            label("Title", "Options", 0, 130, 360, 30, 16, 4),
            toggle("TogglePrototype", "Option", 0, 90)]),
    ], 10, -60, 420, 880, active=False)
    tests = panel("TestPanel", "Tests Panel", [
        label("NameLabel", "Test level name", -110, 380, 180, 30, 16),
        input_field("SaveTestFileNameInput", "TestLevel", 90, 380, 180),
        button("SaveAsTestLevelButton", "Save as test level", 0, 335, 260),
        button("RebuildTestLevelIndexButton", "Rebuild test level index", 0, 290, 260),
        button("BuildTestAnimationLevel", "Build animation test", 0, 245, 260),
        label("PhaseLabel", "Test phase", -110, 200, 180, 30, 16), input_field("TestPhaseInput", "0", 90, 200),
        button("GenerateSingleButton", "Generate test level", 0, 155, 260),
    ], 10, -60, 420, 880, active=False)
    master = panel("MasterPanel", "Panels", [dropdown("UISelectDropdown", 0, -10, 380)], 10, -5, 420, 50)
    master["children"][0]["rect"]["pos"] = [-180, 0]
    master["children"][0]["rect"]["size"] = [0, 0]
    toolbar = panel("Toolbar", "Tools", [
        node("ToolbarButtonsContainer", rect(0, -10, 340, 40), [{"type": "HorizontalLayoutGroup", "spacing": 10}])],
        440, -5, 360, 80)
    tool_ui = panel("ToolUiPanel", "Tool", [node("ToolUiContainer", rect(0, -20, 300, 200), [])],
                    -10, -5, 320, 260, anchor=(1, 1), pivot=(1, 1))
    ui = canvas([props, procgen, template_viewer_panel(False), sheet_viewer_panel(False), level_viewer_panel(False),
                 tests, master, toolbar, tool_ui, scrollbar()])
    main = {"name": "DarivirOviza", "transform": {"pos": [0, 0, 0]},
            "components": [{"type": "DarivirOvizaMain", "editorCamera": "EditorCamera", "uiRoot": "UiRoot"}],
            "children": [{"name": "RedererContainer", "transform": {"pos": [0, 0, 0]}},
                         {"name": "CursorContainer", "transform": {"pos": [0, 0, 0]}}]}
    return doc("LayoutEditor", [camera(-800, 900), main, ui, {"name": "EventSystem", "components": [{"type": "EventSystem"}]}])


def viewer_scene():
    selector = panel("ToolSelect", "Viewer", [dropdown("ToolSelectDropdown", 0, -10, 380)], 10, -5, 420, 50)
    selector["children"][0]["rect"]["pos"] = [-180, 0]
    selector["children"][0]["rect"]["size"] = [0, 0]
    ui = canvas([sheet_viewer_panel(), template_viewer_panel(), level_viewer_panel(), selector, scrollbar()])
    main = {"name": "TemplateViewerMobile", "transform": {"pos": [0, 0, 0]},
            "components": [{"type": "TemplateViewerMobileMain", "editorCamera": "EditorCamera", "uiRoot": "UiRoot",
                            "fixedWidth": 700}],
            "children": [{"name": "RedererContainer", "transform": {"pos": [0, 0, 0]}}]}
    return doc("TemplateViewer", [camera(-400, 437.5), main, ui, {"name": "EventSystem", "components": [{"type": "EventSystem"}]}])


def grid_test_scene():
    return doc("GridTest", [camera(0, 500, "#14213D"),
                            {"name": "GridTest", "transform": {"pos": [0, 0, 0]}, "components": [{"type": "GridTest"}]}])


def paper_scene():
    return doc("Paper", [camera(0, 160, "#30343F"),
                         {"name": "PaperHost", "transform": {"pos": [0, 0, 0]}, "components": [{"type": "PaperHost"}]}])


def tool_button():
    return doc("ToolButton", [node("ToolButton", rect(0, 0, 160, 36), [
        image(BUTTON), {"type": "Button"}, {"type": "ToolButton", "button": "ToolButton", "textField": "ToolButton/Text"}],
        [node("Text", rect(full=True), [text("TOOL", 16)])])])


def brush_tool_ui():
    return doc("BrushToolUi", [node("BrushToolUi", rect(0, 0, 300, 200), [image("#2A3142FF")], [
        label("Title", "Brush", 0, 80, 280, 30, 18, 4),
        label("InfoTextField", "", 0, 50, 280, 26, 14, 4),
        label("ModeLabel", "Mode", -110, 15, 70, 30, 16), dropdown("ModeDropdown", 40, 15, 200),
        label("TypeLabel", "Type", -110, -25, 70, 30, 16), dropdown("PombleTypeDropdown", 40, -25, 200),
        toggle("SnapToGridToggle", "Snap to grid", 0, -65),
    ])])


def avatar(name, kind):
    return {"name": name, "roots": [{"name": name, "transform": {"pos": [0, 0, 0]},
                                     "components": [{"type": "SpriteRenderer", "sortingOrder": 10},
                                                    {"type": kind, "spriteRenderer": name}]}]}


def game_button(name, caption, x, y, w, h):
    # The level picker is a game screen: its clicks are bound through the game's own button.
    b = button(name, caption, x, y, w, h)
    b["components"] = [c if c.get("type") != "Button" else {"type": "RedererBallButton", "style": "Highlight"}
                       for c in b["components"]]
    return b


def level_select_scene():
    ui = node("LevelSelect", rect(full=True), [image("#1B1B2FF0")], [
        label("Title", "Level select (developer)", 0, 400, 500, 60, 32, 4),
        label("LevelLabel", "Level", -150, 300, 120, 40, 24),
        input_field("LevelInput", "1", 60, 300, 240, 50),
        toggle("Toggle", "Debug", 0, 240, True),
        game_button("PlayButton", "Play", -130, 170, 220, 60),
        game_button("SetButton", "Set level", 130, 170, 220, 60),
        game_button("RandomLevel", "Random level", 0, 100, 300, 60),
        label("TestLabel", "Test levels", 0, 30, 300, 40, 24, 4),
        dropdown("TestLevelsDropdown", 0, -20, 400, 50),
        game_button("PlayTestLevelButton", "Play test level", 0, -90, 300, 60),
        game_button("RedererLevel", "Pooooombles", -130, -170, 220, 60),
        game_button("SparseLevel", "Doze test", 130, -170, 220, 60),
        game_button("OpenTemplateViewerButton", "Template viewer", 0, -250, 300, 60),
        game_button("Back", "Back", 0, -380, 220, 60),
    ])
    return doc("LevelSelect", [ui])


if __name__ == "__main__":
    write("authoring/Scenes/LayoutEditor.scene.json", editor_scene())
    write("authoring/Scenes/TemplateViewer.scene.json", viewer_scene())
    write("authoring/Scenes/GridTest.scene.json", grid_test_scene())
    write("authoring/Scenes/Paper.scene.json", paper_scene())
    write("authoring/Ui/ToolButton.prefab", tool_button())
    write("authoring/Ui/ToolUi/BrushToolUi.prefab", brush_tool_ui())
    write("authoring/Ui/ToolUi/PombleAvatar.prefab", avatar("PombleAvatar", "PombleAvatar"))
    write("authoring/Ui/ToolUi/ObstacleAvatar.prefab", avatar("ObstacleAvatar", "ObstacleAvatar"))
    write("data/Scenes/LevelSelect.scene.json", level_select_scene())
    write("data/Data/LevelData/TestLevels/LevelList.json", {"levelNames": ["Pooooombles", "DozeTest"]})
