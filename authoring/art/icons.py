"""Icons: every powerup in its small (in-level), and for full powerups, large store form; the
currency icons, lives (whole and broken), the clock and the "all targets" objective icon. One
frame per family: full powerups sit on an orange badge, mini powerups on a sky badge."""
from svgkit import Svg, circle, ellipse, path, poly, rect, regular, shade, star_points

INK = "#2B1B3F"

FULL = ["MaelstromIcon", "DodezIdodidStormIcon", "SpikeBallStormIcon", "RadarIcon", "BallisticMissilesIcon",
        "VirezeAceIcon", "PopAndAweIcon", "PhoenixIcon", "LightningIcon", "TheAntiPombleIcon", "InstaMegasIcon",
        "HeartStopperIcon"]
MINI = ["TackIcon", "BombIcon", "ArcaneIcon", "VerticalIcon", "HorizontalIcon"]


def symbol(name):
    """The white-and-colour mark of each powerup on a 64 grid."""
    w = "#FFFFFF"
    if name == "MaelstromIcon":
        return "".join(path("M32 32 m-%d 0 a%d %d 0 1 1 %d %d" % (r, r, r, r, r), stroke=w, sw=4) for r in (8, 14, 20))
    if name == "DodezIdodidStormIcon":
        return (path("M14 40 Q32 12 50 40", stroke=w, sw=5) + path("M20 46 Q32 26 44 46", stroke="#FFD21F", sw=4) +
                "".join(circle(x, y, 3, fill=w) for x, y in ((16, 20), (32, 14), (48, 20))))
    if name == "SpikeBallStormIcon":
        return (poly(star_points(32, 32, 8, 18, 9), fill="#9AA3B5", stroke=INK, sw=2) + circle(32, 32, 7, fill=w))
    if name == "RadarIcon":
        return (circle(32, 32, 18, stroke=w, sw=3) + circle(32, 32, 10, stroke=w, sw=2.5) +
                path("M32 32 L46 20", stroke="#7DFF6A", sw=4) + circle(40, 40, 3, fill="#7DFF6A"))
    if name == "BallisticMissilesIcon":
        return (path("M18 46 L40 24 L46 18 L44 28 L26 50 Z", fill=w, stroke=INK, sw=2) +
                path("M18 46 L12 52", stroke="#FF8C2B", sw=5) + poly([(40, 24), (46, 18), (44, 28)], fill="#F0353D"))
    if name == "VirezeAceIcon":
        return (poly(star_points(32, 30, 5, 18, 8), fill="#FFD21F", stroke=INK, sw=2) +
                path("M20 50 L44 50", stroke=w, sw=4))
    if name == "PopAndAweIcon":
        return (poly(star_points(32, 32, 12, 20, 11), fill="#FFD21F", stroke=INK, sw=2) + circle(32, 32, 8, fill="#F0353D"))
    if name == "PhoenixIcon":
        return (path("M32 50 Q14 40 12 18 Q24 28 32 24 Q40 28 52 18 Q50 40 32 50 Z", fill="#FF8C2B", stroke=INK, sw=2) +
                path("M32 44 Q24 36 26 26 Q32 32 38 26 Q40 36 32 44 Z", fill="#FFD21F"))
    if name == "LightningIcon":
        return path("M36 8 L18 36 L30 36 L26 56 L46 26 L34 26 Z", fill="#FFE94A", stroke=INK, sw=2.5)
    if name == "TheAntiPombleIcon":
        return (circle(32, 32, 16, fill="#F0353D", stroke=INK, sw=2) + path("M20 44 L44 20", stroke=w, sw=5))
    if name == "InstaMegasIcon":
        return (path("M16 44 L16 22 L32 34 L48 22 L48 44 Z", fill="#FFD21F", stroke=INK, sw=2) +
                "".join(circle(x, y, 3, fill=w) for x, y in ((16, 20), (32, 32), (48, 20))))
    if name == "HeartStopperIcon":
        # A heart with a halt bar: it stops the pombles' regrowth.
        return (path("M32 50 C18 40 12 32 13 24 C14 15 26 14 32 23 C38 14 50 15 51 24 C52 32 46 40 32 50 Z",
                     fill="#F0353D", stroke=INK, sw=2) + path("M22 30 L42 30", stroke=w, sw=5))
    if name == "TackIcon":
        return "".join(path("M32 32 L%g %g" % (32 + 18 * dx, 32 + 18 * dy), stroke=w, sw=4)
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7))) + \
            circle(32, 32, 6, fill="#FF8C2B", stroke=INK, sw=1.5)
    if name == "BombIcon":
        return (circle(30, 36, 14, fill="#2A2733", stroke=w, sw=2.5) + path("M38 24 Q44 14 50 16", stroke=w, sw=3) +
                poly(star_points(51, 14, 5, 6, 2.5), fill="#FFD21F"))
    if name == "ArcaneIcon":
        return (poly(regular(32, 32, 6, 18), stroke=w, sw=3) + poly(star_points(32, 32, 6, 10, 5), fill="#E6B3FF"))
    if name == "VerticalIcon":
        return (path("M32 10 L32 54", stroke=w, sw=6) + poly([(32, 6), (40, 18), (24, 18)], fill=w) +
                poly([(32, 58), (40, 46), (24, 46)], fill=w))
    if name == "HorizontalIcon":
        return (path("M10 32 L54 32", stroke=w, sw=6) + poly([(6, 32), (18, 24), (18, 40)], fill=w) +
                poly([(58, 32), (46, 24), (46, 40)], fill=w))
    raise KeyError(name)


