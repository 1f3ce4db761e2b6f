"""The characters: 26 card portraits (head and shoulders on a coloured disc), the card background,
and for each loadout's figure a body hanging from the vine and a face, the weapons and what each
kind fires.

Every character is one of Quorbit's own little folk: a soft rounded-square head with wide dark
eyes and rosy cheeks, a bell-shaped poncho in its kind's colour with a band at the hem, short arms
and two boot tips below. The kinds differ in poncho colour, headwear, build (stout bombers and
mortars, a tall sniper, a long-robed wizard) and what they carry; second models wear a gold hem, a
gold collar and a star badge; heroes are broader and wear a cape with a gold clasp."""
from svgkit import Svg, circle, ellipse, path, poly, rect, regular, shade, star_points

SKIN = "#FFE1C4"
CHEEK = "#FF8FA3"
BOOT = "#3A2F4F"
GOLD = "#FFD21F"
GOLD_LINE = "#B07A00"
INK = "#2B1B3F"

# style key -> (poncho colour, headwear kind, prop kind)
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
    "Brakkor": ("#6E4A2A", "smith", "hammer"),
    "Ilveth": ("#2E9E6A", "hood", "leaf"),
    "Nuvessa": ("#3FB7E8", "tiara", "wave"),
    "Dromwald": ("#1E3A7A", "captain", "anchor"),
}

HEROES = {"Arbelo", "Sefrine", "Brakkor", "Ilveth", "Nuvessa", "Dromwald"}
# The cape each hero wears behind the poncho.
CAPES = {"Arbelo": "#FFD21F", "Sefrine": "#FFFFFF", "Brakkor": "#C8362B", "Ilveth": "#8BD45A",
         "Nuvessa": "#1E5FA8", "Dromwald": "#C8362B"}
# Poncho width (1 is the plain build) and length (the wizard's robe reaches the boots).
BUILD = {"BombShooter": (1.18, 1.0), "MortarVireze": (1.2, 0.95), "SniperVireze": (0.86, 1.05),
         "WizardVireze": (1.0, 1.12), "Brakkor": (1.25, 1.0), "Dromwald": (1.15, 1.0)}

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


