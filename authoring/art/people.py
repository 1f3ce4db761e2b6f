"""The characters: 26 card portraits (head and shoulders on a coloured disc), the card background,
and for each loadout's figure a body in a throwing pose and a face. Every character is a round
monkey-like head with a costume colour, a hat or hair of its own and a prop; second models wear
gold trim and a star badge."""
from svgkit import Svg, circle, ellipse, face, path, poly, rect, shade, star_points

SKIN = "#F6C9A0"
FUR = "#8B5A34"

# style key -> (costume colour, hat kind, prop kind)
STYLES = {
    "DartVireze": ("#F0353D", "headband", "dart"),
    "BoomerangVireze": ("#3DBA3A", "cap", "boomerang"),
    "BombShooter": ("#4B4F63", "goggles", "bomb"),
    "IceVireze": ("#2F9DF0", "beanie", "snow"),
    "GlueVireze": ("#9347E6", "bucket", "drop"),
    "SniperVireze": ("#6B7F3A", "beret", "scope"),
    "MortarVireze": ("#8A6A3A", "helmet", "shell"),
    "WizardVireze": ("#5A3FD8", "wizard", "star"),
    "DodezIdodid": ("#FF8C2B", "crest", "feather"),
    "KurvoVireze": ("#2EB5C9", "bandana", "curve"),
    "Arbelo": ("#C8362B", "crown", "sword"),
    "Sefrine": ("#E35FA8", "hair", "flower"),
    "Brakkor": ("#6E4A2A", "horns", "hammer"),
    "Ilveth": ("#2E9E6A", "hood", "leaf"),
    "Nuvessa": ("#3FB7E8", "tiara", "wave"),
    "Dromwald": ("#1E3A7A", "captain", "anchor"),
}

PORTRAITS = [
    "DartVireze_V1", "BoomerangVireze_V1", "BombShooter_V1", "IceVireze_V1", "GlueVireze_V1", "SniperVireze_V1",
    "MortarVireze_V1", "WizardVireze_V1", "DodezIdodid_V1", "KurvoVireze_V1", "Arbelo", "Sefrine", "Brakkor",
    "Ilveth", "Nuvessa", "Dromwald", "DartVireze_V2", "BoomerangVireze_V2", "BombShooter_V2", "IceVireze_V2",
    "GlueVireze_V2", "SniperVireze_V2", "MortarVireze_V2", "WizardVireze_V2", "DodezIdodid_V2", "KurvoVireze_V2"]

# The loadouts' template names -> (style key, second model)
FIGURES = {
    "DartVireze": ("DartVireze", False), "DartVirezeV2": ("DartVireze", True),
    "BoomerangVireze": ("BoomerangVireze", False), "BoomerangVirezeV2": ("BoomerangVireze", True),
    "BombShooter": ("BombShooter", False), "BombShooterV2": ("BombShooter", True),
    "IceVireze": ("IceVireze", False), "IceVirezeV2": ("IceVireze", True),
    "GlueGunner": ("GlueVireze", False), "GlueGunnerV2": ("GlueVireze", True),
    "SniperVireze": ("SniperVireze", False), "SniperVirezeV2": ("SniperVireze", True),
    "MortarVireze": ("MortarVireze", False), "MortarVirezeV2": ("MortarVireze", True),
    "WizardVireze": ("WizardVireze", False), "WizardVirezeV2": ("WizardVireze", True),
    "DodezIdodid": ("DodezIdodid", False), "DodezIdodidV2": ("DodezIdodid", True),
    "KurvoVireze": ("KurvoVireze", False), "KurvoVirezeV2": ("KurvoVireze", True),
    "Arbelo": ("Arbelo", False), "Sefrine": ("Sefrine", False), "Brakkor": ("Brakkor", False),
    "Ilveth": ("Ilveth", False), "Nuvessa": ("Nuvessa", False), "Dromwald": ("Dromwald", False),
}

INK = "#2B1B3F"