def badge(name, size):
    s = Svg(size, size, 64, 64)
    colour = "#FF8C2B" if name in FULL else "#3D9BE9"
    g = s.radial([(0, shade(colour, 1.4)), (1, shade(colour, 0.8))], cx=0.45, cy=0.35, r=0.7)
    s.add(circle(33, 34, 29, fill="#000000", opacity=0.25))
    s.add(circle(32, 32, 29, fill=g, stroke="#FFFFFF", sw=3.5))
    s.add(circle(32, 32, 25, stroke=shade(colour, 0.7), sw=1.5))
    s.add(symbol(name))
    s.add(ellipse(24, 16, 10, 5, fill="#FFFFFF", opacity=0.3))
    return s.text()


def coin():
    s = Svg(64, 64)
    s.add(circle(32, 33, 27, fill="#B07A00"))
    g = s.radial([(0, "#FFF1A8"), (1, "#F2A900")])
    s.add(circle(32, 31, 26, fill=g, stroke="#8A5A00", sw=2.5))
    s.add(circle(32, 31, 19, stroke="#C98A00", sw=2))
    s.add(path("M38 22 Q32 18 26 22 Q22 28 32 31 Q42 34 38 40 Q32 44 26 40 M32 16 L32 46", stroke="#8A5A00", sw=3.5))
    return s.text()


def heart(broken=False):
    s = Svg(64, 64)
    d = "M32 56 C12 42 4 30 6 20 C8 8 24 6 32 18 C40 6 56 8 58 20 C60 30 52 42 32 56 Z"
    g = s.radial([(0, "#FF8A95"), (1, "#D81E3A")])
    s.add(path(d, fill=g, stroke="#7A0E20", sw=3))
    s.add(ellipse(20, 20, 7, 4, fill="#FFFFFF", opacity=0.5))
    if broken:
        s.add(path("M32 18 L26 30 L36 36 L28 48 L32 56", stroke="#FFFFFF", sw=5))
        s.add(path("M32 18 L26 30 L36 36 L28 48 L32 56", stroke="#7A0E20", sw=2))
    return s.text()


def gem(colour):
    s = Svg(64, 64)
    pts = [(32, 6), (54, 22), (46, 56), (18, 56), (10, 22)]
    s.add(poly(pts, fill=colour, stroke=shade(colour, 0.45), sw=3))
    s.add(poly([(32, 6), (40, 24), (24, 24)], fill=shade(colour, 1.5)))
    s.add(poly([(24, 24), (40, 24), (46, 56), (18, 56)], fill=shade(colour, 0.8), opacity=0.6))
    s.add(path("M10 22 L24 24 L32 6 L40 24 L54 22 M24 24 L18 56 M40 24 L46 56", stroke=shade(colour, 0.45), sw=1.5))
    return s.text()


