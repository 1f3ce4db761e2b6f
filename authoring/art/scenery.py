"""Backgrounds and the hub's scenery: the two level themes (jungle and beach, sized to cover the
board), the menu backgrounds (title, hub, the plain screens, loading), the "VirezeTownHall" scene
and its props, and the props the other hub scenes share."""
import math

from svgkit import Svg, circle, ellipse, path, poly, rect, shade, star_points

INK = "#2B1B3F"


def rng(seed):
    """A small linear congruential generator: the same scenery every run."""
    state = [seed & 0x7FFFFFFF]

    def next_float():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return state[0] / 0x7FFFFFFF
    return next_float


def jungle():
    s = Svg(240, 480)
    g = s.linear([(0, "#7FD7F0"), (0.35, "#BDEBC0"), (1, "#2E7D3A")])
    s.add(rect(0, 0, 240, 480, fill=g))
    r = rng(7)
    for layer, (colour, y0) in enumerate((("#5FB36A", 150), ("#3F9A4E", 230), ("#2C7A3C", 320))):
        d = "M0 480 L0 %d" % y0
        for x in range(0, 260, 20):
            d += " Q%d %d %d %d" % (x + 10, y0 - 30 - r() * 30, x + 20, y0 + r() * 10)
        s.add(path(d + " L240 480 Z", fill=colour))
    for x in (20, 220):  # hanging leaves at the sides
        for y in range(40, 460, 70):
            s.add(path("M%d %d q%d 20 0 40 q%d -20 0 -40 Z" % (x, y, 18 if x < 100 else -18, -6 if x < 100 else 6),
                       fill="#2E8B3E", stroke="#1C5A28", sw=1.5))
    s.add(path("M0 0 L240 0 L240 26 Q180 46 120 30 Q60 46 0 26 Z", fill="#1F6B30"))
    for i in range(10):
        s.add(circle(r() * 240, 60 + r() * 120, 1.5 + r() * 2, fill="#FFFFFF", opacity=0.5))
    return s.text()


def beach():
    s = Svg(240, 480)
    g = s.linear([(0, "#6EC6FF"), (0.45, "#BFEFFF"), (0.5, "#3FB2D8"), (0.62, "#2A8FC0"), (0.63, "#F2D49B"),
                  (1, "#E0B874")])
    s.add(rect(0, 0, 240, 480, fill=g))
    s.add(circle(190, 70, 28, fill="#FFE27A", opacity=0.9))
    for y in (250, 270, 288):
        s.add(path("M0 %d Q30 %d 60 %d T120 %d T180 %d T240 %d" % (y, y - 6, y, y, y, y), stroke="#FFFFFF", sw=2,
                   opacity=0.6))
    for x, lean in ((24, 1), (214, -1)):  # palms
        s.add(path("M%d 470 Q%d 380 %d 330" % (x, x + 10 * lean, x + 22 * lean), stroke="#8B5A2B", sw=8))
        for a in (-60, -20, 20, 60, 100):
            rad = math.radians(a - 90)
            ex, ey = x + 22 * lean + 40 * math.cos(rad), 330 + 24 * math.sin(rad) + 12
            s.add(path("M%d 330 Q%g %g %g %g" % (x + 22 * lean, x + 22 * lean + 20 * math.cos(rad), 318, ex, ey),
                       stroke="#2E9E4A", sw=7))
    r = rng(11)
    for i in range(14):
        s.add(ellipse(r() * 240, 330 + r() * 140, 3, 1.6, fill="#C99A50"))
    return s.text()


def menu_background(top, bottom, seed, bubbles=True):
    s = Svg(270, 480)
    g = s.linear([(0, top), (1, bottom)])
    s.add(rect(0, 0, 270, 480, fill=g))
    r = rng(seed)
    for i in range(9):  # soft rays from the top centre
        a = math.radians(-90 + (i - 4) * 14)
        s.add(poly([(135, -20), (135 + 700 * math.cos(a - 0.08), -20 - 700 * math.sin(a - 0.08) * -1),
                    (135 + 700 * math.cos(a + 0.08), -20 - 700 * math.sin(a + 0.08) * -1)], fill="#FFFFFF",
                   opacity=0.05))
    if bubbles:
        for i in range(18):
            c = ["#F0353D", "#2F7DF0", "#FFD21F", "#3DBA3A", "#FF6FB5", "#9347E6"][i % 6]
            x, y, rr = r() * 270, r() * 480, 6 + r() * 14
            s.add(circle(x, y, rr, fill=c, opacity=0.18))
    return s.text()