def hat(kind, colour, cx, cy, s):
    """Headwear over a head of radius 16*s centred at (cx, cy)."""
    d = shade(colour, 0.6)
    k = lambda v: v * s  # noqa: E731
    if kind == "headband":
        return (path("M%g %g Q%g %g %g %g" % (cx - k(16), cy - k(6), cx, cy - k(12), cx + k(16), cy - k(6)),
                     stroke=colour, sw=k(6)) +
                path("M%g %g L%g %g L%g %g" % (cx + k(14), cy - k(7), cx + k(24), cy - k(12), cx + k(22), cy - k(2)),
                     fill=colour, stroke=d, sw=k(1.5)))
    if kind == "cap":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(16), cy - k(6), cx, cy - k(26), cx + k(16), cy - k(6)),
                     fill=colour, stroke=d, sw=k(2)) +
                path("M%g %g L%g %g" % (cx + k(4), cy - k(7), cx + k(24), cy - k(5)), stroke=d, sw=k(4)))
    if kind == "goggles":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(17), cy - k(4), cx, cy - k(24), cx + k(17), cy - k(4)),
                     fill=colour, stroke=INK, sw=k(2)) +
                circle(cx - k(6), cy - k(10), k(5), fill="#9FE8FF", stroke="#C89B3C", sw=k(2.5)) +
                circle(cx + k(6), cy - k(10), k(5), fill="#9FE8FF", stroke="#C89B3C", sw=k(2.5)))
    if kind == "beanie":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(17), cy - k(4), cx, cy - k(30), cx + k(17), cy - k(4)),
                     fill=colour, stroke=d, sw=k(2)) +
                circle(cx, cy - k(22), k(5), fill="#FFFFFF", stroke=d, sw=k(1.5)) +
                rect(cx - k(17), cy - k(8), k(34), k(6), rx=k(3), fill="#FFFFFF", stroke=d, sw=k(1.5)))
    if kind == "bucket":
        return poly([(cx - k(18), cy - k(6)), (cx - k(12), cy - k(24)), (cx + k(12), cy - k(24)), (cx + k(18), cy - k(6))],
                    fill=colour, stroke=d, sw=k(2))
    if kind == "beret":
        return (ellipse(cx - k(2), cy - k(12), k(19), k(8), fill=colour, stroke=d, sw=k(2)) +
                circle(cx - k(2), cy - k(20), k(2.5), fill=d))
    if kind == "helmet":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(19), cy - k(2), cx, cy - k(32), cx + k(19), cy - k(2)),
                     fill=colour, stroke=d, sw=k(2)) +
                rect(cx - k(20), cy - k(5), k(40), k(5), rx=k(2), fill=d))
    if kind == "wizard":
        return (poly([(cx - k(18), cy - k(6)), (cx + k(4), cy - k(44)), (cx + k(18), cy - k(6))], fill=colour, stroke=d,
                     sw=k(2)) +
                poly(star_points(cx + k(1), cy - k(20), 5, k(5), k(2.2)), fill="#FFD21F") +
                ellipse(cx, cy - k(6), k(22), k(4), fill=d))
    if kind == "crest":
        return "".join(path("M%g %g Q%g %g %g %g" % (cx + k(dx), cy - k(12), cx + k(dx * 1.6), cy - k(30),
                                                     cx + k(dx * 2.2), cy - k(26)), stroke=c, sw=k(4))
                       for dx, c in ((-4, colour), (0, "#FFD21F"), (4, colour)))
    if kind == "bandana":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(17), cy - k(5), cx, cy - k(26), cx + k(17), cy - k(5)),
                     fill=colour, stroke=d, sw=k(2)) +
                "".join(circle(cx + k(dx), cy - k(12), k(1.6), fill="#FFFFFF") for dx in (-8, 0, 8)))
    if kind == "crown":
        return poly([(cx - k(14), cy - k(10)), (cx - k(14), cy - k(26)), (cx - k(7), cy - k(18)), (cx, cy - k(30)),
                     (cx + k(7), cy - k(18)), (cx + k(14), cy - k(26)), (cx + k(14), cy - k(10))],
                    fill="#FFD21F", stroke="#B07A00", sw=k(2))
    if kind == "hair":
        return (path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - k(20), cy + k(14), cx - k(22), cy - k(26), cx, cy - k(18),
                                                          cx + k(22), cy - k(26), cx + k(20), cy + k(14)),
                     stroke=colour, sw=k(7)) +
                circle(cx + k(12), cy - k(14), k(5), fill="#FFD21F", stroke=d, sw=k(1.5)))
    if kind == "horns":
        return (path("M%g %g Q%g %g %g %g" % (cx - k(12), cy - k(10), cx - k(26), cy - k(18), cx - k(20), cy - k(30)),
                     stroke="#F2E6CF", sw=k(5)) +
                path("M%g %g Q%g %g %g %g" % (cx + k(12), cy - k(10), cx + k(26), cy - k(18), cx + k(20), cy - k(30)),
                     stroke="#F2E6CF", sw=k(5)) +
                path("M%g %g Q%g %g %g %g" % (cx - k(10), cy + k(10), cx, cy + k(26), cx + k(10), cy + k(10)),
                     fill="#B07040", stroke=INK, sw=k(1.5)))
    if kind == "hood":
        return path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - k(20), cy + k(12), cx - k(20), cy - k(28), cx, cy - k(26),
                                                         cx + k(20), cy - k(28), cx + k(20), cy + k(12)),
                    stroke=colour, sw=k(6))
    if kind == "tiara":
        return (path("M%g %g Q%g %g %g %g" % (cx - k(14), cy - k(10), cx, cy - k(18), cx + k(14), cy - k(10)),
                     stroke="#E8F4FF", sw=k(3)) +
                poly(star_points(cx, cy - k(18), 4, k(5), k(2)), fill="#9FE8FF", stroke="#2F7DF0", sw=k(1)))
    if kind == "captain":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(20), cy - k(6), cx, cy - k(30), cx + k(20), cy - k(6)),
                     fill=colour, stroke=INK, sw=k(2)) +
                rect(cx - k(21), cy - k(9), k(42), k(5), rx=k(2), fill="#111A33") +
                circle(cx, cy - k(16), k(3.5), fill="#FFD21F"))
    return ""