def hat(kind, colour, cx, cy, s, gold=False):
    """Headwear over a head of half-height 16*s centred at (cx, cy); `gold` trims it for a
    second model."""
    d = shade(colour, 0.6)
    trim = GOLD if gold else "#FFFFFF"
    k = lambda v: v * s  # noqa: E731
    if kind == "headband":
        return (path("M%g %g Q%g %g %g %g" % (cx - k(17), cy - k(7), cx, cy - k(12), cx + k(17), cy - k(7)),
                     stroke=colour, sw=k(6)) +
                path("M%g %g Q%g %g %g %g" % (cx - k(17), cy - k(7), cx, cy - k(12), cx + k(17), cy - k(7)),
                     stroke=trim if gold else shade(colour, 1.4), sw=k(1.5)) +
                path("M%g %g L%g %g L%g %g Z" % (cx + k(15), cy - k(8), cx + k(26), cy - k(14), cx + k(24), cy - k(3)),
                     fill=colour, stroke=d, sw=k(1.5)))
    if kind == "cap":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(17), cy - k(7), cx, cy - k(28), cx + k(17), cy - k(7)),
                     fill=colour, stroke=d, sw=k(2)) +
                path("M%g %g L%g %g" % (cx + k(4), cy - k(8), cx + k(26), cy - k(6)), stroke=d, sw=k(4.5)) +
                circle(cx, cy - k(19), k(2.2), fill=trim))
    if kind == "goggles":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(18), cy - k(5), cx, cy - k(26), cx + k(18), cy - k(5)),
                     fill=colour, stroke=INK, sw=k(2)) +
                rect(cx - k(18), cy - k(12), k(36), k(4), rx=k(2), fill="#2A2733") +
                circle(cx - k(7), cy - k(11), k(5.5), fill="#9FE8FF", stroke=GOLD if gold else "#C89B3C", sw=k(2.5)) +
                circle(cx + k(7), cy - k(11), k(5.5), fill="#9FE8FF", stroke=GOLD if gold else "#C89B3C", sw=k(2.5)) +
                circle(cx - k(9), cy - k(13), k(1.6), fill="#FFFFFF"))
    if kind == "beanie":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(18), cy - k(5), cx, cy - k(32), cx + k(18), cy - k(5)),
                     fill=colour, stroke=d, sw=k(2)) +
                path("M%g %g L%g %g M%g %g L%g %g M%g %g L%g %g" % (
                    cx - k(4), cy - k(17), cx + k(4), cy - k(17), cx - k(2), cy - k(21), cx + k(2), cy - k(13),
                    cx + k(2), cy - k(21), cx - k(2), cy - k(13)), stroke="#FFFFFF", sw=k(1.4)) +
                circle(cx, cy - k(28), k(5), fill=trim, stroke=d, sw=k(1.5)) +
                rect(cx - k(18), cy - k(10), k(36), k(6), rx=k(3), fill=trim, stroke=d, sw=k(1.5)))
    if kind == "bucket":
        return (poly([(cx - k(14), cy - k(8)), (cx - k(11), cy - k(25)), (cx + k(11), cy - k(25)), (cx + k(14), cy - k(8))],
                     fill=colour, stroke=d, sw=k(2)) +
                ellipse(cx, cy - k(8), k(23), k(4), fill=shade(colour, 0.8), stroke=d, sw=k(2)) +
                rect(cx - k(13), cy - k(14), k(26), k(3.5), fill=trim if gold else shade(colour, 1.5)) +
                path("M%g %g Q%g %g %g %g" % (cx + k(8), cy - k(25), cx + k(11), cy - k(30), cx + k(7), cy - k(33)),
                     stroke="#C99BFF", sw=k(3)))
    if kind == "beret":
        return (ellipse(cx - k(3), cy - k(13), k(20), k(8), fill=colour, stroke=d, sw=k(2)) +
                circle(cx - k(3), cy - k(21), k(2.5), fill=d) +
                (circle(cx + k(9), cy - k(14), k(2.5), fill=GOLD, stroke=GOLD_LINE, sw=k(0.8)) if gold else ""))
    if kind == "helmet":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(20), cy - k(4), cx, cy - k(34), cx + k(20), cy - k(4)),
                     fill=colour, stroke=d, sw=k(2)) +
                rect(cx - k(21), cy - k(7), k(42), k(5), rx=k(2), fill=GOLD if gold else d) +
                path("M%g %g Q%g %g %g %g" % (cx - k(10), cy - k(16), cx - k(4), cy - k(24), cx + k(4), cy - k(24)),
                     stroke="#FFFFFF", sw=k(2), opacity=0.45))
    if kind == "wizard":
        return (poly([(cx - k(19), cy - k(8)), (cx + k(6), cy - k(48)), (cx + k(19), cy - k(8))], fill=colour, stroke=d,
                     sw=k(2)) +
                poly(star_points(cx + k(1), cy - k(22), 5, k(5), k(2.2)), fill=GOLD) +
                circle(cx + k(6), cy - k(48), k(2.5), fill=GOLD) +
                ellipse(cx, cy - k(8), k(24), k(4), fill=d, stroke=GOLD if gold else d, sw=k(1)))
    if kind == "crest":
        return (rect(cx - k(17), cy - k(11), k(34), k(5), rx=k(2.5), fill=shade(colour, 0.7)) +
                "".join(path("M%g %g Q%g %g %g %g" % (cx + k(dx), cy - k(12), cx + k(dx * 1.6), cy - k(30),
                                                      cx + k(dx * 2.2), cy - k(27)), stroke=c, sw=k(4.5))
                        for dx, c in ((-5, colour), (0, GOLD), (5, colour))))
    if kind == "bandana":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(18), cy - k(6), cx, cy - k(28), cx + k(18), cy - k(6)),
                     fill=colour, stroke=d, sw=k(2)) +
                path("M%g %g L%g %g L%g %g" % (cx - k(16), cy - k(8), cx - k(27), cy - k(4), cx - k(22), cy + k(3)),
                     fill=colour, stroke=d, sw=k(1.5)) +
                "".join(circle(cx + k(dx), cy - k(14), k(1.7), fill=trim) for dx in (-8, 0, 8)))
    if kind == "crown":
        return poly([(cx - k(15), cy - k(11)), (cx - k(15), cy - k(28)), (cx - k(7.5), cy - k(20)), (cx, cy - k(32)),
                     (cx + k(7.5), cy - k(20)), (cx + k(15), cy - k(28)), (cx + k(15), cy - k(11))],
                    fill=GOLD, stroke=GOLD_LINE, sw=k(2)) + circle(cx, cy - k(17), k(2.6), fill="#F0353D")
    if kind == "hair":
        return (path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - k(20), cy + k(16), cx - k(24), cy - k(28), cx, cy - k(19),
                                                          cx + k(24), cy - k(28), cx + k(20), cy + k(16)),
                     stroke="#7A3B8F", sw=k(7)) +
                path("M%g %g Q%g %g %g %g" % (cx - k(16), cy - k(10), cx - k(2), cy - k(22), cx + k(12), cy - k(12)),
                     stroke="#7A3B8F", sw=k(5)) +
                circle(cx + k(13), cy - k(15), k(5), fill=GOLD, stroke=d, sw=k(1.5)) +
                circle(cx + k(13), cy - k(15), k(2), fill=colour))
    if kind == "smith":
        # A riveted leather band and a broad beard: the hammer hero.
        return (rect(cx - k(18), cy - k(15), k(36), k(7), rx=k(3), fill="#5A3A22", stroke=INK, sw=k(1.5)) +
                "".join(circle(cx + k(dx), cy - k(11.5), k(1.4), fill="#C9D2DE") for dx in (-10, 0, 10)) +
                path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (cx - k(14), cy + k(6), cx - k(12), cy + k(28), cx, cy + k(26),
                                                            cx + k(12), cy + k(28), cx + k(14), cy + k(6)),
                     fill="#C0602A", stroke=INK, sw=k(1.5)) +
                path("M%g %g Q%g %g %g %g" % (cx - k(5), cy + k(10), cx, cy + k(13), cx + k(5), cy + k(10)), stroke=INK,
                     sw=k(1.6)))
    if kind == "hood":
        return (path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - k(21), cy + k(14), cx - k(22), cy - k(30), cx, cy - k(28),
                                                          cx + k(22), cy - k(30), cx + k(21), cy + k(14)),
                     stroke=colour, sw=k(7)) +
                path("M%g %g Q%g %g %g %g" % (cx, cy - k(28), cx + k(10), cy - k(38), cx + k(20), cy - k(34)),
                     stroke=colour, sw=k(5)) +
                path("M%g %g Q%g %g %g %g" % (cx - k(12), cy - k(18), cx - k(4), cy - k(26), cx + k(6), cy - k(24)),
                     stroke="#8BD45A", sw=k(2.5)))
    if kind == "tiara":
        return (path("M%g %g Q%g %g %g %g" % (cx - k(15), cy - k(11), cx, cy - k(19), cx + k(15), cy - k(11)),
                     stroke="#E8F4FF", sw=k(3.5)) +
                poly(star_points(cx, cy - k(19), 4, k(6), k(2.2)), fill="#9FE8FF", stroke="#2F7DF0", sw=k(1)) +
                path("M%g %g Q%g %g %g %g" % (cx - k(17), cy - k(8), cx - k(26), cy + k(4), cx - k(18), cy + k(16)),
                     stroke="#1E5FA8", sw=k(5)) +
                path("M%g %g Q%g %g %g %g" % (cx + k(17), cy - k(8), cx + k(26), cy + k(4), cx + k(18), cy + k(16)),
                     stroke="#1E5FA8", sw=k(5)))
    if kind == "captain":
        return (path("M%g %g Q%g %g %g %g Z" % (cx - k(21), cy - k(8), cx, cy - k(32), cx + k(21), cy - k(8)),
                     fill="#FFFFFF", stroke=INK, sw=k(2)) +
                rect(cx - k(22), cy - k(11), k(44), k(5), rx=k(2), fill="#111A33") +
                path("M%g %g Q%g %g %g %g" % (cx - k(14), cy - k(6), cx, cy - k(2), cx + k(14), cy - k(6)), stroke="#111A33",
                     sw=k(3)) +
                circle(cx, cy - k(18), k(3.5), fill=GOLD, stroke=GOLD_LINE, sw=k(1)))
    return ""


