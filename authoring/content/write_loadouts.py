#!/usr/bin/env python3
"""Writes the behaviour models, volleys and their intents into the shipped shooter and projectile
loadouts (data/Data/Virezes, data/Data/Projectiles). Presentation members (views, sprites, names)
are kept as they are in the files; run from anywhere: python3 authoring/content/write_loadouts.py"""
import json
import pathlib

DATA = pathlib.Path(__file__).resolve().parents[2] / "data"
NORMAL, SHARP, MAGIC, EXPLOSIVE, COLD = 0, 1, 2, 3, 4
STRONGEST, CLOSEST = 0, 1


def walls(lives=1):
    return {"$type": "BounceOffWallModel", "expireOnBottom": True, "lives": lives}


def gravity(m):
    return {"$type": "AffectedByGravityModel", "multiplier": m}


def hit(dmg, kind, src, ceramic=0, regrow=False):
    return {"$type": "DamagePombleOnHitModel", "damage": dmg, "damageType": kind, "from": src,
            "extraCeramicDamage": ceramic, "stopRegrow": regrow}


def blast(radius, dmg, src, kind=EXPLOSIVE):
    return {"$type": "DamageAoeOnHitModel", "radius": radius, "damage": dmg, "damageType": kind, "from": src}


def life(seconds):
    return {"$type": "ExpireAfterSecondsModel", "duration": seconds}


FACE = {"$type": "RotateToDirectionModel", "offset": 0}
# Sharp shots fly on through the kinds sharp damage cannot pop instead of being spent on them.
THROUGH_LEAD = {"$type": "IgnorePombleByDamageTypeModel", "damageType": SHARP}
# Bombs burst on what they fall onto; while they rise they pass through.
FALLING = {"$type": "FilterRedererWithinFacingAngleModel", "angle": 180}