def head(s, style, cx, cy, sc, second=False):
    """A head of radius 16*sc with ears, fur, face and the style's headwear."""
    colour, hat_kind, _ = STYLES[style]
    k = lambda v: v * sc  # noqa: E731
    out = []
    out.append(circle(cx - k(16), cy + k(1), k(6), fill=FUR, stroke=INK, sw=k(1.8)))
    out.append(circle(cx + k(16), cy + k(1), k(6), fill=FUR, stroke=INK, sw=k(1.8)))
    out.append(circle(cx - k(16), cy + k(1), k(3), fill=SKIN))
    out.append(circle(cx + k(16), cy + k(1), k(3), fill=SKIN))
    out.append(circle(cx, cy, k(16), fill=FUR, stroke=INK, sw=k(2)))
    out.append(path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        cx - k(12), cy + k(2), cx - k(12), cy - k(9), cx, cy - k(5), cx + k(12), cy - k(9), cx + k(12), cy + k(2),
        cx, cy + k(20), cx - k(12), cy + k(2)), fill=SKIN))
    out.append(face(cx, cy, 0.72 * sc, "grin" if second else "happy"))
    out.append(hat(hat_kind, colour, cx, cy, sc))
    return "".join(out)


def portrait(name):
    style = name.replace("_V1", "").replace("_V2", "")
    second = name.endswith("_V2")
    colour = STYLES[style][0]
    s = Svg(128, 128, 64, 64)
    g = s.radial([(0, shade(colour, 1.45)), (1, shade(colour, 0.85))], cx=0.5, cy=0.4, r=0.6)
    s.add(circle(32, 32, 30, fill=g, stroke="#FFD21F" if second else "#FFFFFF", sw=3))
    # Shoulders in the costume, then the head.
    s.add(path("M12 60 Q14 44 32 44 Q50 44 52 60 Z", fill=shade(colour, 0.75), stroke=INK, sw=2))
    s.add(head(s, style, 32, 30, 1.0, second))
    if second:
        s.add(poly(star_points(50, 12, 5, 8, 3.5), fill="#FFD21F", stroke="#B07A00", sw=1.5))
    return s.text()


