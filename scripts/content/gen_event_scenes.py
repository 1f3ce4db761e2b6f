#!/usr/bin/env python3
"""Writes the daily-goals and team-event screens' scenes (data/Scenes/Goals.scene.json,
data/Scenes/Events.scene.json) with every child their screens bind, and builds the team event's
reward popups the hub's "MainMenu" scene and the events screen hold (gen_hub_scenes.py places the
end popup). The art comes from authoring/art/gen_goal_icons.py. Run from the repository root."""
import os

from gen_ui_content import DATA, button, image, label, node, panel, rect, text, write_json

BLUR = "#1B1B2FCC"
# The fixed labels' texts and their keys: the label shows the active language's text.
LABEL_KEYS = {"Event over!": "EventEndTitle", "Milestone reached!": "MilestoneReachedTitle", "Collect": "CollectButton",
              "Daily goals": "DailyGoalsTitle", "Choose a goal": "ChooseGoalTitle", "Choose": "ChooseButton",
              "New goal!": "NewGoalButton", "New goal in": "NextGoalIn", "Rewards": "EventRewardsButton",
              "Refresh": "EventRefreshButton", "Ends in": "EventEndsIn", "Team milestones": "TeamMilestonesCaption",
              "Your rank": "YourRankCaption", "Skip": "Skip", "Okay": "Okay", "Cancel": "Cancel", "Home": "MenuHome",
              "Wiki": "MenuWiki", "Scenes": "MenuThemes", "Shop": "MenuSceneStore", "Store": "MenuStore"}