# Each projectile: (pierce, radius, extra members, models, intent per value group). An area damage
# leaves out the pomble struck, so every blast carries a hit damage for it as well.
PROJECTILES = {
    "DartVireze": (2, 18, {}, [THROUGH_LEAD, hit(1, SHARP, "DartVireze"), gravity(0.5), walls(1), FACE],
                   {"pierce": "pops two pombles in a line", "models": "sharp dart of 1 damage, gentle arc, one bottom contact ends it; flies on through lead"}),
    "DartVirezeV2": (4, 22, {}, [THROUGH_LEAD, hit(2, SHARP, "DartVirezeV2"), gravity(0.4), walls(2), FACE],
                     {"pierce": "four pombles: clears a column", "models": "2 damage, flatter arc, bounces back up once from the bottom; flies on through lead"}),
    "BoomerangVireze": (5, 22, {"moves": False, "preCheckHits": False, "preCheckRadius": 0}, [hit(1, NORMAL, "BoomerangVireze"),
                        {"$type": "TeardropMovementModel", "speed": 4.5, "radius": 260},
                        {"$type": "IgnoreHitRedererModel", "delay": 0.3}],
                        {"pierce": "five cuts per throw", "models": "a loop 520 units out and back in 1.4 s; each pomble is cut once on the way out and once on the way back"}),
    "BoomerangVirezeV2": (9, 28, {"moves": False, "preCheckHits": False, "preCheckRadius": 0}, [hit(2, SHARP, "BoomerangVirezeV2"),
                          {"$type": "TeardropMovementModel", "speed": 4.0, "radius": 270},
                          {"$type": "IgnoreHitRedererModel", "delay": 0.3}],
                          {"pierce": "nine cuts", "models": "a slower loop (540 units) of sharp 2-damage cuts"}),
    "BombShooter": (1, 26, {}, [FALLING, hit(1, EXPLOSIVE, "BombShooter"), blast(150, 1, "BombShooter"), gravity(1.0), walls(1)],
                    {"pierce": "bursts on the first pomble", "models": "explosive blast of radius 150 (two rings of pombles around), heavy arc; bursts only while falling"}),
    "BombShooterV2": (1, 32, {}, [FALLING, hit(2, EXPLOSIVE, "BombShooterV2"), blast(200, 2, "BombShooterV2"), gravity(0.9), walls(1),
                      {"$type": "SpawnProjectileOnHitModel", "projectileLoadout": "Data/Projectiles/BombFragment.asset",
                       "numberOfProjectiles": 6, "angle": 360, "ignoreVirezeDirection": True, "oneShot": True, "usePomblePosition": True}],
                      {"pierce": "bursts on the first pomble", "models": "wider, 2-damage blast that also throws six fragments; bursts only while falling"}),
    "BombFragment": (1, 14, {}, [hit(1, EXPLOSIVE, "BombShooterV2"), life(0.35), walls(1)],
                     {"pierce": "one pomble each", "models": "short-lived explosive shards around the blast"}),
    "IceVireze": (1, 22, {}, [hit(1, COLD, "IceVireze"), blast(100, 1, "IceVireze", kind=COLD),
                  {"$type": "FreezeAoeOnHitModel", "radius": 140, "damageType": COLD, "freezeDuration": 2, "isV2": False},
                  gravity(0.3), walls(1)],
                  {"pierce": "shatters on the first pomble", "models": "shatters for 1 cold damage within 100 and freezes everything within 140 for two rounds (frozen pombles stop rising)"}),
    "IceVirezeV2": (2, 28, {}, [hit(2, COLD, "IceVirezeV2"), blast(140, 2, "IceVirezeV2", kind=COLD),
                    {"$type": "FreezeAoeOnHitModel", "radius": 210, "damageType": COLD, "freezeDuration": 3, "isV2": True},
                    gravity(0.3), walls(1)],
                    {"pierce": "two pombles", "models": "shatters for 2 cold damage within 140, a 210 freeze for three rounds that cold-immune pombles still feel"}),
    "GlueGunner": (1, 20, {}, [hit(1, NORMAL, "GlueGunner"),
                   {"$type": "GluePombleOnHitModel", "glueDuration": 3, "isV2": False}, gravity(0.6), walls(1)],
                   {"pierce": "one glob, one pomble", "models": "glues the pomble it hits for three rounds (it rises slower)"}),
    "GlueGunnerV2": (2, 25, {}, [hit(1, NORMAL, "GlueGunnerV2"),
                     {"$type": "GlueAoeOnHitModel", "radius": 130, "glueDuration": 4, "isV2": True},
                     {"$type": "DotAoeOnHitModel", "radius": 130, "dotDuration": 2, "dotDamage": 1, "dotFrom": "GlueGunnerV2", "dotDamageType": NORMAL},
                     gravity(0.6), walls(1)],
                     {"pierce": "two pombles", "models": "a glue splash of 130 for four rounds that also eats one layer a round for two rounds"}),
    "SniperVireze": (3, 12, {}, [hit(2, SHARP, "SniperVireze"), walls(1), life(4.0), FACE],
                     {"pierce": "three in a line", "models": "2 sharp damage, no drop at all; ends at the bottom or after 4 s"}),
    "SniperVirezeV2": (6, 15, {}, [hit(4, SHARP, "SniperVirezeV2", ceramic=4), {"$type": "StripShieldOnHitModel", "damageType": SHARP},
                       {"$type": "StripCamoOnHitModel", "damageType": SHARP}, walls(2), life(5.0), FACE],
                       {"pierce": "six in a line", "models": "4 damage (8 against ceramics), strips shields and camouflage, one relaunch from the bottom"}),
    "MortarVireze": (1, 28, {"collideWithRederer": False}, [{"$type": "DelayedLerpMovementModel", "time": 0.7, "delay": 0.0},
                     {"$type": "DamageAoeOnExpireModel", "radius": 150, "damage": 2, "damageType": EXPLOSIVE, "from": "MortarVireze"}],
                     {"collideWithRederer": "flies over the board", "models": "lands on the marker in 0.7 s and blasts 150 around for 2 damage"}),
    "MortarVirezeV2": (1, 35, {"collideWithRederer": False}, [{"$type": "DelayedLerpMovementModel", "time": 0.6, "delay": 0.0},
                       {"$type": "DamageAoeOnExpireModel", "radius": 210, "damage": 3, "damageType": EXPLOSIVE, "from": "MortarVirezeV2", "extraCeramicDamage": 3},
                       {"$type": "StunAoeOnExpireModel", "radius": 210, "damageType": EXPLOSIVE, "stunDuration": 1}],
                       {"collideWithRederer": "flies over the board", "models": "faster landing, 3 damage over 210 (6 on ceramics) and a one-round stun"}),
    "WizardVireze": (2, 20, {}, [hit(1, MAGIC, "WizardVireze"),
                     {"$type": "ArcaneBlastHomingModel", "speed": 1000, "startingHomingSpeed": 180, "damageType": MAGIC}, life(3.0), walls(1)],
                     {"pierce": "two pombles per bolt", "models": "magic bolts that curve onto the nearest pomble; gone after 3 s"}),
    "WizardVirezeV2": (3, 25, {}, [hit(2, MAGIC, "WizardVirezeV2"),
                       {"$type": "ArcaneBlastHomingModel", "speed": 1100, "startingHomingSpeed": 360, "damageType": MAGIC},
                       {"$type": "LightningOnHitModel", "lightningCount": 2, "maxRadius": 220, "damage": 1, "damageType": MAGIC, "from": "WizardVirezeV2"},
                       life(3.5), walls(1)],
                       {"pierce": "three per bolt", "models": "2-damage bolts that home faster and arc lightning onto two neighbours"}),
    "DodezIdodid": (1, 18, {}, [hit(1, NORMAL, "DodezIdodid"), gravity(0.6), walls(1)],
                    {"pierce": "one pomble per shot", "models": "plain 1-damage shots; the volley does the work"}),
    "DodezIdodidV2": (2, 22, {}, [hit(1, NORMAL, "DodezIdodidV2"), gravity(0.5), walls(2)],
                      {"pierce": "two pombles per shot", "models": "plain shots that bounce back up once"}),
    "KurvoVireze": (4, 16, {}, [hit(1, NORMAL, "KurvoVireze"),
                    {"$type": "KurvoJumpOnHitModel", "projectileLoadout": "Data/Projectiles/KurvoSpark.asset",
                     "numberOfJumps": 3, "delayBeforeJump": 0.12, "minJumpRadius": 160, "displayLayer": 1},
                    gravity(0.4), walls(1)],
                    {"pierce": "the hit and three jumps", "models": "each hit waits 0.12 s, then leaps to another pomble at least 160 away (closer on thin boards)"}),
    "KurvoVirezeV2": (7, 20, {}, [hit(2, NORMAL, "KurvoVirezeV2"),
                      {"$type": "KurvoJumpOnHitModel", "projectileLoadout": "Data/Projectiles/KurvoSpark.asset",
                       "numberOfJumps": 6, "delayBeforeJump": 0.08, "minJumpRadius": 160, "displayLayer": 1},
                      gravity(0.4), walls(1)],
                      {"pierce": "the hit and six jumps", "models": "2 damage per hit and twice the jumps, quicker"}),
    "KurvoSpark": (-1, 10, {"moves": False, "collideWithRederer": False}, [life(0.15)],
                   {"pierce": "never hits: the jump's trace only", "models": "shown for 0.15 s"}),
    "Arbelo": (3, 20, {}, [{"$type": "IgnoreHitBeforeSecondsModel", "delay": 0.05}, hit(2, SHARP, "Arbelo"), gravity(0.3), walls(2), FACE],
               {"pierce": "three pombles per arrow", "models": "2 sharp damage, flat arc, each arrow comes back up once; for 0.05 s after a contact it glances through (skips the pomble packed right behind)"}),
    "Sefrine": (2, 20, {}, [{"$type": "DelayBetweenHitsModel", "delay": 0.15, "hitMultipleAtOnce": True}, hit(1, SHARP, "Sefrine"), {"$type": "BounceOffEntityModel", "ignoreRederer": True, "ignoreObstacles": False, "bounceMultiplier": 1.0},
                walls(3), life(3.0)],
                {"pierce": "two pombles per blade", "models": "blades glance off obstacles and return from the bottom twice; 3 s at most; after a cut a blade sails through for 0.15 s"}),
    "Brakkor": (2, 24, {}, [hit(2, EXPLOSIVE, "Brakkor"), blast(110, 2, "Brakkor"), {"$type": "StunAoeOnHitModel", "radius": 110, "damageType": EXPLOSIVE, "stunDuration": 1},
                {"$type": "StripShieldAoeOnHitModel", "damageType": EXPLOSIVE, "radius": 110},
                gravity(0.8), walls(1)],
                {"pierce": "two blasts per shot", "models": "each of the seven hammer shots blasts 110 around for 2, stuns for a round and breaks the shields around"}),
    "Ilveth": (2, 20, {}, [{"$type": "FilterRedererWithinAngleModel", "angle": 120}, hit(2, MAGIC, "Ilveth"), {"$type": "StripCamoAoeOnHitModel", "radius": 120},
               {"$type": "TravelTowardsPombleOnSpawnModel", "speed": 1300, "homing": True, "duration": 1.5, "homingType": STRONGEST},
               life(2.5), walls(1)],
               {"pierce": "two pombles per shot", "models": "seeks the strongest pomble, 2 magic damage, uncovers camouflage within 120; hits only what lies within 60 degrees of its heading, not what it brushes past while turning"}),
    "Nuvessa": (6, 24, {}, [hit(3, COLD, "Nuvessa", ceramic=3),
                {"$type": "FreezePombleOnHitModel", "damageType": COLD, "freezeDuration": 2, "isV2": True}, walls(1), life(4.0), FACE],
                {"pierce": "six in a line", "models": "a straight cold beam shot: 3 damage (6 on ceramics), freezes what it pierces for two rounds"}),
    "Dromwald": (1, 22, {}, [hit(2, NORMAL, "Dromwald"), {"$type": "StunOnHitModel", "damageType": NORMAL, "stunDuration": 1},
                 blast(130, 2, "Dromwald", kind=NORMAL), gravity(1.0), walls(1),
                 {"$type": "SpawnProjectileOnHitModel", "projectileLoadout": "Data/Projectiles/BombFragment.asset",
                  "numberOfProjectiles": 4, "angle": 360, "ignoreVirezeDirection": True, "oneShot": True, "usePomblePosition": True}],
                 {"pierce": "bursts on the first pomble", "models": "cannon balls: a 130 blast of 2 (not explosive, so black and zebra feel it) and four shards; the pomble struck is stunned for a round"}),
}