def face(cx, cy, s=1.0, mood="happy"):
    """The cast's face: wide dark eyes with a glint, rosy cheeks and a small mouth."""
    k = lambda v: v * s  # noqa: E731
    out = []
    for dx in (-6.5, 6.5):
        out.append(ellipse(cx + k(dx), cy + k(1), k(3.3), k(4.4), fill=INK))
        out.append(circle(cx + k(dx + 1.1), cy - k(0.6), k(1.3), fill="#FFFFFF"))
        out.append(ellipse(cx + k(dx * 1.7), cy + k(6.5), k(3), k(2), fill=CHEEK, opacity=0.6))
    if mood == "grin":
        out.append(path("M%g %g Q%g %g %g %g Z" % (cx - k(5), cy + k(7.5), cx, cy + k(15), cx + k(5), cy + k(7.5)),
                        fill="#8A1F3A", stroke=INK, sw=k(1.4)))
        out.append(ellipse(cx, cy + k(11.5), k(2.4), k(1.4), fill=CHEEK))
    else:
        out.append(path("M%g %g Q%g %g %g %g" % (cx - k(4), cy + k(8), cx, cy + k(11.5), cx + k(4), cy + k(8)),
                        stroke=INK, sw=k(1.8)))
    return "".join(out)


def head(style_colour, hat_kind, cx, cy, sc, mood="happy", gold=False):
    """A rounded-square head of half-height 16*sc with the cast's face and the given headwear."""
    k = lambda v: v * sc  # noqa: E731
    return (rect(cx - k(17), cy - k(16), k(34), k(32), rx=k(13), fill=SKIN, stroke=INK, sw=k(2)) +
            ellipse(cx - k(8), cy - k(9), k(6), k(3), fill="#FFFFFF", opacity=0.45) +
            face(cx, cy, sc, mood) + hat(hat_kind, style_colour, cx, cy, sc, gold))


