"""The daily-reward panel's and the canister popup's pictures: the large currency icons a ball's
rewards show, the ball's focus ring, the jackpot burst, and the canister's glass and fill (the fill
is white: the layout tints it and the canvas pass fills it from the bottom)."""
import icons
from svgkit import Svg, circle, ellipse, path, poly, rect, regular, star_points

INK = "#2B1B3F"


def large(svg_text):
    """An icon drawn on the 64-unit grid, written at 128 pixels so it stays sharp in a ball."""
    return svg_text.replace('width="64" height="64"', 'width="128" height="128"', 1)


def infinite_heart():
    s = Svg(128, 128, 64, 64)
    d = "M32 56 C12 42 4 30 6 20 C8 8 24 6 32 18 C40 6 56 8 58 20 C60 30 52 42 32 56 Z"
    g = s.radial([(0, "#FF8A95"), (1, "#D81E3A")])
    s.add(path(d, fill=g, stroke="#7A0E20", sw=3))
    s.add(path("M20 30 C20 22 28 22 32 30 C36 38 44 38 44 30 C44 22 36 22 32 30 C28 38 20 38 20 30 Z",
               stroke="#FFFFFF", sw=3.5))
    return s.text()


def ring():
    s = Svg(128, 128, 64, 64)
    s.add(circle(32, 32, 29, stroke="#FFE066", sw=4))
    s.add(circle(32, 32, 25, stroke="#FFFFFF", sw=1.5, opacity=0.7))
    return s.text()


def burst():
    s = Svg(256, 256, 64, 64)
    g = s.radial([(0, "#FFF6B0"), (0.6, "#FFD21F", 0.8), (1, "#FF8C2B", 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(circle(32, 32, 32, fill=g))
    s.add(poly(star_points(32, 32, 12, 30, 14), fill="#FFE066", opacity=0.55))
    for x, y in regular(32, 32, 8, 22):
        s.add(poly(star_points(x, y, 4, 4, 1.5), fill="#FFFFFF"))
    return s.text()


def canister():
    """The glass: a rounded tube with metal caps; its middle is left clear for the fill behind."""
    s = Svg(96, 192, 48, 96)
    s.add(ellipse(24, 92, 18, 3, fill="#000000", opacity=0.2))
    s.add(rect(8, 14, 32, 70, rx=10, fill="#FFFFFF", opacity=0.18))
    s.add(rect(8, 14, 32, 70, rx=10, stroke=INK, sw=2.5))
    s.add(rect(6, 6, 36, 10, rx=3, fill="#9AA5B1", stroke=INK, sw=2))
    s.add(rect(6, 82, 36, 10, rx=3, fill="#9AA5B1", stroke=INK, sw=2))
    s.add(rect(12, 20, 4, 56, rx=2, fill="#FFFFFF", opacity=0.55))
    for y in (34, 50, 66):
        s.add(path("M32 %d L38 %d" % (y, y), stroke=INK, sw=1.5, opacity=0.6))
    return s.text()


def canister_fill():
    s = Svg(64, 144, 32, 72)
    s.add(rect(0, 0, 32, 72, rx=8, fill="#FFFFFF"))
    s.add(rect(4, 2, 4, 66, rx=2, fill="#FFFFFF", opacity=0.6))
    return s.text()


def write_all(sprite, entries):
    big = {"VirezeMoneyLarge": large(icons.coin()), "RederertoneIconLarge": large(icons.gem("#3FC6FF")),
           "PombletoniumIconLarge": large(icons.gem("#FF3D6E")), "LivesIconLarge": large(icons.heart()),
           "InfiniteLivesIconLarge": infinite_heart()}
    for name, text in big.items():
        sprite("Sprites/UI/CurrencyLarge/%s.svg" % name, text, 2.0, address="Sprites/UI/CurrencyLarge/%s.png" % name)
    sprite("Sprites/UI/DailyBallRing.svg", ring(), 2.0)
    sprite("Sprites/Effects/JackpotBurst.svg", burst(), 4.0)
    sprite("Sprites/UI/Canister.svg", canister(), 2.0)
    sprite("Sprites/UI/CanisterFill.svg", canister_fill(), 2.0)