def town_hall_scene():
    """The hub's square: sky, hills, a cobbled plaza and paths to the slots."""
    s = Svg(270, 480)
    g = s.linear([(0, "#8FD8FF"), (0.3, "#DDF4FF"), (0.31, "#9BD77A"), (1, "#5AA84A")])
    s.add(rect(0, 0, 270, 480, fill=g))
    s.add(path("M0 160 Q60 110 130 150 Q200 100 270 150 L270 180 L0 180 Z", fill="#6FBF5A"))
    s.add(ellipse(135, 300, 120, 80, fill="#E8D3A8", stroke="#C7A873", sw=3))
    for i in range(7):
        s.add(ellipse(135, 300, 110 - i * 15, 72 - i * 10, stroke="#D8BE8A", sw=1.5, opacity=0.7))
    s.add(path("M135 380 L120 480 L150 480 Z", fill="#E8D3A8"))
    r = rng(3)
    for i in range(12):
        x, y = r() * 270, 190 + r() * 280
        if abs(x - 135) > 120 or abs(y - 300) > 85:
            s.add(circle(x, y, 4 + r() * 4, fill="#3E8E3A"))
            s.add(circle(x + 2, y - 2, 2, fill="#FF6FB5"))
    s.add(circle(40, 50, 16, fill="#FFFFFF", opacity=0.9))
    s.add(circle(56, 46, 20, fill="#FFFFFF", opacity=0.9))
    s.add(circle(210, 70, 14, fill="#FFFFFF", opacity=0.9))
    s.add(circle(226, 66, 18, fill="#FFFFFF", opacity=0.9))
    return s.text()


def town_hall(repaired):
    s = Svg(128, 128)
    wall = "#F2D49B" if repaired else "#B7A48A"
    roof = "#D9443A" if repaired else "#7A5A4A"
    s.add(ellipse(64, 118, 58, 8, fill="#000000", opacity=0.2))
    s.add(rect(14, 50, 100, 66, rx=2, fill=wall, stroke=INK, sw=3))
    s.add(poly([(6, 54), (64, 14), (122, 54)], fill=roof, stroke=INK, sw=3))
    s.add(rect(52, 80, 24, 36, rx=10, fill="#7A4B2A", stroke=INK, sw=2.5))
    for x in (24, 88):
        s.add(rect(x, 64, 16, 18, rx=2, fill="#9FE8FF" if repaired else "#5A5A5A", stroke=INK, sw=2))
    s.add(circle(64, 38, 8, fill="#FFFFFF" if repaired else "#9A9A9A", stroke=INK, sw=2))
    if repaired:
        s.add(path("M64 8 L64 -2 M64 -2 L80 2 L64 6", fill="#FFD21F", stroke=INK, sw=2))
    else:
        s.add(path("M30 56 L40 70 L34 84 M96 94 L104 104", stroke=INK, sw=2.5))
        s.add(rect(40, 96, 48, 6, fill="#8B5A2B", stroke=INK, sw=1.5))
    return s.text()


def fountain():
    s = Svg(128, 128)
    s.add(ellipse(64, 100, 54, 18, fill="#7FA6C9", stroke=INK, sw=3))
    s.add(ellipse(64, 96, 46, 13, fill="#5CC8FF"))
    s.add(rect(56, 50, 16, 46, rx=4, fill="#C9D2DE", stroke=INK, sw=2.5))
    s.add(ellipse(64, 52, 26, 8, fill="#C9D2DE", stroke=INK, sw=2.5))
    for dx in (-18, 0, 18):
        s.add(path("M64 40 Q%d 20 %d 50" % (64 + dx, 64 + dx * 1.6), stroke="#9FE8FF", sw=4))
    s.add(circle(64, 36, 6, fill="#9FE8FF"))
    return s.text()


