"""Which animator controller each generated object's animator runs (the controllers themselves
are written by authoring/animations/make_controllers.py). Every content generator passes its
scene or template documents through `bind` as it writes them, so a re-run never loses a binding
and no generator has to know the controllers' addresses.

A rule matches the end of an object's path of names inside the document ("Vireze1/MergeObject"
matches ".../VirezeButtons/Vireze1/MergeObject"); the first matching rule wins. An animator that
already names a controller keeps it. A rule marked `ensure` also gives a matching object an
animator when it has none.

Two kinds of view are given the animator their display drives:
- the pomble view: the object with the PombleDisplay (its own picture is the pomble) runs the idle
  motion. The level writes that object's scale every frame, so the idle clip only turns it;
- the projectile views (the loadouts' shots under Prefabs/Projectiles/ and Prefabs/PowerUps/, and
  the phoenix, told "ExitTrigger"): the display forwards its triggers and direction to the first
  animator under its root, which is the "<Name>Body" child; the level turns the root to the
  flight direction, so the body's own scale and turn stay free for the clips."""
import re

A = "Animations/%s.controller"

# (pattern over the object's path, controller, ensure an animator)
RULES = [
    (r"(^|/)VirezeButtons/Vireze\d+$", "Card", False),
    (r"(^|/)Vireze\d+/MergeObject$", "CardMerge", False),
    (r"(^|/)Vireze\d+/OnFire$", "CardOnFire", False),
    (r"(^|/)AttemptPanel$", "Attempts", False),
    (r"(^|/)ScorePanel$", "HeroBar", False),
    (r"(^|/)(Critical)?DangerZone$", "Danger", False),
    (r"^GamePlay/Powerups$", "PowerupTray", False),
    (r"(^|/)TogglePowerups$", "PowerupToggle", False),
    (r"(^|/)LevelProgressIndicator$", "MiniMap", False),
    (r"(^|/)ProgressMarker/Marker$", "ProgressMarker", False),
    (r"(^|/)Objectives/Objective\d+$", "Objective", False),
    (r"^GamePlay/GameLost$", "Defeat", False),
    (r"(^|/)(TopHud|Window)/(VirezeMoney|Lives|Rederertones)$", "HudCounter", False),
    (r"(^|/)StreakMeter/Container$", "FireMeter", False),
    (r"(^|/)FireMeter(/[^/]+)?/Container$", "FireMeter", False),
    (r"(^|/)PombletoniumButton/Container$", "Canister", False),
    (r"(^|/)RewardContainer/RewardPrefab \(\d\)$", "DailyBall", False),
    (r"(^|/)BonusRewardContainer/BonusReward\d$", "DailyBonus", False),
    (r"(^|/)PombletoniumObject\d/Container$", "CanisterPopup", False),
    (r"(^|/)PombletoniumObject\d/Container/PurchaseButton$", "CanisterBuy", False),
    (r"^MainMenu/Tutorial$", "HubHelper", False),
    (r"(^|/)PlayMode/GiftingPopup$", "GiftPopup", False),
    (r"(^|/)PlayMode/Rederer/PopEffect$", "PopEffect", False),
    (r"^MainMenuTutorial$", "StoryCanvas", False),
    (r"^MainMenuTutorial/Scene/VirezeTownHallIntro$", "StoryScene", False),
    (r"^Vine$", "Vine", False),
    (r"(^|/)VineContainer/JungleVine$", "Vine", False),
    (r"^[A-Za-z0-9]+/[A-Za-z0-9]+Body$", "Figure", False),
    (r"^[A-Za-z0-9]+/[A-Za-z0-9]+Body/[A-Za-z0-9]+Face$", "FigureFace", False),
]
RULES = [(re.compile(p), A % c, ensure) for p, c, ensure in RULES]

POMBLE_IDLE = A % "PombleIdle"
PROJECTILE = A % "Projectile"
PROJECTILE_VIEWS = re.compile(r"(^|/)Prefabs/(Projectiles|PowerUps)/[^/]+\.prefab\.json$|"
                              r"(^|/)Prefabs/Effects/PhoenixPrefab\.prefab\.json$")
PROJECTILE_BODY = re.compile(r"^[A-Za-z0-9]+/[A-Za-z0-9]+Body$")


def _animator(node, create):
    for c in node.get("components", []):
        if c.get("type") == "Animator":
            return c
    if not create:
        return None
    c = {"type": "Animator"}
    node.setdefault("components", []).append(c)
    return c


def _set(node, controller, create=False):
    a = _animator(node, create)
    if a is not None and not a.get("controller"):
        a["controller"] = controller


def _walk(node, path, projectile):
    name = node.get("name", "")
    here = path + "/" + name if path else name
    kinds = {c.get("type") for c in node.get("components", [])}
    if projectile and PROJECTILE_BODY.search(here):
        _set(node, PROJECTILE, create=True)
    elif "PombleDisplay" in kinds:
        _set(node, POMBLE_IDLE, create=True)
    else:
        for pattern, controller, ensure in RULES:
            if pattern.search(here):
                _set(node, controller, ensure)
                break
    if projectile:
        _set(node, PROJECTILE)
    for child in node.get("children", []):
        _walk(child, here, projectile)


def bind(doc, rel=""):
    """Binds the controllers in a scene or template document (changed in place and returned).
    `rel` is the file's path (under data/, or from the repository's root) when known: the
    projectile views get an animator on their body and run the projectile controller on every
    animator they carry."""
    projectile = bool(PROJECTILE_VIEWS.search(rel.replace("\\", "/")))
    roots = doc.get("roots") if isinstance(doc, dict) else None
    if roots is None and isinstance(doc, dict) and "name" in doc:
        roots = [doc]
    for root in roots or []:
        _walk(root, "", projectile)
    return doc
