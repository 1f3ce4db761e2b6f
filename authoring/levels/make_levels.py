#!/usr/bin/env python3
"""Writes the first thirty progression levels (data/Data/LevelData/Levels/progression_level_0000000N.json).

Each level below is a short list of rows and extras with the intent of the level beside it; the
ramp introduces one pomble type, modifier, obstacle material or victory condition at a time.
Shot counts here are first guesses: `quorbit-tools levelrun measure` rewrites numberOfAttempts
from measured play, so run it again after changing a layout (this script would undo it).
Usage: python3 authoring/levels/make_levels.py [--out DIR]"""
import argparse
import json
import pathlib

# Pomble types and powerups by value (the level file stores numbers only).
VUVI, VEZ, DOZE, CERAMIC, RAINBOW, ZEBRA, LEAD, PURPLE, BLACK, WHITE = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
PINK, YELLOW, GREEN, BLUE, RED, GOLDEN, POWERUP, POMBLETONIUM = 11, 12, 13, 14, 15, 16, 17, 18
MAELSTROM, DODEZ_STORM, SPIKE_STORM, SUPPLY, RADAR, HEART = 1, 2, 3, 4, 5, 6
MISSILE, ACE, POP_AWE, PHOENIX, LIGHTNING, ANTI, MEGAS = 9, 10, 11, 12, 13, 14, 15
TACK, BOMB, ARCANE, VLINE, HLINE = 100, 101, 102, 103, 104
RUBBER, DECAYING, BRICK, METAL, EXPLOSIVE = 1, 2, 3, 4, 5
POP_ALL, POP_X, DEGRADE_X, DEGRADE_SPECIFIC, BEAT_SCORE = 0, 1, 2, 3, 4

SPACING = 70.0
TOP = 240.0  # first row; the board scrolls in from below and rises towards the shooters


def pomble(x, y, t, camo=False, regrow=False, fortified=False, shielded=False, powerup=0, anim=None):
    data = t | (64 if camo else 0) | (128 if regrow else 0) | (256 if fortified else 0) | (512 if shielded else 0)
    data |= powerup << 10
    record = {"pos": {"x": round(x, 1), "y": round(y, 1)}, "data": data}
    if anim:
        record["animDef"] = anim
    return record


def sway(amplitude, duration, phase=0.0, waveform=0):
    axis = {"duration": duration, "amplitude": amplitude, "phase": phase, "reverse": False,
            "signalOffset": 0.0, "waveform": waveform}
    return {"offset": {"x": 0.0, "y": 0.0}, "xAnimation": axis, "yAnimation": None, "speed": 10.0}


def rows(spec, top=TOP, spacing=SPACING, **mods):
    """spec: list of (type, count) per row, centred; mods apply to every pomble of these rows."""
    out = []
    for r, (t, count) in enumerate(spec):
        y = top - r * spacing
        offset = (r % 2) * spacing / 2 if count > 1 else 0.0
        for i in range(count):
            x = (i - (count - 1) / 2) * spacing + offset
            x = max(-560.0, min(560.0, x))
            out.append(pomble(x, y, t, **mods))
    return out


def obstacle(x, y, kind, key=0, lock=0):
    return {"type": kind, "position": {"x": x, "y": y}, "keyIndex": key, "lockIndex": lock}


def level(intent, difficulty, attempts, pombles, obstacles=(), victory=((POP_ALL, 0, 0),), timed=False, scale=1.0,
          first_hero=None):
    record = {
        "timedLevel": timed,
        "victoryConditions": [v[0] for v in victory],
        "victoryPombleTypes": [v[1] for v in victory],
        "victoryCounts": [v[2] for v in victory],
        "numberOfAttempts": attempts,
        "redereRcale": scale,
        "allowedVirezes": [],
        "rederer": pombles,
        "obstacles": list(obstacles),
        "metaData": {"phaseName": intent, "difficulty": difficulty, "templatesUsed": ["authoring/levels"],
                     "seedUsed": 0, "totalRedererInLevel": len(pombles), "totalHPInLevel": 0, "totalLayersInLevel": 0},
    }
    if first_hero is not None:
        record["firstHeroRequirement"] = first_hero
    return record