def body(style, second):
    """The figure below the face: costume, arms in a throwing pose, a tail and feet. The face sits
    at the top of the picture, on its own renderer."""
    colour = STYLES[style][0]
    s = Svg(64, 64)
    trim = "#FFD21F" if second else shade(colour, 1.4)
    s.add(path("M22 54 Q8 58 10 44", stroke=FUR, sw=4))  # tail
    s.add(path("M20 30 Q10 22 8 10", stroke=FUR, sw=6))  # raised arm, throwing
    s.add(circle(8, 9, 4, fill=SKIN, stroke=INK, sw=1.5))
    s.add(path("M44 34 Q54 40 58 46", stroke=FUR, sw=6))
    s.add(circle(58, 47, 4, fill=SKIN, stroke=INK, sw=1.5))
    g = s.linear([(0, shade(colour, 1.25)), (1, shade(colour, 0.8))])
    s.add(ellipse(32, 40, 15, 17, fill=g, stroke=INK, sw=2.2))
    s.add(ellipse(32, 44, 8, 9, fill=SKIN, opacity=0.9))
    s.add(path("M18 34 Q32 40 46 34", stroke=trim, sw=3))
    s.add(ellipse(24, 58, 6, 3.5, fill=FUR, stroke=INK, sw=1.5))
    s.add(ellipse(40, 58, 6, 3.5, fill=FUR, stroke=INK, sw=1.5))
    if second:
        s.add(poly(star_points(38, 44, 5, 4.5, 2), fill="#FFD21F", stroke="#B07A00", sw=1))
    return s.text()


def face_sprite(style, second):
    s = Svg(64, 64)
    s.add(head(s, style, 32, 36, 1.3, second))
    return s.text()


def weapon(style):
    _, _, prop = STYLES[style]
    s = Svg(32, 96, 16, 48)
    wood = "#8B5A2B"
    if prop in ("dart", "scope", "sword"):
        s.add(rect(6, 10, 4, 38, rx=2, fill=wood, stroke=INK, sw=1))
        tip = "#C9D2DE" if prop != "sword" else "#E8EEF6"
        s.add(poly([(8, 0), (13, 12), (3, 12)], fill=tip, stroke=INK, sw=1))
    elif prop == "boomerang":
        s.add(path("M3 44 Q8 6 13 4 Q10 20 13 44 Z", fill="#D98A3A", stroke=INK, sw=1))
    elif prop in ("bomb", "shell"):
        s.add(rect(6, 20, 4, 28, rx=2, fill=wood, stroke=INK, sw=1))
        s.add(circle(8, 12, 7, fill="#2A2733", stroke=INK, sw=1))
        s.add(path("M10 5 Q13 1 15 3", stroke="#FF8C2B", sw=1.5))
    elif prop in ("snow", "drop", "wave", "leaf", "flower", "feather", "curve"):
        colour = {"snow": "#BFF0FF", "drop": "#B36CFF", "wave": "#5CC8FF", "leaf": "#5BD44A", "flower": "#FF6FB5",
                  "feather": "#FFB347", "curve": "#2EB5C9"}[prop]
        s.add(rect(6, 14, 4, 34, rx=2, fill=wood, stroke=INK, sw=1))
        s.add(circle(8, 9, 7, fill=colour, stroke=INK, sw=1))
        s.add(circle(6, 7, 2, fill="#FFFFFF", opacity=0.7))
    elif prop == "star":
        s.add(rect(6, 14, 4, 34, rx=2, fill="#5A3FD8", stroke=INK, sw=1))
        s.add(poly(star_points(8, 9, 5, 8, 3.5), fill="#FFD21F", stroke="#B07A00", sw=1))
    elif prop == "hammer":
        s.add(rect(6, 12, 4, 36, rx=2, fill=wood, stroke=INK, sw=1))
        s.add(rect(1, 2, 14, 10, rx=2, fill="#9AA3B5", stroke=INK, sw=1))
    elif prop == "anchor":
        s.add(rect(6, 6, 4, 36, rx=2, fill="#9AA3B5", stroke=INK, sw=1))
        s.add(path("M2 36 Q8 48 14 36", stroke="#9AA3B5", sw=3))
        s.add(circle(8, 4, 3, stroke="#9AA3B5", sw=2))
    return s.text()