# What each kind's shots look and sound like; these behaviours never change how a level plays.
# Style -> (firing sound, hit sound): (sound id, volume) each, None for none. Second models and
# the bomb's fragments share their kind's; sounds of a burst of shots or hits in one frame play
# once (the limiter's wait).
SOUND_IDS = {"Release": 3, "ReleaseKurvo": 4, "AttackThrow": 5, "AttackGun": 6, "AttackCannon": 7, "AttackBow": 8,
             "AttackBoomerang": 9, "AttackLaser": 11, "AttackIce": 12, "AttackSword": 13, "ProjectileGlue": 14,
             "ProjectileExplosion": 15, "AttackMagicBolt": 16, "AttackLightning": 19, "ProjectileExplosionLarge": 33,
             "AttackMortar": 40, "HitLead": 44, "HitCeramic": 46, "HitSteel": 51, "HitRubber": 52,
             "ReleaseNuvessa": 56, "InteractFoliage": 58}
SOUNDS = {
    "DartVireze": (("AttackThrow", 0.8), ("HitRubber", 0.5)),
    "BoomerangVireze": (("AttackBoomerang", 0.8), ("AttackSword", 0.4)),
    "BombShooter": (("AttackCannon", 0.8), ("ProjectileExplosion", 0.8)),
    "BombFragment": (None, ("HitLead", 0.3)),
    "IceVireze": (("AttackIce", 0.8), ("HitCeramic", 0.5)),
    "GlueVireze": (("AttackGun", 0.7), ("ProjectileGlue", 0.8)),
    "SniperVireze": (("AttackGun", 0.9), ("HitSteel", 0.5)),
    "MortarVireze": (("AttackMortar", 0.9), None),
    "WizardVireze": (("AttackMagicBolt", 0.8), ("AttackLightning", 0.4)),
    "DodezIdodid": (("AttackThrow", 0.6), ("HitRubber", 0.4)),
    "KurvoVireze": (("ReleaseKurvo", 0.8), ("AttackLightning", 0.5)),
    "Arbelo": (("AttackBow", 0.9), ("HitRubber", 0.5)),
    "Sefrine": (("AttackSword", 0.8), ("HitSteel", 0.4)),
    "Brakkor": (("AttackThrow", 0.9), ("ProjectileExplosion", 0.7)),
    "Ilveth": (("AttackMagicBolt", 0.7), ("InteractFoliage", 0.6)),
    "Nuvessa": (("ReleaseNuvessa", 0.9), ("AttackIce", 0.5)),
    "Dromwald": (("AttackCannon", 0.9), ("ProjectileExplosion", 0.8)),
}
# The mortar's shell lands rather than hits: its landing has the blast and its sound.
LANDING = {"MortarVireze": ("Prefabs/Effects/ObstacleExplosion", ("ProjectileExplosionLarge", 0.9))}
# Shots that shed sparkles as they fly: style -> seconds between two.
SPARKLE = {"WizardVireze": 0.12, "Ilveth": 0.15}
BEHIND_POMBLES = 4  # the trail's display layer