def clock():
    s = Svg(64, 64)
    s.add(circle(32, 34, 24, fill="#FFFFFF", stroke=INK, sw=4))
    s.add(rect(27, 4, 10, 6, rx=2, fill=INK))
    s.add(path("M32 34 L32 20 M32 34 L42 40", stroke="#F0353D", sw=4))
    for x, y in regular(32, 34, 12, 19):
        s.add(circle(x, y, 1.5, fill=INK))
    return s.text()


def all_targets():
    s = Svg(64, 64)
    for (x, y, c) in ((22, 24, "#F0353D"), (42, 24, "#2F7DF0"), (32, 42, "#3DBA3A")):
        s.add(circle(x, y, 13, fill=c, stroke=shade(c, 0.5), sw=2.5))
        s.add(ellipse(x - 4, y - 5, 4, 2.5, fill="#FFFFFF", opacity=0.5))
    return s.text()


def write_all(sprite, entries):
    for name in FULL + MINI:
        sprite("Sprites/PowerupIcons/%s.svg" % name, badge(name, 64), 64 / 24, address="Sprites/PowerupIcons/%s.png" % name)
    for name in FULL:
        sprite("Sprites/UI/PowerupIconsStore/%s.svg" % name, badge(name, 128), 2.0,
               address="Sprites/UI/PowerupIconsStore/%s.png" % name)
    small = {"VirezeMoneySmall": coin(), "LivesIconSmall": heart(), "LivesBrokenIconSmall": heart(True),
             "RederertoneIconSmall": gem("#3FC6FF"), "PombletoniumIconSmall": gem("#FF3D6E")}
    for name, text in small.items():
        sprite("Sprites/UI/CurrencyIconsSmall/%s.svg" % name, text, 1.0,
               address="Sprites/UI/CurrencyIconsSmall/%s.png" % name)
    sprite("Sprites/UI/Clock.svg", clock(), 1.0, address="Sprites/UI/Clock.png")
    sprite("Sprites/UI/AllRedererIcon.svg", all_targets(), 1.0, address="Sprites/UI/AllRedererIcon.png")
    write_effects(sprite)


def phoenix():
    s = Svg(128, 128, 64, 64)
    s.add(path("M32 50 Q10 44 4 16 Q20 28 32 24 Q44 28 60 16 Q54 44 32 50 Z", fill="#FF8C2B", stroke=INK, sw=2))
    s.add(path("M32 44 Q22 36 22 26 Q32 32 42 26 Q42 36 32 44 Z", fill="#FFD21F"))
    s.add(circle(32, 18, 6, fill="#FF5A1F", stroke=INK, sw=1.5))
    s.add(circle(34, 17, 1.5, fill=INK))
    s.add(path("M32 50 L28 62 M32 50 L36 62", stroke="#FF5A1F", sw=3))
    return s.text()


def bolt():
    s = Svg(64, 16)
    s.add(path("M0 8 L12 3 L22 12 L34 4 L46 12 L56 5 L64 8", stroke="#FFF38A", sw=4))
    s.add(path("M0 8 L12 3 L22 12 L34 4 L46 12 L56 5 L64 8", stroke="#FFFFFF", sw=1.5))
    return s.text()


def trail():
    """A shot's trail: a soft white streak one unit long, stretched from the firing point to the
    shot and tinted in its kind's colour by the trail's template."""
    s = Svg(64, 16)
    g = s.linear([(0, "#FFFFFF", 0.15), (1, "#FFFFFF", 0.9)], x1=0, y1=0, x2=1, y2=0)
    s.add(rect(0, 5, 64, 6, rx=3, fill=g))
    s.add(rect(0, 7, 64, 2, rx=1, fill="#FFFFFF", opacity=0.8))
    return s.text()


def write_effects(sprite):
    sprite("Sprites/Effects/Phoenix.svg", phoenix(), 128 / 90)
    sprite("Sprites/Effects/Bolt.svg", bolt(), 64)
    sprite("Sprites/Effects/Trail.svg", trail(), 64)