def style_head(style, cx, cy, sc, second=False):
    colour, hat_kind, _ = STYLES[style]
    return head(colour, hat_kind, cx, cy, sc, "grin" if second else "happy", second)


def poncho(s, colour, cx, top, bottom, half_top, half_bottom, trim, second):
    """The bell-shaped poncho from the shoulders (`top`) to its hem (`bottom`), with the hem band,
    the collar and the badge."""
    g = s.linear([(0, shade(colour, 1.25)), (1, shade(colour, 0.8))])
    out = [path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
        cx - half_top, top + 2, cx, top - 2, cx + half_top, top + 2, cx + half_bottom, bottom,
        cx, bottom + 7, cx - half_bottom, bottom), fill=g, stroke=INK, sw=2.2)]
    out.append(path("M%g %g Q%g %g %g %g" % (cx - half_bottom + 1.5, bottom - 3, cx, bottom + 4, cx + half_bottom - 1.5,
                                             bottom - 3), stroke=trim, sw=3.2))
    out.append(ellipse(cx, top + 1.5, half_top * 0.8, 3, fill=GOLD if second else shade(colour, 0.7), stroke=INK,
                       sw=1.2))
    if second:
        out.append(poly(star_points(cx, (top + bottom) / 2 + 1, 5, 4.8, 2.1), fill=GOLD, stroke=GOLD_LINE, sw=1))
    else:
        out.append(circle(cx, (top + bottom) / 2 + 1, 2.6, fill=shade(colour, 1.5), stroke=INK, sw=1))
    return "".join(out)


def cape(name, cx, top, bottom, half):
    c = CAPES[name]
    return (path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (cx - half * 0.6, top, cx, top - 3, cx + half * 0.6, top,
                                                                cx + half * 1.25, bottom, cx, bottom + 3,
                                                                cx - half * 1.25, bottom),
                 fill=c, stroke=INK, sw=2) +
            path("M%g %g L%g %g" % (cx - half * 0.9, bottom - 8, cx - half * 1.1, bottom - 1), stroke=shade(c, 0.8), sw=1.5))


def portrait(name):
    style = name.replace("_V1", "").replace("_V2", "")
    second = name.endswith("_V2")
    colour = STYLES[style][0]
    s = Svg(128, 128, 64, 64)
    g = s.radial([(0, shade(colour, 1.45)), (1, shade(colour, 0.85))], cx=0.5, cy=0.4, r=0.6)
    s.add(circle(32, 32, 30, fill=g, stroke=GOLD if second or style in HEROES else "#FFFFFF", sw=3))
    if style in HEROES:  # the cape's high collar behind the shoulders
        s.add(path("M8 60 L12 40 Q32 30 52 40 L56 60 Z", fill=CAPES[style], stroke=INK, sw=2))
    # Shoulders in the poncho, then the head.
    trim = GOLD if second else shade(colour, 1.4)
    s.add(path("M13 62 Q14 46 32 45 Q50 46 51 62 Z", fill=shade(colour, 0.85), stroke=INK, sw=2))
    s.add(path("M22 47 Q32 52 42 47", stroke=GOLD if second else shade(colour, 0.6), sw=3))
    s.add(path("M15 58 Q32 62 49 58", stroke=trim, sw=2.5))
    if style in HEROES:
        s.add(circle(32, 50, 3, fill=GOLD, stroke=GOLD_LINE, sw=1))
    s.add(style_head(style, 32, 29, 1.0, second))
    if second:
        s.add(poly(star_points(51, 12, 5, 8, 3.5), fill=GOLD, stroke=GOLD_LINE, sw=1.5))
    return s.text()