def style_of(name):
    """The kind whose look a projectile shares (gen_display_content.py's SHOTS)."""
    if name == "BombFragment":
        return "BombShooter"
    base = name[:-2] if name.endswith("V2") else name
    return "GlueVireze" if base == "GlueGunner" else base


def sound_asset(style, role, sound):
    """An AudioDefData asset for one of a kind's sounds; returns its address."""
    fx, volume = sound
    address = f"Data/Projectiles/Sounds/{style}{role}.asset"
    write(DATA / address, {"$type": "AudioDefData", "soundId": SOUND_IDS[fx], "volume": volume, "looping": False,
                           "delay": 0, "trackNumber": -1, "limitTimer": 2, "_notes": {"soundId": fx}})
    return address


def looks(name):
    """The trail, hit burst, sounds and the other accents of one projectile's kind."""
    style = style_of(name)
    if name == "KurvoSpark":
        return []  # the jump's trace is itself the accent
    sound_style = name if name == "BombFragment" else style
    fire, hit_sound = SOUNDS[sound_style]
    shots = f"Prefabs/Effects/Shots/{style}"
    out = [{"$type": "LineTrailModel", "trailPrefab": shots + "Trail", "lineDisplayLayer": BEHIND_POMBLES}]
    if fire:
        out.append({"$type": "PlaySoundOnSpawnModel", "audioDefData": sound_asset(sound_style, "Fire", fire)})
    if style in LANDING:
        blast_effect, landing = LANDING[style]
        out += [{"$type": "PlayEffectOnSpawnModel", "effectPrefab": "Prefabs/Effects/Muzzle", "delay": 0, "ejectPoint": ""},
                {"$type": "PlayEffectOnExpireModel", "effectPrefab": blast_effect, "ejectPoint": ""},
                {"$type": "PlaySoundOnExpireModel", "audioDefData": sound_asset(style, "Landing", landing)}]
    else:
        out.append({"$type": "PlayEffectOnHitModel", "effectPrefab": shots + "Hit", "useEntityPosition": False,
                    "useParentRotation": False, "delay": 0, "ejectPoint": ""})
    if hit_sound:
        out.append({"$type": "PlaySoundOnHitModel", "audioDefData": sound_asset(sound_style, "Hit", hit_sound)})
    if style in SPARKLE:
        out.append({"$type": "PlayEffectAfterSecondsModel", "effectPrefab": shots + "Hit", "spawnInterval": SPARKLE[style],
                    "repeat": True, "delay": 0, "ejectPoint": ""})
    return out


