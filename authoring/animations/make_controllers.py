#!/usr/bin/env python3
"""Writes the animator controllers the screens and views drive (data/Animations/*.controller.json).

Each controller declares every parameter the game's code sets on that animator, with its type, and
reaches its looks through states and conditions only (the engine has no blend trees): an aim angle
picks one of three lean states, a streak level one of five glow states. Motion is kept to scale,
rotation and alpha of the animated object itself, so a clip never moves a laid-out object away
from its place. The clips are written inline. Run from anywhere; the output is committed and a
second run changes nothing. scripts/content/controllers.py binds these controllers to the objects
of the generated scenes and templates."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "Animations"))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..", "scripts", "content")))
import catalog_merge  # noqa: E402


# ---- clip helpers ----------------------------------------------------------------------------

def curve(prop, keys, path=""):
    return {"path": path, "property": prop, "keys": [[round(t, 4), round(v, 4)] for t, v in keys]}


def clip(name, length, curves, loop=False):
    return {"name": name, "length": length, "wrap": "Loop" if loop else "Once", "curves": curves}


def scale(keys, path=""):
    return [curve("localScale.x", keys, path), curve("localScale.y", keys, path)]


def squash(keys, path=""):
    """keys of (t, y); x gives back half of what y gains, so the volume looks kept."""
    return [curve("localScale.y", keys, path), curve("localScale.x", [(t, 1 - (v - 1) * 0.5) for t, v in keys], path)]


def rot(keys, path=""):
    return [curve("localEulerAngles.z", keys, path)]


def alpha(keys, path=""):
    return [curve("alpha", keys, path)]


def still(name, s=1.0, r=0.0, a=None):
    curves = scale([(0, s)]) + rot([(0, r)])
    if a is not None:
        curves += alpha([(0, a)])
    return clip(name, 0.1, curves)


def pulse(name, length, amount, loop=True):
    return clip(name, length, scale([(0, 1), (length / 2, 1 + amount), (length, 1)]), loop)


def punch(name, length, peak, spin=0.0):
    curves = scale([(0, 1), (length * 0.35, peak), (length * 0.7, 1 - (peak - 1) * 0.3), (length, 1)])
    if spin:
        curves += rot([(0, 0), (length * 0.25, spin), (length * 0.5, -spin), (length * 0.75, spin * 0.5), (length, 0)])
    return clip(name, length, curves)


def shake(name, length, degrees):
    n = 6
    keys = [(length * i / n, degrees * (1 if i % 2 else -1) * (1 - i / n)) for i in range(n)] + [(length, 0)]
    return clip(name, length, rot(keys))


# ---- controller helpers ----------------------------------------------------------------------

def param(name, kind, default=None):
    p = {"name": name, "type": kind}
    if default is not None:
        p["default"] = default
    return p


def cond(mode, parameter, threshold=None):
    c = {"mode": mode, "parameter": parameter}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def go(to, *conditions, duration=0.0, exit_time=None, self_ok=True):
    t = {"to": to, "duration": duration, "conditions": list(conditions)}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    if not self_ok:
        t["canTransitionToSelf"] = False
    return t


def state(name, motion, *transitions, speed=1.0):
    s = {"name": name, "clip": motion, "speed": speed}
    if transitions:
        s["transitions"] = list(transitions)
    return s


def controller(name, params, states, default=None, any_state=()):
    doc = {"name": name, "parameters": params, "defaultState": default or states[0]["name"], "states": states}
    if any_state:
        doc["anyStateTransitions"] = list(any_state)
    return doc


def one_shot(name, motion, back="Idle"):
    """A state that plays once and returns to `back`."""
    return state(name, motion, go(back, exit_time=1.0, duration=0.05))


def triggered(names_and_clips, back="Idle"):
    """Any-state trigger transitions into one-shot states, each back to `back` when done."""
    states = [one_shot(n, c, back) for n, c in names_and_clips]
    any_state = [go(n, cond("If", n), duration=0.02) for n, _ in names_and_clips]
    return states, any_state


# ---- the controllers -------------------------------------------------------------------------

FIGURE_TIERS = ["Nice", "Good", "Great", "Excellent"]


def figure_params():
    return ([param("Aiming", "Bool", False), param("ShotAngle", "Float", 0.0), param("Speed", "Float", 1.0),
             param("Fire", "Trigger"), param("Leave", "Trigger")] +
            [param("IdleCelebrate" + t, "Trigger") for t in FIGURE_TIERS])


def figure(name, idle, lean, fire, hop, leave):
    """The shooter's body, face and vine share one parameter set: the portrait sets all of them on
    each. Aiming leans by the angle (three states with some hysteresis between them)."""
    aim = lambda n, deg: state(n, still(n, 1.03, deg),
                               go("Idle", cond("IfNot", "Aiming"), duration=0.12),
                               *([go("AimLeft", cond("Less", "ShotAngle", -0.3), duration=0.1),
                                  go("AimRight", cond("Greater", "ShotAngle", 0.3), duration=0.1)] if n == "AimCentre" else
                                 [go("AimCentre", cond("Greater", "ShotAngle", -0.2), duration=0.1)] if n == "AimLeft" else
                                 [go("AimCentre", cond("Less", "ShotAngle", 0.2), duration=0.1)]))
    states = [state("Idle", idle, go("AimCentre", cond("If", "Aiming"), duration=0.1)),
              aim("AimCentre", 0.0), aim("AimLeft", lean), aim("AimRight", -lean),
              one_shot("Fire", fire)]
    any_state = [go("Fire", cond("If", "Fire"), duration=0.02)]
    for i, tier in enumerate(FIGURE_TIERS):
        n = "Celebrate" + tier
        states.append(one_shot(n, hop(n, i)))
        any_state.append(go(n, cond("If", "IdleCelebrate" + tier), duration=0.05))
    states.append(state("Left", leave))
    any_state.append(go("Left", cond("If", "Leave"), duration=0.02, self_ok=False))
    return controller(name, figure_params(), states, "Idle", any_state)


def hop(n, level):
    peak = 1.08 + 0.05 * level
    curves = squash([(0, 1), (0.12, 0.9), (0.3, peak), (0.5, 0.97), (0.62, 1)])
    if level == 3:
        curves += rot([(0, 0), (0.3, 12), (0.45, -8), (0.62, 0)])
    return clip(n, 0.62, curves)


def controllers():
    out = {}
    out["Figure"] = figure(
        "Figure",
        clip("FigureIdle", 2.4, squash([(0, 1), (1.2, 1.035), (2.4, 1)]) + rot([(0, -1.2), (1.2, 1.2), (2.4, -1.2)]), True),
        7.0,
        clip("FigureFire", 0.28, squash([(0, 1), (0.06, 0.88), (0.16, 1.06), (0.28, 1)])),
        hop,
        clip("FigureLeave", 0.35, scale([(0, 1), (0.1, 1.1), (0.35, 0)])))
    out["FigureFace"] = figure(
        "FigureFace",
        clip("FaceBlink", 3.2, [curve("localScale.y", [(0, 1), (2.9, 1), (3.0, 0.1), (3.1, 1), (3.2, 1)]),
                                curve("localScale.x", [(0, 1)])], True),
        0.0,
        clip("FaceFire", 0.28, [curve("localScale.y", [(0, 1), (0.08, 0.6), (0.28, 1)])]),
        lambda n, level: clip(n, 0.5, scale([(0, 1), (0.2, 1.12 + 0.03 * level), (0.5, 1)])),
        clip("FaceLeave", 0.2, scale([(0, 1), (0.2, 1)])))
    out["Vine"] = figure(
        "Vine",
        clip("VineSway", 3.6, rot([(0, -1.5), (1.8, 1.5), (3.6, -1.5)]), True),
        2.5,
        shake("VineFire", 0.3, 2.5),
        lambda n, level: shake(n, 0.5, 2 + level),
        clip("VineLeave", 0.2, rot([(0, 0), (0.2, 0)])))

    # The pomble view's own object: the level writes its scale (size, bump) and position every
    # frame, so its idle motion is a slow rock about its centre.
    out["PombleIdle"] = controller("PombleIdle", [], [state("Idle", clip(
        "PombleRock", 2.4, rot([(0, 0), (0.6, 3.0), (1.2, 0), (1.8, -3.0), (2.4, 0)]), True))])

    proj_triggers = ["PreHit", "Hit", "Attack", "Bounce", "BounceAttack"]
    states, any_state = triggered([
        ("PreHit", clip("ProjectilePreHit", 0.12, scale([(0, 1), (0.06, 1.2), (0.12, 1)]))),
        ("Hit", punch("ProjectileHit", 0.2, 1.25)),
        ("Attack", punch("ProjectileAttack", 0.25, 1.3)),
        ("Bounce", clip("ProjectileBounce", 0.18, squash([(0, 1), (0.06, 0.75), (0.18, 1)]))),
        ("BounceAttack", clip("ProjectileBounceAttack", 0.25, squash([(0, 1), (0.08, 0.7), (0.16, 1.2), (0.25, 1)]))),
    ], back="Flying")
    out["Projectile"] = controller(
        "Projectile",
        [param(n, "Trigger") for n in proj_triggers + ["Leave", "ExitTrigger", "FadeOut"]] +
        [param("DirectionX", "Float", 0.0), param("DirectionY", "Float", 1.0)],
        [state("Flying", pulse("ProjectileFly", 0.5, 0.06))] + states +
        [state("Gone", clip("ProjectileGone", 0.2, scale([(0, 1), (0.2, 0)])))],
        "Flying",
        any_state + [go("Gone", cond("If", n), duration=0.02, self_ok=False) for n in ("Leave", "ExitTrigger", "FadeOut")])

    out["Card"] = controller("Card", [param("Selected", "Bool", False)], [
        state("Idle", still("CardIdle"), go("Selected", cond("If", "Selected"), duration=0.08)),
        state("Selected", clip("CardSelected", 0.9, scale([(0, 1.08), (0.45, 1.11), (0.9, 1.08)]), True),
              go("Idle", cond("IfNot", "Selected"), duration=0.08))])

    merge_triggers = [
        ("Merge", punch("CardMerge", 0.35, 1.25)),
        ("MergeExit", clip("CardMergeExit", 0.3, scale([(0, 1), (0.15, 0.6), (0.3, 1)]))),
        ("Next", clip("CardNext", 0.25, scale([(0, 0.8), (0.15, 1.05), (0.25, 1)]))),
        ("HeroNext", punch("CardHeroNext", 0.5, 1.2, spin=8)),
        ("Back", clip("CardBack", 0.25, scale([(0, 1), (0.1, 0.85), (0.25, 1)]))),
        ("InstaMega", punch("CardInstaMega", 0.5, 1.3, spin=10)),
    ]
    states, any_state = triggered(merge_triggers)
    out["CardMerge"] = controller(
        "CardMerge",
        [param("MergeReady", "Bool", False), param("Shooting", "Bool", False)] + [param(n, "Trigger") for n, _ in merge_triggers],
        [state("Idle", still("MergeIdle"), go("MergeReady", cond("If", "MergeReady"), duration=0.05),
               go("Shooting", cond("If", "Shooting"), duration=0.05)),
         state("MergeReady", clip("MergeReadyWiggle", 0.6, rot([(0, -4), (0.3, 4), (0.6, -4)]) + scale([(0, 1.04)]), True),
               go("Idle", cond("IfNot", "MergeReady"), duration=0.05)),
         state("Shooting", still("MergeShooting", 0.92), go("Idle", cond("IfNot", "Shooting"), duration=0.05))] + states,
        "Idle", any_state)

    states, any_state = triggered([("OnFire", clip("CardOnFire", 1.0, scale([(0, 1), (0.2, 1.25), (0.4, 1), (0.6, 1.2), (1.0, 1)]) +
                                                     alpha([(0, 1), (0.2, 0.6), (0.4, 1), (0.6, 0.7), (1.0, 1)])))])
    out["CardOnFire"] = controller("CardOnFire", [param("OnFire", "Trigger")], [state("Idle", still("OnFireIdle"))] + states,
                                   "Idle", any_state)

    out["Attempts"] = controller("Attempts", [param("Low", "Bool", False)], [
        state("Normal", still("AttemptsNormal"), go("Low", cond("If", "Low"), duration=0.1)),
        state("Low", pulse("AttemptsLow", 0.6, 0.12), go("Normal", cond("IfNot", "Low"), duration=0.1))])

    out["Danger"] = controller("Danger", [param("Open", "Trigger"), param("Close", "Trigger")], [
        state("Hidden", still("DangerHidden", a=0.0)),
        state("Opening", clip("DangerOpen", 0.3, alpha([(0, 0), (0.3, 1)])), go("Shown", exit_time=1.0)),
        state("Shown", clip("DangerPulse", 1.0, alpha([(0, 1), (0.5, 0.55), (1.0, 1)]), True)),
        state("Closing", clip("DangerClose", 0.3, alpha([(0, 1), (0.3, 0)])), go("Hidden", exit_time=1.0))],
        # Starts by fading in: the overlay's object is shown along with "Open", so an animator that
        # starts afresh on showing never leaves a shown overlay invisible.
        "Opening", [go("Opening", cond("If", "Open"), self_ok=False), go("Closing", cond("If", "Close"), self_ok=False)])

    out["PowerupTray"] = controller("PowerupTray", [param("Open", "Bool", False)], [
        state("Closed", still("TrayClosed", 0.9), go("Opening", cond("If", "Open"))),
        state("Opening", clip("TrayOpen", 0.25, scale([(0, 0.6), (0.15, 1.05), (0.25, 1)])), go("Open", exit_time=1.0),
              go("Closed", cond("IfNot", "Open"))),
        state("Open", still("TrayOpenStill"), go("Closed", cond("IfNot", "Open"), duration=0.1))])

    out["PowerupToggle"] = controller("PowerupToggle", [param("Glow", "Bool", False)], [
        state("Idle", still("ToggleIdle"), go("Glow", cond("If", "Glow"), duration=0.1)),
        state("Glow", pulse("ToggleGlow", 0.8, 0.1), go("Idle", cond("IfNot", "Glow"), duration=0.1))])

    states, any_state = triggered([("Unlocked", punch("HeroUnlocked", 0.45, 1.15, spin=4))])
    out["HeroBar"] = controller("HeroBar", [param("Unlocked", "Trigger")], [state("Idle", still("HeroIdle"))] + states,
                                "Idle", any_state)

    out["MiniMap"] = controller("MiniMap", [param("Open", "Trigger"), param("Close", "Trigger")], [
        state("Shown", still("MiniMapShown")),
        state("Opening", clip("MiniMapOpen", 0.25, [curve("localScale.x", [(0, 0), (0.25, 1)])]), go("Shown", exit_time=1.0)),
        state("Closing", clip("MiniMapClose", 0.25, [curve("localScale.x", [(0, 1), (0.25, 0)])]), go("Closed", exit_time=1.0)),
        state("Closed", clip("MiniMapClosed", 0.1, [curve("localScale.x", [(0, 0)])]))],
        "Shown", [go("Opening", cond("If", "Open"), self_ok=False), go("Closing", cond("If", "Close"), self_ok=False)])

    out["ProgressMarker"] = controller("ProgressMarker", [param("Move", "Trigger"), param("Stop", "Trigger")], [
        state("Still", still("MarkerStill")),
        state("Moving", pulse("MarkerMoving", 0.4, 0.2))],
        "Still", [go("Moving", cond("If", "Move"), self_ok=False), go("Still", cond("If", "Stop"), duration=0.1, self_ok=False)])

    states, any_state = triggered([("Collect", punch("ObjectiveCollect", 0.3, 1.2))])
    out["Objective"] = controller("Objective", [param("Completed", "Bool", False), param("Collect", "Trigger")], [
        state("Idle", still("ObjectiveIdle"), go("Completed", cond("If", "Completed"), duration=0.1)),
        state("Completed", clip("ObjectiveDone", 0.4, scale([(0, 1), (0.2, 1.18), (0.4, 1.08)])),
              go("Idle", cond("IfNot", "Completed"), duration=0.1))] + states, "Idle", any_state)

    out["Defeat"] = controller("Defeat", [param("RedererLeaked", "Trigger"), param("OutOfShots", "Trigger")], [
        state("Idle", still("DefeatIdle")),
        state("Leaked", shake("DefeatLeaked", 0.5, 6)),
        state("OutOfShots", clip("DefeatOutOfShots", 0.4, scale([(0, 1.25), (0.25, 0.95), (0.4, 1)])))],
        "Idle", [go("Leaked", cond("If", "RedererLeaked")), go("OutOfShots", cond("If", "OutOfShots"))])

    # A HUD counter: "Text" holds the current value, "UpdatedText" the value before the change and
    # "RewardText" the "+N" (the code writes all three, then sets the trigger). Every clip sets the
    # alpha of all three, so a finished animation, or a counter never animated, shows the current
    # value alone.
    def counter(name, length, curves, current, before, reward):
        return clip(name, length, curves + alpha(current, "Text") + alpha(before, "UpdatedText") +
                    alpha(reward, "RewardText"))
    hidden, shown = [(0, 0)], [(0, 1)]
    states, any_state = triggered([
        ("RewardsCollect", counter("CounterCollect", 1.2,
                                   scale([(0, 1), (0.3, 1), (0.42, 1.2), (0.6, 0.95), (0.75, 1), (1.2, 1)]) + rot([(0, 0)]),
                                   [(0, 0), (0.3, 0), (0.45, 1)], [(0, 1), (0.3, 1), (0.45, 0)],
                                   [(0, 0), (0.1, 1), (0.8, 1), (1.2, 0)])),
        ("LoseLife", counter("CounterLoseLife", 0.8,
                             scale([(0, 1)]) + rot([(0.45 * i / 6, 9 * (1 if i % 2 else -1) * (1 - i / 6)) for i in range(6)] +
                                                   [(0.45, 0), (0.8, 0)]),
                             [(0, 0), (0.35, 0), (0.55, 1)], [(0, 1), (0.35, 1), (0.55, 0)], hidden))])
    out["HudCounter"] = controller("HudCounter", [param("RewardsCollect", "Trigger"), param("LoseLife", "Trigger")],
                                   [state("Idle", counter("CounterIdle", 0.1, scale([(0, 1)]) + rot([(0, 0)]),
                                                          shown, hidden, hidden))] + states, "Idle", any_state)

    levels = []
    for i in range(5):
        if i == 0:
            motion = still("Streak0")
        else:
            length = 1.2 - 0.2 * i
            motion = clip("Streak%d" % i, length, scale([(0, 1), (length / 2, 1 + 0.03 * i), (length, 1)]) +
                          (rot([(0, -2), (length / 2, 2), (length, -2)]) if i == 4 else []), True)
        levels.append(state("Streak%d" % i, motion))
    out["FireMeter"] = controller("FireMeter", [param("StreakState", "Int", 0)], levels, "Streak0",
                                  [go("Streak%d" % i, cond("Equals", "StreakState", i), duration=0.1, self_ok=False)
                                   for i in range(5)])

    out["Canister"] = controller("Canister", [param(n, "Trigger") for n in ("Idle", "Generating", "Collectable")], [
        state("Idle", still("CanisterIdle")),
        state("Generating", pulse("CanisterGenerating", 1.6, 0.03)),
        state("Collectable", clip("CanisterCollectable", 0.7, squash([(0, 1), (0.15, 0.92), (0.35, 1.1), (0.7, 1)]) +
                                  rot([(0, 0), (0.35, 5), (0.7, 0)]), True))],
        "Idle", [go(n, cond("If", n), duration=0.1, self_ok=False) for n in ("Idle", "Generating", "Collectable")])

    # The gift popup pops in when shown; "Close" shrinks and fades it while its rewards fly out.
    out["GiftPopup"] = controller("GiftPopup", [param("Close", "Trigger")], [
        state("Open", clip("GiftPopupOpen", 0.35, squash([(0, 0.6), (0.2, 1.06), (0.35, 1)]))),
        state("Close", clip("GiftPopupClose", 0.4, scale([(0, 1), (0.4, 0.7)]) + alpha([(0, 1), (0.4, 0)])))],
        "Open", [go("Close", cond("If", "Close"), duration=0.02, self_ok=False)])
    # A hub pomble's pop: a burst that grows and fades within its second.
    out["PopEffect"] = controller("PopEffect", [], [
        state("Pop", clip("PopEffectBurst", 1.0, scale([(0, 0.3), (0.25, 1.3), (1.0, 1.5)]) +
                          alpha([(0, 1), (0.5, 0.8), (1.0, 0)])))])

    # The hub helper's overlay: the character named by the trigger pops in and keeps talking.
    helpers = ["Mayor", "Zelbo", "Zezer", "DodezIdodid", "Patch"]
    out["HubHelper"] = controller("HubHelper", [param(h, "Trigger") for h in helpers],
                                  [state("Idle", still("HelperIdle"))] +
                                  [state(h, clip("Helper" + h, 0.9, squash([(0, 0.8), (0.2, 1.08), (0.45, 1), (0.7, 1.03), (0.9, 1)])),
                                         go("Talking", exit_time=1.0)) for h in helpers] +
                                  [state("Talking", clip("HelperTalking", 1.2, squash([(0, 1), (0.6, 1.03), (1.2, 1)]), True))],
                                  "Idle", [go(h, cond("If", h), duration=0.05) for h in helpers])

    # The first-run story: each step's trigger on the canvas and, for the scene steps, the scene.
    story = ["IntroPanelNext", "PombleAttack", "MaxHelp", "MaxNext", "MaxToMayor", "PlayButton"]
    for name, motion in (("StoryCanvas", lambda n: punch("Canvas" + n, 0.4, 1.04)),
                         ("StoryScene", lambda n: shake("Scene" + n, 0.6, 3) if n == "PombleAttack" else punch("Scene" + n, 0.5, 1.06))):
        states, any_state = triggered([(n, motion(n)) for n in story])
        out[name] = controller(name, [param(n, "Trigger") for n in story],
                               [state("Idle", clip(name + "Idle", 4.0, scale([(0, 1), (2.0, 1.01), (4.0, 1)]), True))] + states,
                               "Idle", any_state)

    # The daily panel's balls: closed (the pomble cover) until a reveal shows them "Opened" or a
    # claim pops them; a claimed ball stays open until the panel is shown again.
    def looks(name, length, curves, shown, loop=False):
        c = clip(name, length, curves, loop)
        c["active"] = [{"path": p, "keys": [{"t": 0, "value": v}]} for p, v in shown]
        return c
    closed, opened = [("Cover", True), ("RewardsGroup", False)], [("Cover", False), ("RewardsGroup", True)]
    out["DailyBall"] = controller("DailyBall", [param("Opened", "Bool", False), param("OpenStandard", "Trigger"),
                                                param("OpenJackpot", "Trigger")], [
        state("Closed", looks("DailyBallClosed", 2.4, scale([(0, 1), (1.2, 1.04), (2.4, 1)]), closed, True),
              go("Open", cond("If", "Opened"), duration=0.05)),
        state("Open", looks("DailyBallOpen", 0.1, scale([(0, 1)]), opened), go("Closed", cond("IfNot", "Opened"))),
        state("OpenStandard", looks("DailyBallPop", 0.45, scale([(0, 0.8), (0.2, 1.15), (0.45, 1)]), opened),
              go("Claimed", exit_time=1.0)),
        state("OpenJackpot", looks("DailyBallJackpot", 0.9, scale([(0, 0.8), (0.3, 1.35), (0.6, 0.95), (0.9, 1)]) +
                                   rot([(0, 0), (0.3, 12), (0.6, -8), (0.9, 0)]), opened), go("Claimed", exit_time=1.0)),
        state("Claimed", looks("DailyBallClaimed", 0.1, scale([(0, 1)]), opened))],
        "Closed", [go(n, cond("If", n), duration=0.02, self_ok=False) for n in ("OpenStandard", "OpenJackpot")])
    # A bonus slot of the daily panel: empty until a claim pops its powerup in.
    out["DailyBonus"] = controller("DailyBonus", [param("Reset", "Trigger"), param("OpenStandard", "Trigger")], [
        state("Empty", looks("DailyBonusEmpty", 0.1, scale([(0, 1)]), [("RewardPrefab", False)])),
        state("OpenStandard", looks("DailyBonusPop", 0.4, scale([(0, 0.6), (0.2, 1.2), (0.4, 1)]), [("RewardPrefab", True)]),
              go("Shown", exit_time=1.0)),
        state("Shown", looks("DailyBonusShown", 0.1, scale([(0, 1)]), [("RewardPrefab", True)]))],
        "Empty", [go("Empty", cond("If", "Reset")), go("OpenStandard", cond("If", "OpenStandard"), duration=0.02)])
    # A canister of the canister popup: each state shows the controls that fit it.
    parts = ["CollectButton", "SkipButton", "Timer", "PombletoniumCount", "PurchaseButton", "LockIcon"]

    def showing(*names):
        return [(p, p in names) for p in parts]
    out["CanisterPopup"] = controller("CanisterPopup", [param(n, "Trigger") for n in
                                                        ("Purchase", "Idle", "Generating", "Collectable")], [
        state("Idle", looks("CanisterPopupIdle", 0.1, scale([(0, 1)]), showing("PombletoniumCount"))),
        state("Generating", looks("CanisterPopupGenerating", 1.6, scale([(0, 1), (0.8, 1.02), (1.6, 1)]),
                                  showing("SkipButton", "Timer"), True)),
        state("Collectable", looks("CanisterPopupCollectable", 0.8, squash([(0, 1), (0.2, 0.95), (0.4, 1.05), (0.8, 1)]),
                                   showing("CollectButton"), True)),
        state("Purchase", looks("CanisterPopupLocked", 0.1, scale([(0, 1)]), showing("PurchaseButton", "LockIcon")))],
        "Idle", [go(n, cond("If", n), duration=0.05, self_ok=False) for n in ("Purchase", "Idle", "Generating", "Collectable")])
    # The unlock button of a locked canister: it glows while the player can afford it.
    out["CanisterBuy"] = controller("CanisterBuy", [param("Reset", "Trigger"), param("Glow", "Trigger")], [
        state("Still", still("CanisterBuyStill")), state("Glow", pulse("CanisterBuyGlow", 0.9, 0.06))],
        "Still", [go("Still", cond("If", "Reset")), go("Glow", cond("If", "Glow"), duration=0.05, self_ok=False)])

    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    docs = controllers()
    entries = []
    for name, doc in docs.items():
        with open(os.path.join(OUT, name + ".controller.json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        entries.append({"address": "Animations/%s.controller" % name, "path": "Animations/%s.controller.json" % name,
                        "type": "AnimatorController", "labels": ["Animations"]})
    catalog_merge.merge_entries(os.path.join(OUT, "..", "catalog.json"), entries)
    print("make_controllers: %d controllers" % len(docs))


if __name__ == "__main__":
    main()