def bench():
    s = Svg(128, 128)
    s.add(ellipse(64, 104, 50, 8, fill="#000000", opacity=0.2))
    s.add(rect(18, 46, 92, 14, rx=4, fill="#B5733A", stroke=INK, sw=2.5))
    s.add(rect(14, 70, 100, 14, rx=4, fill="#C98A4A", stroke=INK, sw=2.5))
    for x in (24, 98):
        s.add(rect(x, 84, 8, 20, fill="#4B4F63", stroke=INK, sw=2))
    return s.text()


def statue():
    """A stone figure of the town's folk on its plinth, holding a star up: the cast's rounded head
    and bell poncho (people.py) in stone."""
    stone, line = "#D6D0C4", INK
    s = Svg(128, 128)
    s.add(rect(34, 96, 60, 22, rx=3, fill="#B9B2A6", stroke=line, sw=3))
    s.add(rect(30, 90, 68, 8, rx=2, fill="#C9C2B6", stroke=line, sw=2.5))
    s.add(path("M56 60 Q44 44 44 24", stroke=line, sw=9))  # the raised arm, outlined
    s.add(path("M56 60 Q44 44 44 24", stroke=stone, sw=6))
    s.add(path("M54 58 Q64 54 74 58 L84 90 Q64 96 44 90 Z", fill=stone, stroke=line, sw=3))
    s.add(path("M47 86 Q64 92 81 86", stroke="#B9B2A6", sw=3))
    s.add(rect(50, 26, 28, 28, rx=11, fill=stone, stroke=line, sw=3))
    for dx in (-5.5, 5.5):
        s.add(ellipse(64 + dx, 40, 2.4, 3.2, fill="#9A9284"))
    s.add(path("M60 47 Q64 50 68 47", stroke="#9A9284", sw=2))
    s.add(circle(44, 22, 4, fill=stone, stroke=line, sw=2))
    s.add(poly(star_points(44, 12, 5, 10, 4.5), fill="#FFD21F", stroke=line, sw=2))
    return s.text()


def lamp():
    s = Svg(64, 128)
    s.add(rect(28, 30, 8, 88, rx=3, fill="#2B3A55", stroke=INK, sw=2))
    s.add(ellipse(32, 118, 18, 5, fill="#2B3A55"))
    s.add(circle(32, 24, 14, fill="#FFE27A", opacity=0.5))
    s.add(poly([(20, 30), (44, 30), (38, 12), (26, 12)], fill="#FFE27A", stroke=INK, sw=2.5))
    s.add(rect(22, 6, 20, 6, rx=2, fill="#2B3A55"))
    return s.text()


def bandstand():
    s = Svg(128, 128)
    s.add(ellipse(64, 108, 56, 14, fill="#C98A4A", stroke=INK, sw=3))
    for x in (20, 48, 80, 108):
        s.add(rect(x - 3, 44, 6, 62, fill="#FFFFFF", stroke=INK, sw=1.5))
    s.add(path("M8 46 Q64 -4 120 46 Z", fill="#3D7BE0", stroke=INK, sw=3))
    s.add(path("M8 46 L120 46", stroke="#FFD21F", sw=4))
    s.add(circle(64, 12, 5, fill="#FFD21F", stroke=INK, sw=2))
    return s.text()


def tree():
    s = Svg(128, 128)
    s.add(rect(56, 70, 16, 48, rx=4, fill="#8B5A2B", stroke=INK, sw=2.5))
    for (x, y, r) in ((64, 46, 34), (40, 60, 22), (88, 60, 22)):
        s.add(circle(x, y, r, fill="#43B04A", stroke=INK, sw=2.5))
    s.add(ellipse(52, 34, 12, 6, fill="#FFFFFF", opacity=0.3))
    return s.text()