def with_powerup(pombles, index, powerup):
    p = dict(pombles[index])
    p["data"] |= powerup << 10
    pombles[index] = p
    return pombles


def levels():
    L = {}
    # 1-5: first steps. Reds only, wide and close, plenty of darts (the opening is three darts).
    # Level 1 teaches the hero too: its sixteen single pops earn about 2 hero points a dart and
    # 9 for the bomb, so the usual 300 would never come; at 12 the hero comes after the third shot
    # (13 points), after the bomb's round and early enough to be fired before the cloud is gone.
    L[1] = level("first pops: a small cloud of reds", "easy", 8, rows([(RED, 5), (RED, 6), (RED, 5)]), first_hero=12.0)
    L[2] = level("a second layer: blues turn into reds", "easy", 8, rows([(BLUE, 4), (RED, 7), (BLUE, 4)]))
    L[3] = level("greens, and a tack blast inside one pomble", "easy", 8,
                 with_powerup(rows([(GREEN, 5), (BLUE, 6), (RED, 7)]), 8, TACK))
    L[4] = level("rubber pads: shots bounce back into the board", "easy", 8,
                 rows([(GREEN, 4), (BLUE, 6), (RED, 7)]),
                 [obstacle(-300, 0, RUBBER), obstacle(300, 0, RUBBER)])
    L[5] = level("pop eighteen: only a count matters", "medium", 8,
                 rows([(YELLOW, 4), (GREEN, 6), (BLUE, 7), (RED, 8)]), victory=((POP_X, 0, 18),))
    # 6-10: modifiers one at a time; from here a won level plays the bonus round.
    L[6] = level("camouflage: hidden pombles need seeing shots or a reveal", "medium", 9,
                 rows([(GREEN, 6), (BLUE, 7)]) + rows([(RED, 5)], top=TOP - 2 * SPACING, camo=True))
    L[7] = level("regrow: pop them fast or they come back", "medium", 9,
                 rows([(YELLOW, 5)]) + rows([(GREEN, 6)], top=TOP - SPACING, regrow=True)
                 + rows([(BLUE, 7)], top=TOP - 2 * SPACING))
    L[8] = level("brick walls that break after a few hits", "medium", 9,
                 rows([(PINK, 5), (YELLOW, 6), (GREEN, 7)]),
                 [obstacle(-200, 40, BRICK), obstacle(-130, 40, BRICK), obstacle(130, 40, BRICK), obstacle(200, 40, BRICK)])
    L[9] = level("black pombles shrug off blasts; strip sixty layers", "medium", 9,
                 rows([(BLACK, 4), (PINK, 6), (YELLOW, 6)]) + [pomble(0, TOP - 3 * SPACING, RED, powerup=BOMB)],
                 victory=((DEGRADE_X, 0, 60),))
    L[10] = level("white pombles resist cold; decaying rubber wears away", "medium", 9,
                  rows([(WHITE, 4), (PINK, 6), (GREEN, 7)]),
                  [obstacle(-250, -40, DECAYING), obstacle(0, -80, DECAYING), obstacle(250, -40, DECAYING)])
    # 11-15: harder layers and the board's moving parts.
    L[11] = level("fortified pombles take three extra hits", "medium", 10,
                  rows([(YELLOW, 5)], fortified=True) + rows([(GREEN, 6), (BLUE, 7)], top=TOP - SPACING)
                  + [pomble(0, TOP - 3 * SPACING, BLUE, powerup=ARCANE)])
    L[12] = level("lead pombles ignore sharp shots; metal never breaks", "hard", 10,
                  rows([(LEAD, 3), (PINK, 6), (YELLOW, 7)]),
                  [obstacle(-350, 60, METAL), obstacle(350, 60, METAL)])
    L[13] = level("shields absorb the first hit", "hard", 10,
                  rows([(PINK, 5)], shielded=True) + rows([(YELLOW, 6), (GREEN, 7)], top=TOP - SPACING)
                  + [pomble(-200, TOP - 3 * SPACING, GREEN, powerup=VLINE), pomble(200, TOP - 3 * SPACING, GREEN, powerup=HLINE)])
    L[14] = level("moving pombles sway across the board", "hard", 10,
                  [pomble(x, TOP - r * SPACING, t, anim=sway(120, 4.0, phase=r * 0.25))
                   for r, t in enumerate([PINK, YELLOW, GREEN]) for x in (-210, -70, 70, 210)]
                  + rows([(BLUE, 8)], top=TOP - 3 * SPACING))
    L[15] = level("a timed level: leak a pomble over the top and it is lost", "hard", 10,
                  rows([(YELLOW, 6), (GREEN, 7), (BLUE, 7)], top=TOP), timed=True)
    # 16-20: keys and locks, purple, zebra, rainbow, ceramic, and the score race.
    L[16] = level("purple pombles resist magic; a metal key opens the brick gate", "hard", 10,
                  rows([(PURPLE, 4), (PINK, 6), (YELLOW, 7)]),
                  [obstacle(0, -120, METAL, key=1)] + [obstacle(x, 300, BRICK, lock=1) for x in (-140, -70, 0, 70, 140)])
    # A zebra counts once for its specific layer: the hit that peels it leaves a white or black.
    L[17] = level("zebras: peel five of the six zebras and pop twelve", "hard", 11,
                  rows([(ZEBRA, 6), (WHITE, 4), (BLACK, 4), (PINK, 6)]),
                  victory=((DEGRADE_SPECIFIC, ZEBRA, 5), (POP_X, 0, 12)))
    L[18] = level("rainbows and an explosive crate", "hard", 11,
                  rows([(RAINBOW, 3), (ZEBRA, 4), (PINK, 6), (YELLOW, 7)]),
                  [obstacle(0, -60, EXPLOSIVE), obstacle(-280, 20, RUBBER), obstacle(280, 20, RUBBER)])
    L[19] = level("ceramics: hard shells that burst into rainbows", "hard", 12,
                  rows([(CERAMIC, 2), (RAINBOW, 3), (PINK, 6), (YELLOW, 7)])
                  + [pomble(-260, TOP - 4 * SPACING, RED, powerup=MISSILE)])
    L[20] = level("race the score: 75 points, about three quarters of the board", "hard", 10,
                  rows([(GOLDEN, 4), (PINK, 7), (YELLOW, 8), (GREEN, 8)]), victory=((BEAT_SCORE, 0, 75),))
    # 21-25: powerup pombles, pombletonium and the odd ones.
    L[21] = level("powerup pombles: crack them for a storm", "hard", 11,
                  [pomble(-180, TOP, POWERUP, powerup=MAELSTROM), pomble(180, TOP, POWERUP, powerup=SPIKE_STORM)]
                  + rows([(ZEBRA, 4), (PINK, 7), (YELLOW, 8)], top=TOP - SPACING))
    L[22] = level("pombletonium worth collecting, behind decaying rubber", "hard", 11,
                  rows([(POMBLETONIUM, 3), (LEAD, 4), (PINK, 7), (YELLOW, 8)]) + [pomble(0, TOP - 4 * SPACING, RED, powerup=HEART)],
                  [obstacle(x, -120, DECAYING) for x in (-210, -70, 70, 210)])
    L[23] = level("fragile vuvis and vezes, camouflage and regrowers together", "hard", 11,
                  rows([(VUVI, 4), (VEZ, 4)]) + rows([(YELLOW, 6)], top=TOP - 2 * SPACING, camo=True)
                  + rows([(GREEN, 4)], top=TOP - 3 * SPACING, regrow=True)
                  + [pomble(0, TOP - 4 * SPACING, PINK, powerup=RADAR)])
    L[24] = level("two key gates: brick key opens metal, metal key opens rubber", "extreme", 12,
                  rows([(RAINBOW, 3), (ZEBRA, 5), (PINK, 7), (YELLOW, 8)]) + [pomble(0, TOP - 4 * SPACING, POWERUP, powerup=PHOENIX)],
                  [obstacle(-260, -160, BRICK, key=1), obstacle(260, -160, METAL, key=2, lock=1)]
                  + [obstacle(x, 320, RUBBER, lock=2) for x in (-100, 0, 100)])
    L[25] = level("moving shields and fortresses", "extreme", 12,
                  [pomble(x, TOP - r * SPACING, t, shielded=(r == 0), fortified=(r == 1), anim=sway(90, 3.0, phase=0.5 * r, waveform=r % 3))
                   for r, t in enumerate([ZEBRA, PINK, YELLOW]) for x in (-245, -105, 35, 175)]
                  + rows([(GREEN, 8), (BLUE, 9)], top=TOP - 3 * SPACING) + [pomble(0, TOP - 5 * SPACING, BLUE, powerup=HLINE)])
    # 26-30: the doze and the finale.
    L[26] = level("the doze: a giant that rises slowly and breaks into ceramics; two small powerups help", "extreme", 12,
                  [pomble(0, TOP, DOZE)] + rows([(YELLOW, 6)], top=TOP - 2 * SPACING)
                  + [pomble(-250, TOP - 3 * SPACING, RED, powerup=BOMB), pomble(250, TOP - 3 * SPACING, RED, powerup=ARCANE)])
    L[27] = level("a timed storm: clear the front before the regrowers behind catch up; a lightning storm inside", "extreme", 12,
                  rows([(PINK, 8), (YELLOW, 8)]) + rows([(ZEBRA, 4)], top=TOP - 2 * SPACING)
                  + rows([(GREEN, 5)], regrow=True, top=TOP - 3 * SPACING) + [pomble(0, TOP - 5 * SPACING, POWERUP, powerup=LIGHTNING)],
                  timed=True)
    L[28] = level("lead and purple fortresses behind metal, with a bomb inside", "extreme", 12,
                  rows([(LEAD, 4)], fortified=True) + rows([(PURPLE, 5)], shielded=True, top=TOP - SPACING)
                  + rows([(PINK, 7), (YELLOW, 8)], top=TOP - 2 * SPACING) + [pomble(0, TOP - 4 * SPACING, POWERUP, powerup=BOMB)],
                  [obstacle(-320, 100, METAL), obstacle(320, 100, METAL), obstacle(0, -200, EXPLOSIVE)])
    L[29] = level("ceramic wall: pop sixty and strip a hundred layers", "extreme", 13,
                  rows([(CERAMIC, 4), (RAINBOW, 5), (ZEBRA, 6), (PINK, 8), (YELLOW, 8)], camo=False)
                  + [pomble(-300, TOP - 5 * SPACING, GREEN, powerup=ACE), pomble(300, TOP - 5 * SPACING, GREEN, powerup=MEGAS)],
                  victory=((POP_X, 0, 25), (DEGRADE_X, 0, 100)))
    L[30] = level("finale: two dozes guarded by every material; an anti-pomble inside", "extreme", 14,
                  [pomble(-200, TOP, DOZE), pomble(200, TOP, DOZE, camo=True)]
                  + rows([(ZEBRA, 6), (PINK, 8), (YELLOW, 8)], top=TOP - 2 * SPACING)
                  + [pomble(0, TOP - 5 * SPACING, POWERUP, powerup=POP_AWE), pomble(-120, TOP - 5 * SPACING, RED, powerup=ANTI),
                     pomble(120, TOP - 5 * SPACING, RED, powerup=DODEZ_STORM)],
                  [obstacle(-420, 0, RUBBER), obstacle(420, 0, DECAYING), obstacle(-150, -240, BRICK, key=1),
                   obstacle(150, -240, METAL, lock=1), obstacle(0, -300, EXPLOSIVE)])
    return L


def main():
    parser = argparse.ArgumentParser()
    root = pathlib.Path(__file__).resolve().parents[2]
    parser.add_argument("--out", default=str(root / "data" / "Data" / "LevelData" / "Levels"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for index, record in levels().items():
        (out / f"progression_level_{index:08d}.json").write_text(json.dumps(record, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