def body(style, second):
    """The figure below the face: poncho, one arm up holding the vine, the other out holding the
    weapon, and the boot tips. The face sits at the top of the picture, on its own renderer."""
    colour = STYLES[style][0]
    wide, long = BUILD.get(style, (1.0, 1.0))
    s = Svg(64, 64)
    sleeve = shade(colour, 0.75)
    trim = GOLD if second else shade(colour, 1.45)
    bottom = 50 + 4 * (long - 1) * 10
    if style in HEROES:
        s.add(cape(style, 32, 27, min(bottom + 6, 60), 11 * wide))
    s.add(path("M25 29 Q18 18 29 5", stroke=sleeve, sw=5.5))  # the arm up to the vine
    s.add(circle(30, 4, 3.6, fill=SKIN, stroke=INK, sw=1.4))
    s.add(path("M40 31 Q50 33 56 39", stroke=sleeve, sw=5.5))  # the weapon arm
    s.add(circle(57, 39, 3.6, fill=SKIN, stroke=INK, sw=1.4))
    s.add(ellipse(26, 58, 5, 3, fill=BOOT, stroke=INK, sw=1.2))
    s.add(ellipse(38, 58, 5, 3, fill=BOOT, stroke=INK, sw=1.2))
    s.add(poncho(s, colour, 32, 27, bottom, 9 * wide, 16 * wide, trim, second))
    return s.text()


def face_sprite(style, second):
    s = Svg(64, 64)
    s.add(style_head(style, 32, 36, 1.3, second))
    return s.text()


def weapon(style):
    """What the figure holds in its weapon hand, upright on a 16 x 48 grid."""
    colour, _, prop = STYLES[style]
    s = Svg(32, 96, 16, 48)
    wood = "#8B5A2B"
    if prop == "dart":
        s.add(rect(6.5, 10, 3, 30, rx=1.5, fill=wood, stroke=INK, sw=1))
        s.add(poly([(8, 0), (12, 12), (4, 12)], fill="#C9D2DE", stroke=INK, sw=1))
        s.add(poly([(8, 36), (13, 46), (3, 46)], fill=colour, stroke=INK, sw=1))
    elif prop == "scope":
        s.add(rect(5, 4, 6, 42, rx=2, fill="#3B4252", stroke=INK, sw=1))
        s.add(rect(3, 14, 10, 8, rx=2, fill=colour, stroke=INK, sw=1))
        s.add(circle(8, 4, 3, fill="#9FE8FF", stroke=INK, sw=1))
    elif prop == "sword":
        s.add(poly([(8, 0), (11, 6), (11, 30), (5, 30), (5, 6)], fill="#E8EEF6", stroke=INK, sw=1))
        s.add(rect(1, 30, 14, 4, rx=2, fill=GOLD, stroke=INK, sw=1))
        s.add(rect(6, 34, 4, 10, rx=1.5, fill="#7A3B20", stroke=INK, sw=1))
        s.add(circle(8, 46, 2.5, fill=GOLD, stroke=INK, sw=1))
    elif prop == "boomerang":
        s.add(path("M3 44 Q8 6 13 4 Q10 20 13 44 Z", fill="#D98A3A", stroke=INK, sw=1))
        s.add(path("M6 40 Q9 14 12 8", stroke="#FFFFFF", sw=1, opacity=0.5))
    elif prop == "bomb":
        s.add(circle(8, 36, 7.5, fill="#2A2733", stroke=INK, sw=1))
        s.add(circle(6, 33, 2, fill="#FFFFFF", opacity=0.5))
        s.add(path("M10 29 Q13 24 12 20", stroke="#C9A06A", sw=1.5))
        s.add(poly(star_points(12, 19, 5, 3, 1.3), fill="#FF8C2B"))
    elif prop == "shell":
        s.add(rect(3, 14, 10, 34, rx=3, fill="#5A6B3A", stroke=INK, sw=1))
        s.add(rect(1, 14, 14, 4, rx=2, fill="#3B4252", stroke=INK, sw=1))
        s.add(path("M5 8 Q8 2 11 8 L11 14 L5 14 Z", fill="#C9A06A", stroke=INK, sw=1))
    elif prop == "star":
        s.add(rect(6.5, 14, 3, 34, rx=1.5, fill="#5A3FD8", stroke=INK, sw=1))
        s.add(poly(star_points(8, 9, 5, 8, 3.5), fill=GOLD, stroke=GOLD_LINE, sw=1))
    elif prop == "hammer":
        s.add(rect(6.5, 12, 3, 36, rx=1.5, fill=wood, stroke=INK, sw=1))
        s.add(rect(1, 2, 14, 11, rx=2, fill="#9AA3B5", stroke=INK, sw=1))
        s.add(rect(1, 2, 14, 3, rx=1.5, fill="#FFFFFF", opacity=0.4))
    elif prop == "anchor":
        s.add(rect(6.5, 6, 3, 36, rx=1.5, fill="#9AA3B5", stroke=INK, sw=1))
        for c, w in ((INK, 4.5), ("#9AA3B5", 3)):
            s.add(path("M2 34 Q8 48 14 34", stroke=c, sw=w))
            s.add(path("M3 12 L13 12", stroke=c, sw=w - 0.5))
            s.add(circle(8, 4, 3, stroke=c, sw=w - 1))
    else:
        # The staff kinds: a short staff topped by the kind's charm.
        s.add(rect(6.5, 14, 3, 34, rx=1.5, fill=wood, stroke=INK, sw=1))
        s.add('<g transform="translate(0 0) scale(0.5)">%s</g>' % charm(prop))
    return s.text()