def card_background():
    s = Svg(128, 160, 64, 80)
    g = s.linear([(0, "#5A8FF0"), (1, "#2A4FA8")])
    s.add(rect(1, 1, 62, 78, rx=10, fill=g, stroke="#FFFFFF", sw=2))
    s.add(rect(5, 5, 54, 70, rx=7, stroke="#9CC3FF", sw=1.2, opacity=0.7))
    s.add(path("M5 30 Q32 18 59 30 L59 12 Q59 5 52 5 L12 5 Q5 5 5 12 Z", fill="#FFFFFF", opacity=0.12))
    return s.text()


def write_all(sprite, entries):
    for name in PORTRAITS:
        sprite("Sprites/Virezes/Portraits/%s.svg" % name, portrait(name), 128 / 100,
               address="Sprites/Virezes/Portraits/%s.png" % name)
    sprite("Sprites/Virezes/Portraits/Background.svg", card_background(), 128 / 64 * 1.0)
    for figure, (style, second) in sorted(FIGURES.items()):
        sprite("Sprites/Virezes/Figure/%sBody.svg" % figure, body(style, second), 0.64)
        sprite("Sprites/Virezes/Figure/%sFace.svg" % figure, face_sprite(style, second), 0.64 * 1.6)
    for style in STYLES:
        sprite("Sprites/Virezes/Figure/%sWeapon.svg" % style, weapon(style), 0.8 * 2)
    write_projectiles(sprite)


def projectile(style, small=False):
    """What each character fires, pointing up (the view turns it along its flight)."""
    _, _, prop = STYLES[style]
    s = Svg(32, 32)
    k = 0.6 if small else 1.0
    s.add('<g transform="translate(16 16) scale(%g) translate(-16 -16)">' % k)
    if prop in ("dart", "scope"):
        s.add(poly([(16, 1), (20, 12), (12, 12)], fill="#C9D2DE", stroke=INK, sw=1.2))
        s.add(rect(14, 11, 4, 14, rx=2, fill="#8B5A2B", stroke=INK, sw=1))
        s.add(poly([(16, 22), (22, 31), (10, 31)], fill=STYLES[style][0], stroke=INK, sw=1))
    elif prop == "boomerang":
        s.add(path("M4 26 Q16 -2 28 26 Q16 14 4 26 Z", fill="#D98A3A", stroke=INK, sw=1.5))
    elif prop in ("bomb", "shell"):
        s.add(circle(16, 18, 11, fill="#2A2733", stroke=INK, sw=1.5))
        s.add(circle(12, 14, 3, fill="#FFFFFF", opacity=0.4))
        s.add(path("M20 8 Q24 2 27 4", stroke="#FF8C2B", sw=2))
    elif prop == "star":
        s.add(poly(star_points(16, 16, 5, 14, 6), fill="#FFD21F", stroke="#B07A00", sw=1.5))
    elif prop in ("sword", "hammer", "anchor"):
        colour = {"sword": "#E8EEF6", "hammer": "#9AA3B5", "anchor": "#9AA3B5"}[prop]
        s.add(poly([(16, 1), (22, 16), (16, 31), (10, 16)], fill=colour, stroke=INK, sw=1.5))
        s.add(path("M16 5 L16 27", stroke="#FFFFFF", sw=1.5, opacity=0.6))
    else:
        colour = {"snow": "#BFF0FF", "drop": "#B36CFF", "wave": "#5CC8FF", "leaf": "#5BD44A", "flower": "#FF6FB5",
                  "feather": "#FFB347", "curve": "#2EB5C9"}[prop]
        s.add(circle(16, 16, 12, fill=colour, stroke=shade(colour, 0.5), sw=2))
        s.add(circle(12, 12, 4, fill="#FFFFFF", opacity=0.6))
    s.add("</g>")
    return s.text()


def write_projectiles(sprite):
    for style in STYLES:
        sprite("Sprites/Projectiles/%s.svg" % style, projectile(style), 0.8)
    sprite("Sprites/Projectiles/BombFragment.svg", projectile("BombShooter", small=True), 0.8)
