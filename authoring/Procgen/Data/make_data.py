#!/usr/bin/env python3
"""Writes the generator's data files in this folder: progression_data.json (phases 1-100),
test_levels.json, levelscripts_data.json and locked_levels.json (the hand-made levels 1-30).

Run from anywhere: python3 authoring/Procgen/Data/make_data.py
JSON keys are the record field names; enumerations are written as numbers (docs/authoring.md).
`quorbit-tools templates check` reads these files and lists every fault.

Design of the progression: phase n makes level n. Levels 1-30 are hand-made (locked), so phases
1-30 only restate their difficulty for reference runs; from 31 on the phases ramp further:
stronger target kinds enter the threat mix, modifiers grow, obstacles and keys appear, and the
victory conditions vary. From the file's tenth phase on every phase feeds one of the four
difficulty pools the endless generation draws from, each at least ten deep.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Enumerations as the level files store them.
T = dict(Vuvi=1, Vez=2, Doze=3, Ceramic=4, Rainbow=5, Zebra=6, Lead=7, Purple=8, Black=9, White=10,
         Pink=11, Yellow=12, Green=13, Blue=14, Red=15)
PU = dict(Maelstrom=1, SpikeBallStorm=3, BallisticMissile=9, VirezeAce=10, PopAndAwe=11, Phoenix=12,
          LightningStorm=13)
OB = dict(Rubber=1, DecayingRubber=2, Brick=3, Metal=4, Explosive=5)
VC = dict(PopAllRederer=0, PopXRederer=1, DegradeXLayers=2, DegradeXSpecificLayers=3, BeatXScore=4)
SMALL, MEDIUM, LARGE = 0, 1, 2

# Target kinds from weakest to strongest; a phase's threat mixes a window of this ladder.
LADDER = ["Red", "Blue", "Green", "Yellow", "Pink", "White", "Black", "Purple", "Lead", "Zebra",
          "Rainbow", "Ceramic", "Doze", "Vez", "Vuvi"]


def threat_level(kinds):
    # Weaker kinds of the window are more common.
    n = len(kinds)
    return {"rederer": [{"pombleType": T[k], "weight": round(1.0 + (n - i) * 0.5, 2)} for i, k in enumerate(kinds)]}


def ladder_top(level):
    """One past the strongest kind of the level's window. The hand-made levels end on Red, Blue and
    Green; from there a new kind joins every ten levels, so phase 100 reaches Zebra."""
    return min(len(LADDER), 3 + max(0, level - 25) // 10)


def threats(level):
    top = ladder_top(level)
    low = max(0, top - 5)
    main = LADDER[low:top]
    out = [{"threatLevel": threat_level(main), "weight": 3}]
    if top > 3:
        out.append({"threatLevel": threat_level(LADDER[max(0, top - 3):top]), "weight": 1})
    return out


def victory(level, difficulty):
    """Cycles through the five conditions; the hard ones ask for more.

    Generated levels are timed: the board climbs 50 units a round once its front reaches the
    settling line, and a target that reaches the top loses the level after about eight rounds
    unless the front rows are cleared. The counts are therefore small shares of the board, reached
    in roughly the first ten shots, and the clear-the-board levels are one-template levels."""
    v = {"conditions": [], "victoryPombleTypes": [], "victoryCounts": [], "victoryCountPercentages": []}

    def add(cond, kind, pct):
        v["conditions"].append(VC[cond])
        v["victoryPombleTypes"].append(T[kind] if kind else 0)
        v["victoryCounts"].append(0)
        v["victoryCountPercentages"].append(pct)

    scale = {"easy": 0, "medium": 1, "hard": 2, "extreme": 3}[difficulty]
    pick = level % 5
    if pick == 0:
        add("PopAllRederer", None, 100)
    elif pick == 1:
        add("PopXRederer", None, 10 + scale)
    elif pick == 2:
        add("DegradeXLayers", None, 6 + scale)
    elif pick == 3:
        # The second-weakest kind of the window, never above Pink: most targets degrade through it,
        # so its layers sit near the front too, not only in the back templates the board reaches
        # too late. Above Pink the ladder branches (White, Black and Purple all become Pink), so a
        # stronger kind would be found in one branch only.
        top = ladder_top(level)
        add("DegradeXSpecificLayers", LADDER[min(top - 1, max(0, top - 5) + 1, 4)], 20 + 2 * scale)
    else:
        add("BeatXScore", None, 8 + scale)
        if difficulty in ("hard", "extreme"):
            add("PopXRederer", None, 8)
    return v


def modifiers(level, difficulty):
    f = min(1.0, level / 100.0)
    zero = {"easy": 3.0, "medium": 2.0, "hard": 1.2, "extreme": 0.8}[difficulty]
    return {"camo": round(0.2 + f, 3), "regrow": round(0.1 + f * 0.8, 3), "fortified": round(f * 0.8, 3),
            "shielded": round(f * 0.6, 3), "probabilityOfZero": zero, "probabilityOfOne": 1.0,
            "probabilityOfTwo": round(0.3 + f, 3), "probabilityOfThree": round(f * 0.6, 3),
            "probabilityOfFour": round(f * 0.3, 3) if difficulty in ("hard", "extreme") else 0}


def powerups(level):
    names = list(PU)
    if level % 7 == 0:
        return []  # the fallback list: every powerup at weight 1
    k = 2 + level % 4
    start = level % len(names)
    return [{"weight": 1 + (i % 2), "type": PU[names[(start + i) % len(names)]]} for i in range(k)]


def obstacles(level):
    names = list(OB)
    if level < 12:
        return [{"type": OB["Rubber"], "weight": 1}]
    k = 1 + level % 3
    start = level % len(names)
    return [{"type": OB[names[(start + i) % len(names)]], "weight": 1 + i} for i in range(k)]


def difficulty_of(level):
    """Hand-made levels 1-30 ramp easy to hard; from 31 a repeating ten-level rhythm."""
    if level <= 9:
        return "easy"
    if level <= 30:
        return ["easy", "medium", "medium", "hard"][level % 4]
    return ["easy", "medium", "hard", "medium", "extreme", "easy", "medium", "hard", "easy", "extreme"][level % 10]


def size_of(level, difficulty):
    """Small boards first; medium ones join from level 50 for the harder classes and from 80 for
    all; the large scripts only where a phase forces one."""
    if level <= 50:
        return SMALL
    if level <= 80:
        return SMALL if difficulty == "easy" else MEDIUM
    return MEDIUM


def phase(level):
    difficulty = difficulty_of(level)
    clear_all = level % 5 == 0
    template_difficulty = {"easy": "easy", "medium": "medium", "hard": "hard", "extreme": "hard"}[difficulty]
    base = {"easy": 1.25, "medium": 1.1, "hard": 1.0, "extreme": 0.9}[difficulty]
    options = {
        "phaseName": "Phase %03d %s" % (level, difficulty),
        "isFullCustom": False,
        # Clear-the-board levels are breathers: the kinds the generated levels start with.
        "threats": threats(min(level, 31) if clear_all else level),
        "powerups": powerups(level),
        "obstacles": obstacles(level),
        "modifierWeights": modifiers(level, difficulty),
        "victoryConditions": victory(level, difficulty),
        "minimumShotsPerGame": 3 + level // 25,
        "maximumShotsPerGame": 40 if level < 50 else 60,
        "shotsMod": base,
        "customLevelScript": None,
        "altTags": [],
        "sizeOverride": SMALL if clear_all else size_of(level, difficulty),
        "difficultyOverride": template_difficulty,
        "forceLevelScript": "",
        "difficulty": difficulty,
        "maxRegrowStrength": 0,
    }
    if level <= 15:
        # Early levels: no obstacle layers yet and small scripts only.
        options["altTags"] = [{"disableTag": "obstacle", "replaceWithTag": "geometrical"}]
        options["sizeOverride"] = SMALL
    if level < 40:
        options["maxRegrowStrength"] = T["Yellow"]
    if level in (49, 99):
        options["forceLevelScript"] = "large-gauntlet"
    tags = None
    if clear_all:
        tags = ["single"]
    elif level % 10 == 7:
        tags = ["movers"]
    elif level % 10 == 3 and level > 20:
        tags = ["obstacles"]
    return {"name": "Level %d" % level, "options": options, "numberOfLevels": 1, "levelscriptTags": tags}


def layer(tags, repeats=1, regrow=100.0):
    return {"repeats": repeats, "tags": [{"tag": t, "weight": w} for t, w in tags], "maxRegrowPercentage": regrow}


def scripts():
    S = []

    def script(uid, name, size, tags, layers):
        S.append({"name": name, "levelSize": size, "layers": layers, "tags": tags, "UID": uid})

    G, P, O, F, M = "geometrical", "pictorial", "obstacle", "finisher", "movable"
    # One template and nothing else: a board a timed level can clear before it reaches the top.
    script("small-single", "Small single", SMALL, ["single"], [layer([("compact", 1)])])
    script("small-plain", "Small plain", SMALL, ["standard"],
           [layer([(G, 1)], 2), layer([(F, 1)])])
    script("small-picture", "Small picture", SMALL, ["standard"],
           [layer([(P, 2), (G, 1)]), layer([(G, 1)]), layer([(F, 1)])])
    script("small-movers", "Small movers", SMALL, ["standard", "movers"],
           [layer([(G, 1)]), layer([(M, 1)]), layer([(F, 1)])])
    script("small-walls", "Small walls", SMALL, ["standard", "obstacles"],
           [layer([(G, 1)]), layer([(O, 1)]), layer([(F, 1)], regrow=20.0)])
    script("medium-plain", "Medium plain", MEDIUM, ["standard"],
           [layer([(G, 2), (P, 1)], 3), layer([(F, 1)])])
    script("medium-gallery", "Medium gallery", MEDIUM, ["standard"],
           [layer([(P, 1)], 2), layer([(G, 1)]), layer([(F, 1)])])
    script("medium-movers", "Medium movers", MEDIUM, ["standard", "movers"],
           [layer([(G, 1)]), layer([(M, 2), (G, 1)], 2), layer([(F, 1)])])
    # The walls come second: a timed board's front must be poppable, or it leaks in a few rounds.
    script("medium-walls", "Medium walls", MEDIUM, ["standard", "obstacles"],
           [layer([(G, 1)]), layer([(O, 1), (G, 1)]), layer([(P, 1)]), layer([(F, 1)], regrow=30.0)])
    script("large-plain", "Large plain", LARGE, ["standard"],
           [layer([(G, 3), (P, 1)], 4), layer([(F, 1)])])
    script("large-mixed", "Large mixed", LARGE, ["standard", "movers"],
           [layer([(G, 1)], 2), layer([(M, 1), (P, 1)], 2), layer([(G, 1)]), layer([(F, 1)])])
    script("large-walls", "Large walls", LARGE, ["standard", "obstacles"],
           [layer([(G, 1)]), layer([(O, 2), (G, 1)], 3), layer([(F, 1)], regrow=25.0)])
    script("large-gauntlet", "Large gauntlet", LARGE, ["gauntlet"],
           [layer([(P, 1)]), layer([(O, 1), (M, 1)], 2), layer([(G, 1)], 2), layer([(F, 1)], 2, regrow=0.0)])
    by_size = {SMALL: [], MEDIUM: [], LARGE: []}
    for s in S:
        by_size[s["levelSize"]].append(s)
    return {"smallScripts": by_size[SMALL], "mediumScripts": by_size[MEDIUM], "largeScripts": by_size[LARGE],
            "All": S, "metaData": {"importerDataVersionId": 1}}


def test_phases():
    """A few fixed phases for test levels: one per difficulty class, plus a full-custom one."""
    out = [phase(n) for n in (31, 42, 55, 64)]
    for p, name in zip(out, ["Test easy", "Test medium", "Test hard", "Test extreme"]):
        p["name"] = name
        p["options"]["phaseName"] = name
    custom = phase(36)
    custom["name"] = custom["options"]["phaseName"] = "Test full custom"
    custom["options"]["isFullCustom"] = True
    custom["options"]["threats"] = []
    custom["options"]["customLevelScript"] = {
        "name": "Test pulsate", "levelSize": SMALL, "layers": [layer([("pulsate", 1)], 3)], "tags": [],
        "UID": "test-pulsate"}
    out.append(custom)
    return {"phases": out, "metaData": {"importerDataVersionId": 1}}


def write(name, value):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    write("progression_data.json", {"phases": [phase(n) for n in range(1, 101)],
                                    "metaData": {"importerDataVersionId": 1}})
    write("test_levels.json", test_phases())
    write("levelscripts_data.json", scripts())
    write("locked_levels.json", list(range(1, 31)))


if __name__ == "__main__":
    main()