def charm(prop):
    """The round-shot kinds' marks on a 32 grid: what they fire and what tops their staffs."""
    if prop == "snow":
        arms = "".join(path("M16 16 L%.2f %.2f" % p, stroke="#BFF0FF", sw=3.2) for p in regular(16, 16, 6, 13))
        tips = "".join(circle(x, y, 1.8, fill="#FFFFFF") for x, y in regular(16, 16, 6, 13))
        return (circle(16, 16, 14, fill="#2F9DF0", opacity=0.35) + arms + tips +
                poly(regular(16, 16, 6, 5), fill="#FFFFFF", stroke="#2F7DF0", sw=1.2))
    if prop == "drop":
        return (path("M16 2 Q26 16 25 21 Q24 30 16 30 Q8 30 7 21 Q6 16 16 2 Z", fill="#B36CFF", stroke="#5A1F9A", sw=2) +
                ellipse(12.5, 19, 2.5, 4, fill="#FFFFFF", opacity=0.6))
    if prop == "wave":
        return (path("M3 24 Q4 6 20 4 Q29 4 29 12 Q22 8 18 14 Q15 20 22 22 Q12 30 3 24 Z", fill="#5CC8FF",
                     stroke="#1E5FA8", sw=2) +
                path("M8 22 Q9 12 18 9", stroke="#FFFFFF", sw=1.8, opacity=0.7))
    if prop == "leaf":
        return (path("M16 1 Q30 14 16 31 Q2 14 16 1 Z", fill="#5BD44A", stroke="#2E7D32", sw=2) +
                path("M16 5 L16 28 M16 14 L21 10 M16 20 L11 16", stroke="#2E7D32", sw=1.4))
    if prop == "flower":
        petals = "".join(circle(x, y, 6.5, fill="#FF6FB5", stroke="#A8326E", sw=1.4) for x, y in regular(16, 16, 5, 8.5))
        return petals + circle(16, 16, 5, fill=GOLD, stroke=GOLD_LINE, sw=1.2)
    if prop == "feather":
        return (path("M16 1 Q27 10 20 24 L16 31 L12 24 Q5 10 16 1 Z", fill="#FFB347", stroke="#A8561A", sw=1.8) +
                path("M16 4 L16 30", stroke="#A8561A", sw=1.2) +
                path("M16 12 L21 9 M16 18 L11 15 M16 22 L20 20", stroke="#FFFFFF", sw=1.2, opacity=0.7))
    if prop == "curve":
        return (path("M16 3 A13 13 0 1 1 4.7 22.5", stroke="#2EB5C9", sw=6) +
                path("M16 3 A13 13 0 1 1 4.7 22.5", stroke="#BFF6FF", sw=2) +
                circle(16, 16, 4, fill="#FFFFFF", stroke="#1A7A8A", sw=1.2))
    raise KeyError(prop)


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
    """What each kind fires, pointing up (the view turns it along its flight): its own shape and
    colour, so a shot in flight tells its kind."""
    colour, _, prop = STYLES[style]
    s = Svg(32, 32)
    k = 0.6 if small else 1.0
    s.add('<g transform="translate(16 16) scale(%g) translate(-16 -16)">' % k)
    if prop == "dart":
        s.add(poly([(16, 1), (20, 12), (12, 12)], fill="#C9D2DE", stroke=INK, sw=1.2))
        s.add(rect(14, 11, 4, 14, rx=2, fill="#8B5A2B", stroke=INK, sw=1))
        s.add(poly([(16, 22), (22, 31), (10, 31)], fill=colour, stroke=INK, sw=1))
    elif prop == "scope":
        # The sniper's slug: slim, bright-tipped, with its kind's band and a streak behind.
        s.add(path("M16 30 L16 22", stroke="#FFFFFF", sw=2, opacity=0.5))
        s.add(path("M13 24 L13 8 Q16 0 19 8 L19 24 Z", fill="#E8C25A", stroke=INK, sw=1.2))
        s.add(rect(13, 16, 6, 4, fill=colour))
    elif prop == "boomerang":
        s.add(path("M4 26 Q16 -2 28 26 Q16 14 4 26 Z", fill="#D98A3A", stroke=INK, sw=1.5))
        s.add(path("M8 22 Q16 6 24 22", stroke="#FFFFFF", sw=1.2, opacity=0.5))
    elif prop == "bomb":
        s.add(circle(16, 18, 11, fill="#2A2733", stroke=INK, sw=1.5))
        s.add(circle(12, 14, 3, fill="#FFFFFF", opacity=0.4))
        s.add(path("M20 8 Q24 2 27 4", stroke="#C9A06A", sw=2))
        s.add(poly(star_points(27, 4, 5, 4, 1.6), fill="#FF8C2B"))
    elif prop == "shell":
        # The mortar's finned shell, nose up.
        s.add(poly([(10, 30), (12, 22), (20, 22), (22, 30)], fill="#3B4252", stroke=INK, sw=1))
        s.add(path("M11 24 L11 12 Q16 -1 21 12 L21 24 Z", fill="#6B7F3A", stroke=INK, sw=1.4))
        s.add(rect(11, 15, 10, 3, fill="#C9A06A"))
    elif prop == "star":
        s.add(poly(star_points(16, 16, 5, 14, 6), fill=GOLD, stroke=GOLD_LINE, sw=1.5))
        s.add(circle(16, 16, 3.5, fill="#FFFFFF", opacity=0.7))
    elif prop == "sword":
        s.add(poly([(16, 1), (19, 6), (19, 21), (13, 21), (13, 6)], fill="#E8EEF6", stroke=INK, sw=1.2))
        s.add(rect(9, 21, 14, 3.5, rx=1.5, fill=GOLD, stroke=INK, sw=1))
        s.add(rect(14.5, 24, 3, 6, fill="#7A3B20", stroke=INK, sw=0.8))
    elif prop == "hammer":
        s.add(rect(14.5, 12, 3, 18, rx=1.5, fill="#8B5A2B", stroke=INK, sw=1))
        s.add(rect(6, 3, 20, 11, rx=2.5, fill="#9AA3B5", stroke=INK, sw=1.4))
        s.add(rect(6, 3, 20, 3, rx=1.5, fill="#FFFFFF", opacity=0.45))
    elif prop == "anchor":
        for c, w in ((INK, 5.2), ("#9AA3B5", 3.2)):
            s.add(path("M16 7 L16 28 M9 12 L23 12 M6 20 Q16 34 26 20", stroke=c, sw=w))
            s.add(circle(16, 5, 3, stroke=c, sw=w - 0.8))
    else:
        s.add(charm(prop))
    s.add("</g>")
    return s.text()


def write_projectiles(sprite):
    for style in STYLES:
        sprite("Sprites/Projectiles/%s.svg" % style, projectile(style), 0.8)
    sprite("Sprites/Projectiles/BombFragment.svg", projectile("BombShooter", small=True), 0.8)
