"""The hub's reward pictures: the gift box of the gift popup, the scene chest, the progress bar's
star and fill, the hub pombles' pop burst, and the small icon of every scene that the progress
panel shows beside its bar."""
from svgkit import Svg, circle, ellipse, path, poly, rect, shade, star_points

INK = "#2B1B3F"

# Each scene's colours (sky or ground, landmark), as the blurred backdrops use them.
SCENES = {
    "VirezeTownHall": ("#A8E6A1", "#F4A261"), "ParkPath": ("#B7E4C7", "#2D6A4F"),
    "VillageMarket": ("#FFE8A3", "#E76F51"), "BananaFarm": ("#D8F3A6", "#FFD21F"),
    "OnTheBeach": ("#90E0EF", "#FFB703"), "SurfsUp": ("#48CAE4", "#0077B6"),
    "Shipwrecked": ("#A2D2FF", "#8D6E63"), "Vuvarovavo": ("#CDB4DB", "#6A4C93"),
}


def gift():
    s = Svg(128, 128, 64, 64)
    s.add(ellipse(32, 58, 22, 4, fill="#000000", opacity=0.2))
    s.add(rect(10, 26, 44, 30, rx=4, fill="#E63946", stroke=INK, sw=2.5))
    s.add(rect(6, 18, 52, 12, rx=3, fill="#F0535F", stroke=INK, sw=2.5))
    s.add(rect(28, 18, 8, 38, fill="#FFD166", stroke=INK, sw=1.5))
    s.add(path("M32 18 Q20 4 14 12 Q12 20 32 18 Z", fill="#FFD166", stroke=INK, sw=2))
    s.add(path("M32 18 Q44 4 50 12 Q52 20 32 18 Z", fill="#FFD166", stroke=INK, sw=2))
    s.add(ellipse(18, 22, 5, 2, fill="#FFFFFF", opacity=0.4))
    return s.text()


def chest():
    s = Svg(128, 96, 64, 48)
    s.add(ellipse(32, 44, 24, 3.5, fill="#000000", opacity=0.2))
    s.add(rect(8, 20, 48, 22, rx=3, fill="#A0522D", stroke=INK, sw=2.5))
    s.add(path("M8 22 Q8 6 32 6 Q56 6 56 22 Z", fill="#C2703D", stroke=INK, sw=2.5))
    for x in (16, 48):
        s.add(rect(x - 3, 8, 6, 34, fill="#FFD166", stroke=INK, sw=1.2))
    s.add(rect(27, 18, 10, 12, rx=2, fill="#FFD166", stroke=INK, sw=2))
    s.add(circle(32, 24, 2, fill=INK))
    return s.text()


def star():
    s = Svg(64, 64)
    s.add(poly(star_points(32, 33, 5, 28, 12), fill="#FFFFFF", stroke=INK, sw=3))
    return s.text()


def fill_bar():
    # White, so the layout's tint colours it; the UI pass fills it from the left.
    s = Svg(256, 32, 64, 8)
    s.add(rect(0, 0, 64, 8, rx=4, fill="#FFFFFF"))
    s.add(rect(2, 1, 60, 2, rx=1, fill="#FFFFFF", opacity=0.5))
    return s.text()


def scene_icon(sky, landmark):
    s = Svg(96, 96, 64, 64)
    g = s.radial([(0, shade(sky, 1.2)), (1, shade(sky, 0.85))], cx=0.5, cy=0.3, r=0.8)
    s.add(circle(32, 32, 29, fill=g, stroke="#FFFFFF", sw=3.5))
    s.add(path("M8 44 Q32 34 56 44 L52 52 Q32 62 12 52 Z", fill=shade(sky, 0.7)))
    s.add(poly([(20, 44), (32, 18), (44, 44)], fill=landmark, stroke=INK, sw=2))
    s.add(rect(28, 34, 8, 10, fill=shade(landmark, 0.6)))
    return s.text()


def pop_burst():
    s = Svg(128, 128, 64, 64)
    s.add(poly(star_points(32, 32, 10, 30, 16), fill="#FFFFFF", opacity=0.85))
    s.add(circle(32, 32, 10, fill="#FFF3B0"))
    return s.text()


def write_all(sprite, entries):
    sprite("Sprites/UI/PopBurst.svg", pop_burst(), 100)
    sprite("Sprites/UI/Gift.svg", gift(), 100)
    sprite("Sprites/UI/SceneChest.svg", chest(), 100)
    sprite("Sprites/UI/SceneProgressStar.svg", star(), 100)
    sprite("Sprites/UI/SceneProgressFill.svg", fill_bar(), 100)
    for scene, (sky, landmark) in SCENES.items():
        sprite("Sprites/UI/SceneIconsSmall/%sIconSmall.svg" % scene, scene_icon(sky, landmark), 1.0,
               address="Sprites/UI/SceneIconsSmall/%sIconSmall.png" % scene)