def scene_intro(theme):
    """The postcard a scene's intro shows behind its speech: the theme's landscape in a rounded frame
    of the UI kit's ink, with room at the bottom for the scene's name on its ribbon."""
    s = Svg(240, 200)
    if theme == "Beach":
        g = s.linear([(0, "#6EC6FF"), (0.5, "#BFEFFF"), (0.51, "#3FB2D8"), (0.7, "#2A8FC0"), (0.71, "#F2D49B"),
                      (1, "#E0B874")])
    else:
        g = s.linear([(0, "#7FD7F0"), (0.45, "#BDEBC0"), (1, "#2E7D3A")])
    s.add(rect(4, 4, 232, 192, rx=18, fill=g))
    if theme == "Beach":
        s.add(circle(182, 46, 20, fill="#FFE27A", opacity=0.9))
        for y in (110, 124, 136):
            s.add(path("M12 %d Q42 %d 72 %d T132 %d T192 %d T232 %d" % (y, y - 5, y, y, y, y), stroke="#FFFFFF",
                       sw=2, opacity=0.6))
        for x, lean in ((40, 1), (200, -1)):  # palms
            s.add(path("M%d 190 Q%d 150 %d 112" % (x, x + 8 * lean, x + 18 * lean), stroke="#8B5A2B", sw=7))
            top = x + 18 * lean
            for a in (-60, -20, 20, 60, 100):
                rad = math.radians(a - 90)
                ex, ey = top + 34 * math.cos(rad), 112 + 20 * math.sin(rad) + 10
                s.add(path("M%d 112 Q%g %g %g %g" % (top, top + 17 * math.cos(rad), 102, ex, ey), stroke="#2E9E4A",
                           sw=6))
        s.add(path("M96 170 Q120 150 144 170 Z", fill="#F08A5D", stroke=INK, sw=2))  # a shell on the sand
    else:
        r = rng(17)
        for colour, y0 in (("#5FB36A", 96), ("#3F9A4E", 130), ("#2C7A3C", 160)):
            # Each hill band keeps to the frame's rounded bottom corners.
            d = "M22 196 Q4 196 4 178 L4 %d" % y0
            for x in range(4, 240, 24):
                d += " Q%d %d %d %d" % (x + 12, y0 - 18 - r() * 18, min(x + 24, 236), y0 + r() * 6)
            s.add(path(d + " L236 178 Q236 196 218 196 Z", fill=colour))
        for x, h in ((52, 58), (188, 46)):  # two trees on the hills
            s.add(rect(x - 5, 150 - h // 2, 10, h // 2 + 10, rx=3, fill="#8B5A2B", stroke=INK, sw=2))
            s.add(circle(x, 150 - h // 2, h // 3, fill="#43B04A", stroke=INK, sw=2))
        s.add(path("M104 196 Q112 160 120 150 Q128 160 136 196 Z", fill="#E8D3A0", opacity=0.8))  # the path in
    for cx, cy in ((60, 36), (150, 28)):
        s.add(ellipse(cx, cy, 20, 8, fill="#FFFFFF", opacity=0.8))
    s.add(rect(4, 4, 232, 192, rx=18, stroke=INK, sw=5))
    s.add(rect(10, 10, 220, 180, rx=13, stroke="#FFFFFF", sw=2, opacity=0.5))
    return s.text()


def write_all(sprite, entries):
    sprite("Sprites/Backgrounds/Jungle.svg", jungle(), 0.2)
    sprite("Sprites/Backgrounds/Beach.svg", beach(), 0.2)
    for name, (top, bottom, seed) in {"Title": ("#4A8BF5", "#2A2A7A", 1), "Menu": ("#3D6FD0", "#1E2A5A", 2),
                                      "Loading": ("#5A3FD8", "#1E2A5A", 4), "Play": ("#2E5FB0", "#142040", 5)}.items():
        sprite("Sprites/UI/Backgrounds/%s.svg" % name, menu_background(top, bottom, seed), 100)
    sprite("Sprites/Hub/TownHallSquare.svg", town_hall_scene(), 100)
    sprite("Sprites/Hub/TownHallBroken.svg", town_hall(False), 100)
    sprite("Sprites/Hub/TownHallRepaired.svg", town_hall(True), 100)
    for name, fn in (("Fountain", fountain), ("Bench", bench), ("Statue", statue), ("Lamp", lamp),
                     ("Bandstand", bandstand), ("Tree", tree)):
        sprite("Sprites/Hub/%s.svg" % name, fn(), 100)
    write_obstacles(sprite)
    sprite("Sprites/Hub/SlotMarker.svg", slot_marker(), 100)
    for theme in ("Jungle", "Beach"):
        sprite("Sprites/Hub/Intro%s.svg" % theme, scene_intro(theme), 100)


def obstacle(material):
    """A 64 block of each obstacle material; the cracks of the damaged look are the view's own
    overlay, drawn over it."""
    s = Svg(64, 64)
    if material == "Brick":
        s.add(rect(2, 2, 60, 60, rx=5, fill="#B5472E", stroke="#5A1E12", sw=3))
        for y, off in ((2, 0), (22, 10), (42, 0)):
            s.add(path("M2 %d H62" % (y + 20), stroke="#E8C9A0", sw=2.5))
            for x in range(2 + off, 62, 20):
                s.add(path("M%d %d V%d" % (x, y, y + 20), stroke="#E8C9A0", sw=2.5))
        s.add(rect(6, 6, 52, 8, rx=3, fill="#FFFFFF", opacity=0.15))
    elif material == "Metal":
        g = s.linear([(0, "#E3E9F2"), (0.5, "#9AA3B5"), (1, "#6B7385")], x1=0, y1=0, x2=1, y2=1)
        s.add(rect(2, 2, 60, 60, rx=6, fill=g, stroke="#3B4252", sw=3))
        s.add(rect(8, 8, 48, 48, rx=3, stroke="#5C6675", sw=1.5))
        for x, y in ((10, 10), (54, 10), (10, 54), (54, 54)):
            s.add(circle(x, y, 3.5, fill="#C9D2DE", stroke="#3B4252", sw=1.5))
        s.add(path("M14 22 L30 10", stroke="#FFFFFF", sw=3, opacity=0.6))
    elif material in ("Rubber", "DecayingRubber"):
        base = "#3A3F52" if material == "Rubber" else "#6B5A4A"
        g = s.radial([(0, shade(base, 1.5)), (1, base)])
        s.add(rect(2, 2, 60, 60, rx=16, fill=g, stroke=shade(base, 0.5), sw=3))
        s.add(rect(10, 8, 44, 10, rx=5, fill="#FFFFFF", opacity=0.2))
        if material == "DecayingRubber":
            for x, y, r in ((20, 40, 5), (44, 30, 4), (36, 50, 3)):
                s.add(circle(x, y, r, fill="#3A2A1E", opacity=0.7))
            s.add(path("M10 30 Q20 26 24 34", stroke="#3A2A1E", sw=2))
    return s.text()


def cracks():
    s = Svg(64, 64)
    for d in ("M32 4 L28 18 L36 26 L30 40", "M60 30 L46 32 L40 42 L44 52", "M4 44 L18 40 L24 48 L20 60",
              "M14 8 L22 20 L18 28"):
        s.add(path(d, stroke="#FFFFFF", sw=4.5, opacity=0.35))
        s.add(path(d, stroke="#1E120A", sw=2.5))
    return s.text()


def write_obstacles(sprite):
    for material in ("Rubber", "DecayingRubber", "Brick", "Metal"):
        sprite("Sprites/Obstacle/%s.svg" % material, obstacle(material), 64 / 50,
               address="Sprites/Obstacle/%s.png" % material)
    sprite("Sprites/Overlays/Cracks.svg", cracks(), 64 / 60)


def slot_marker():
    """The glow over a free slot: a ring with a down arrow, drawn white for the layout's tint."""
    s = Svg(128, 128)
    s.add(circle(64, 64, 56, fill="#FFFFFF", opacity=0.25))
    s.add(circle(64, 64, 54, stroke="#FFFFFF", sw=6))
    s.add(circle(64, 64, 42, stroke="#FFFFFF", sw=2.5, opacity=0.7, extra=' stroke-dasharray="10 8"'))
    s.add(poly([(64, 92), (44, 64), (56, 64), (56, 36), (72, 36), (72, 64), (84, 64)], fill="#FFFFFF"))
    return s.text()