# Volleys: name -> (numberOfShots, arcCount, arcAngle, shotDelay, shotRepeatTime, shotSpeed, intent).
VOLLEYS = {
    "DartVireze": (1, 1, 0, 0.1, 0.0, 1500, "one quick dart"),
    "DartVirezeV2": (1, 3, 16, 0.1, 0.0, 1800, "mega: three darts over 16 degrees, faster"),
    "BoomerangVireze": (1, 1, 0, 0.15, 0.0, 1200, "one looping throw"),
    "BoomerangVirezeV2": (1, 2, 24, 0.15, 0.0, 1300, "mega: two mirrored loops"),
    "BombShooter": (1, 1, 0, 0.2, 0.0, 1100, "one heavy shell"),
    "BombShooterV2": (2, 1, 0, 0.2, 0.25, 1250, "mega: two shells in a row"),
    "IceVireze": (1, 1, 0, 0.15, 0.0, 1300, "one freezing orb"),
    "IceVirezeV2": (1, 2, 14, 0.15, 0.0, 1450, "mega: two orbs a little apart"),
    "GlueGunner": (2, 1, 0, 0.1, 0.1, 1300, "two globs in quick succession"),
    "GlueGunnerV2": (3, 1, 0, 0.1, 0.1, 1450, "mega: three splashing globs"),
    "SniperVireze": (1, 1, 0, 0.25, 0.0, 3000, "one very fast round that sees camouflage"),
    "SniperVirezeV2": (2, 1, 0, 0.25, 0.15, 3400, "mega: two heavy rounds"),
    "MortarVireze": (1, 1, 0, 0.3, 0.0, 900, "a lobbed shell aimed at the marker"),
    "MortarVirezeV2": (3, 1, 0, 0.3, 0.2, 1000, "mega: three shells on the marker, one after another"),
    "WizardVireze": (1, 3, 30, 0.2, 0.0, 1200, "a fan of three homing bolts"),
    "WizardVirezeV2": (1, 5, 40, 0.2, 0.0, 1300, "mega: five bolts with lightning"),
    "DodezIdodid": (5, 1, 0, 0.2, 0.06, 1400, "a rapid burst of five"),
    "DodezIdodidV2": (8, 2, 10, 0.2, 0.05, 1550, "mega: eight pairs"),
    "KurvoVireze": (1, 1, 0, 0.15, 0.0, 1600, "one jumping charge"),
    "KurvoVirezeV2": (2, 1, 0, 0.15, 0.2, 1750, "mega: two charges that jump twice as far along the board"),
    "Arbelo": (3, 1, 0, 0.15, 0.1, 1700, "hero: a burst of three piercing arrows"),
    "Sefrine": (1, 5, 60, 0.2, 0.0, 1400, "hero: five blades over 60 degrees"),
    "Brakkor": (1, 7, 120, 0.25, 0.0, 1100, "hero: a wide fan of seven blasting shots"),
    "Ilveth": (2, 3, 20, 0.2, 0.15, 1500, "hero: two fans of three seekers that see camouflage"),
    "Nuvessa": (1, 1, 0, 0.2, 0.0, 2400, "hero: one long piercing cold shot"),
    "Dromwald": (4, 1, 0, 0.15, 0.1, 1600, "hero: a volley of four cannon balls"),
}