def stack(spacing, kind="VerticalLayoutGroup"):
    # Children keep their own sizes, one after another from the top (or the left).
    return {"type": kind, "spacing": spacing, "childAlignment": 1 if kind == "VerticalLayoutGroup" else 3,
            "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}


def fill(name, x, y, w, h, colour="#F4A261FF"):
    # A horizontal fill the code sets from 0 to 1.
    return node(name, rect(x, y, w, h), [{"type": "Image", "color": colour, "imageType": 3, "fillMethod": 0,
                                          "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}])


def icon(name, x, y, size):
    return node(name, rect(x, y, size, size), [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True,
                                                "raycastTarget": False}])


def milestones(y, with_icon=True):
    # The team's five-part bar with the goal icon at its left and the count under it.
    children = [icon("EventIcon", -210, 0, 56)] if with_icon else []
    for i in range(5):
        children.append(node("Track%d" % (i + 1), rect(-135 + i * 76, 0, 70, 22), [image("#00000060")]))
        children.append(fill("Fill%d" % (i + 1), -135 + i * 76, 0, 70, 22))
    children.append(label("Count", "0/0", 20, -34, 340, 36, 22))
    return node("Milestones", rect(0, y, 480, 90), [], children)


def reward_item(name, x, size=64):
    # One reward icon: the icon, the amount and the powerup marker (fields linked by `link`).
    return node(name, rect(x, 0, size, size + 20), [{"type": "EventRewardItem", "count": "./Count", "icon": "./Icon",
                                                     "pombleObj": "./PombleObj"}], [
        icon("Icon", 0, 10, size),
        node("PombleObj", rect(size // 2 - 6, size // 2, 18, 18), [image("#E63946FF")], active=False),
        label("Count", "", 0, -size // 2 - 2, size + 30, 28, 20),
    ])


def reward_row(name, y, items=3, titled=False, panels=False, w=440, h=96, size=64):
    fields = {"type": "EventRewardEntry"}
    children = []
    if panels:
        children.append(node("StandardPanel", rect(full=True), [image("#FFFFFF20")]))
        children.append(node("MyPanel", rect(full=True), [image("#FFD16680")], active=False))
        fields.update({"myPanel": "./MyPanel", "standardPanel": "./StandardPanel"})
    x0 = 40 if titled else -((items - 1) * 80) // 2
    if titled:
        children.append(node("Title", rect(-120, 0, 190, h - 10), [dict(text("", 20), alignment=3)]))
        fields["title"] = "./Title"
    children += [reward_item("Item%d" % k, x0 + k * (size + 16), size) for k in range(items)]
    return node(name, rect(0, y, w, h), [fields], children)


def localize(n):
    """Gives every fixed label its key (texts the code fills have none)."""
    for c in n.get("components", []):
        if c.get("type") == "Text" and c.get("text") in LABEL_KEYS:
            c["localizeKey"] = LABEL_KEYS[c["text"]]
    for child in n.get("children", []):
        localize(child)
    return n


def link(n, prefix=""):
    """Turns the "./Child" references of the reward rows and items into paths from the file's
    roots (what scene files hold); `prefix` is the path of `n`'s parent."""
    here = (prefix + "/" if prefix else "") + n["name"]
    for c in n.get("components", []):
        if c.get("type") in ("EventRewardEntry", "EventRewardItem"):
            for key, value in list(c.items()):
                if isinstance(value, str) and value.startswith("./"):
                    c[key] = here + "/" + value[2:]
    for child in n.get("children", []):
        link(child, here)
    return n


def popup_frame(name, title, children, confirm="Okay"):
    return panel(name, [
        node("CloseBg", rect(full=True), [image("#00000099"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 500, 640), [image("#264653FF")], [
            label("Header", title, 0, 270, 440, 50, 30),
            button("CloseButton", "X", 215, 285, 60, 60),
        ] + children + [button("ConfirmButton", confirm, 0, -260, 260, 72)]),
    ], "#00000000")


def event_end_popup():
    # The hub's result of an ended team event: goal icon and title, the player's rank, the team's
    # final progress and the rank rewards already paid.
    return localize(popup_frame("EventEndPopup", "Event over!", [
        icon("EventIcon", 0, 175, 110),
        label("EventTitle", "", 0, 90, 460, 60, 26),
        label("Rank", "", 0, 35, 460, 50, 30),
        milestones(-55),
        reward_row("RewardItems", -165, items=4),
    ], "Collect"))


def milestone_popup():
    # A team milestone reached: the goal's icon and title, the bar, and the milestone's rewards.
    return localize(popup_frame("MilestoneRewardPopup", "Milestone reached!", [
        icon("EventIcon", 0, 175, 110),
        label("EventTitle", "", 0, 90, 460, 60, 26),
        milestones(-10, with_icon=False),
        reward_row("RewardItems", -150, items=4),
    ], "Collect"))


def top_hud():
    from gen_hub_scenes import top_hud as hub_top_hud
    return hub_top_hud()


def scene_rewards():
    from gen_hub_scenes import scene_rewards as hub_scene_rewards
    return hub_scene_rewards()


def background():
    return node("PanelBg", rect(full=True), [], [
        node("Image", rect(full=True), [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False}]),
        node("Dim", rect(full=True), [image(BLUR)]),
    ])


def menu_row():
    return node("MainMenuButtons", rect(0, -430, 540, 90), [], [
        button("WikiButton", "Wiki", -200, 0, 96, 76),
        button("ThemesButton", "Scenes", -100, 0, 96, 76),
        button("HomeButton", "Home", 0, 0, 96, 76),
        button("SceneStoreButton", "Shop", 100, 0, 96, 76),
        button("StoreButton", "Store", 200, 0, 96, 76),
    ])


def small_label(b, size):
    # A button whose label is longer in other languages ("Überspringen").
    b["children"][0]["components"][0]["fontSize"] = size
    return b


def goal_item():
    # One slot of the goals screen (and one candidate of the selection popup): four states.
    active = node("ActiveGoalContainer", rect(full=True), [], [
        icon("LargeIcon", -165, 10, 90),
        node("Title", rect(5, 38, 240, 56), [dict(text("", 22), alignment=3)]),
        node("RewardsGroup", rect(35, -12, 300, 50), [stack(6, "HorizontalLayoutGroup")], [
            node("RewardItem", rect(0, 0, 96, 48), [], [
                icon("Icon", -26, 0, 40),
                node("Count", rect(22, 0, 52, 36), [dict(text("", 20), alignment=3)]),
            ])]),
        node("Fillbar", rect(35, -52, 300, 26), [image("#00000060")], [
            # Bound for the code, which draws nothing into it: left clear.
            node("SmallIcon", rect(-165, 0, 30, 30), [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}]),
            fill("Fill", 0, 0, 296, 22, "#2A9D8FFF"),
            label("Count", "", 0, 0, 300, 26, 18),
        ]),
        small_label(button("RemoveButton", "Skip", 188, 38, 120, 44), 18),
        node("CollectTick", rect(-200, 40, 36, 36), [image("#2A9D8FFF")], active=False),
        button("CollectButton", "Collect", 165, -48, 130, 54),
        button("SelectButton", "Choose", 165, -48, 130, 54),
    ])
    return node("GoalItem", rect(0, 0, 500, 170), [image("#264653F2")], [
        active,
        node("LockedContainer", rect(full=True), [], [
            node("Lock", rect(-180, 0, 60, 60), [image("#6C757DFF")]),
            label("Text", "", 30, 0, 380, 120, 22)], active=False),
        node("TimerContainer", rect(full=True), [], [
            label("Caption", "New goal in", 0, 30, 400, 40, 22),
            label("TimerText", "00:00:00", 0, -20, 300, 50, 32)], active=False),
        node("GoalReadyContainer", rect(full=True), [], [button("AvailableButton", "New goal!", 0, 0, 260, 80)],
             active=False),
        node("DEBUG", rect(200, 70, 60, 30), [], [button("SetProgress", "+", 0, 0, 60, 30)], active=False),
    ])


def goals():
    group = node("GoalGroup", rect(0, 30, 500, 542), [stack(16)], [goal_item()])
    select = panel("SelectGoalPopUp", [
        node("CloseBg", rect(full=True), [image("#00000099"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 520, 700), [image("#1D3557FF")], [
            label("Header", "Choose a goal", 0, 310, 440, 50, 30),
            button("CloseButton", "X", 225, 315, 60, 60),
            node("GoalGroup", rect(0, -20, 500, 542), [stack(16)], [goal_item()]),
        ]),
    ], "#00000000")
    confirm = panel("Popup", [
        node("CloseBg", rect(full=True), [image("#00000099"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 460, 380), [image("#264653FF")], [
            label("Title", "", 0, 130, size=32),
            label("Description", "", 0, 30, h=120, size=24),
            button("Close", "X", 195, 155, 60, 60),
            button("Cancel", "Cancel", -110, -120, 190, 70),
            button("Okay", "Okay", 110, -120, 190, 70),
        ]),
    ], "#00000000")
    root = node("Goals", rect(full=True), [image("#264653FF")], [
        background(),
        top_hud(),
        label("Header", "Daily goals", 0, 360, 460, 60, 36),
        group,
        button("CompleteAll", "Complete all", -150, -340, 200, 50),
        button("ResetTimers", "Reset timers", 150, -340, 200, 50),
        menu_row(),
        select,
        confirm,
        scene_rewards(),
    ])
    return {"name": "Goals", "roots": [link(localize(root))]}


def leaderboard_row(i):
    def ranked(name, colour):
        return node(name, rect(full=True), [image(colour)], [
            node("YourPanel", rect(full=True), [image("#FFD16666")], active=False),
            node("RankIcon", rect(-215, 0, 38, 38), [{"type": "Image", "color": "#FFFFFFFF", "preserveAspect": True}]),
        ], active=False)
    return node("Row%d" % i, rect(0, 0, 480, 48), [], [
        ranked("StandardPanel", "#FFFFFF18"),
        ranked("TopPanel", "#F4A26140"),
        label("Rank", str(i + 1), -177, 0, 36, 40, 22),
        # 24 characters at most (the longest a member's name is shown) fit on one line.
        node("Name", rect(-25, 0, 250, 44), [dict(text("", 18), alignment=3, supportRichText=False)]),
        icon("EventIcon", 130, 0, 34),
        node("Count", rect(195, 0, 90, 44), [dict(text("0", 22), alignment=5)]),
    ])


def events():
    board = node("LeaderboardGroup", rect(0, -95, 480, 530), [stack(5)],
                 [leaderboard_row(i) for i in range(10)], active=False)
    milestone_rows = [reward_row("Milestone%d" % (4 - k), 0, titled=True, panels=True, h=66, size=40) for k in range(5)]
    rank_rows = [reward_row("Rank%s" % "ABCD"[k], 0, titled=True, panels=True, h=66, size=40) for k in range(4)]
    rewards = panel("RewardsPopup", [
        node("CloseBg", rect(full=True), [image("#00000099"), {"type": "RedererBallButton", "style": "Highlight"}]),
        node("Box", rect(0, 0, 520, 860), [image("#1D3557FF")], [
            label("Header", "Rewards", 0, 395, 440, 50, 32),
            button("CloseButton", "X", 225, 395, 60, 60),
            label("MilestonesCaption", "Team milestones", 0, 348, 440, 36, 24),
            node("MilestoneRewardsGroup", rect(0, 160, 460, 338), [stack(2)], milestone_rows),
            label("RanksCaption", "Your rank", 0, -30, 440, 36, 24),
            node("RankRewardsGroup", rect(0, -190, 460, 270), [stack(2)], rank_rows),
        ]),
    ], "#00000000")
    root = node("Events", rect(full=True), [image("#264653FF")], [
        background(),
        top_hud(),
        label("EventTitle", "", 0, 370, 480, 60, 30),
        node("EndsIn", rect(0, 318, 300, 40), [], [
            label("Caption", "Ends in", -70, 0, 140, 40, 22),
            label("Timer", "00:00:00", 70, 0, 160, 40, 24)]),
        milestones(240),
        board,
        button("RewardsButton", "Rewards", -170, -420, 170, 70),
        button("HomeButton", "Home", 0, -420, 150, 70),
        button("RefreshButton", "Refresh", 170, -420, 170, 70),
        rewards,
        scene_rewards(),
        milestone_popup(),
    ])
    return {"name": "Events", "roots": [link(localize(root))]}


def main():
    write_json(os.path.join(DATA, "Scenes", "Goals.scene.json"), goals())
    write_json(os.path.join(DATA, "Scenes", "Events.scene.json"), events())


if __name__ == "__main__":
    main()