SEE_CAMO = {"SniperVireze", "SniperVirezeV2", "Ilveth", "Nuvessa"}
LOB = {"MortarVireze", "MortarVirezeV2"}


def write(path, record):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(record, indent=2) + "\n")


def main():
    for name, (pierce, radius, extra, models, notes) in PROJECTILES.items():
        path = DATA / "Data" / "Projectiles" / f"{name}.asset"
        record = json.loads(path.read_text()) if path.exists() else {
            "$type": "ProjectileLoadout", "id": name, "asset": f"Prefabs/Projectiles/{name}", "weaponAsset": "",
            "weaponParentName": "", "seeCamo": False, "collideWithRederer": True, "preCheckHits": False,
            "preCheckRadius": 0, "moves": True, "moveOnOutro": False, "outroDelay": 0.1,
            "expireAsset": "Prefabs/Effects/ProjectileExpire", "displayLayer": 2}
        record.update({"pierce": pierce, "radius": radius, "moves": True, "collideWithRederer": True})
        if record.get("preCheckHits"):
            record["preCheckRadius"] = radius * 3
        record.update(extra)
        record["seeCamo"] = name in SEE_CAMO
        record["models"] = models + looks(name)
        old = record.get("_notes", {})
        record["_notes"] = {k: v for k, v in old.items() if k not in ("models", "pierce", "looks")}
        record["_notes"].update(notes)
        if name != "KurvoSpark":
            record["_notes"]["looks"] = "its kind's trail, hit burst and sounds (they leave the play unchanged)"
        write(path, record)
    for name, (shots, arcs, angle, delay, repeat, speed, intent) in VOLLEYS.items():
        path = DATA / "Data" / "Virezes" / f"{name}.asset"
        record = json.loads(path.read_text())
        record.update({"numberOfShots": shots, "arcCount": arcs, "arcAngle": angle, "shotDelay": delay,
                       "shotRepeatTime": repeat, "shotSpeed": speed, "seeCamo": name in SEE_CAMO,
                       "lobAtPoint": name in LOB})
        record["_notes"] = {"volley": intent,
                            "seeCamo": "hits camouflaged pombles" if name in SEE_CAMO else "camouflage hides pombles from it",
                            "lobAtPoint": "aimed with the target marker" if name in LOB else "aimed with the bouncing guide"}
        write(path, record)


if __name__ == "__main__":
    main()
