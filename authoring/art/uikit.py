"""The UI kit. Pictures a screen tints are drawn near white (the Image colour multiplies them), with
their nine-slice borders in the settings: panels, buttons (plain, round, tab and badge looks),
header bars, banners, the slider parts, toggles, pips, fire tiers, the lock badge, the spinner,
platforms, a flat fill and the logo."""
from svgkit import Svg, circle, ellipse, path, poly, rect, shade, star_points

INK = "#2B1B3F"


def panel():
    s = Svg(96, 96)
    g = s.linear([(0, "#FFFFFF"), (1, "#E4E8F2")])
    s.add(rect(2, 4, 92, 90, rx=22, fill="#000000", opacity=0.22))
    s.add(rect(2, 2, 92, 88, rx=22, fill=g, stroke="#C7CEDD", sw=2.5))
    s.add(rect(8, 8, 80, 76, rx=16, stroke="#FFFFFF", sw=2, opacity=0.9))
    return s.text()


def button():
    s = Svg(96, 64)
    g = s.linear([(0, "#FFFFFF"), (0.5, "#F1F1F1"), (1, "#C9C9C9")])
    s.add(rect(1, 6, 94, 57, rx=20, fill="#000000", opacity=0.3))
    s.add(rect(1, 1, 94, 56, rx=20, fill=g, stroke="#9A9A9A", sw=2))
    s.add(rect(8, 5, 80, 18, rx=9, fill="#FFFFFF", opacity=0.55))
    return s.text()


def button_round():
    s = Svg(64, 64)
    g = s.linear([(0, "#FFFFFF"), (1, "#C9C9C9")])
    s.add(circle(32, 35, 29, fill="#000000", opacity=0.3))
    s.add(circle(32, 31, 29, fill=g, stroke="#9A9A9A", sw=2))
    s.add(ellipse(32, 18, 18, 8, fill="#FFFFFF", opacity=0.55))
    return s.text()


def tab():
    s = Svg(96, 64)
    g = s.linear([(0, "#FFFFFF"), (1, "#D6D6D6")])
    s.add(path("M2 62 L2 20 Q2 2 20 2 L76 2 Q94 2 94 20 L94 62 Z", fill=g, stroke="#9A9A9A", sw=2))
    return s.text()


def header():
    s = Svg(96, 64)
    g = s.linear([(0, "#FFFFFF"), (1, "#D0D6E6")])
    s.add(rect(0, 0, 96, 60, rx=0, fill=g))
    s.add(rect(0, 56, 96, 8, fill="#000000", opacity=0.25))
    s.add(rect(0, 0, 96, 12, fill="#FFFFFF", opacity=0.5))
    return s.text()


def banner():
    s = Svg(160, 64)
    g = s.linear([(0, "#FFFFFF"), (1, "#D8D8D8")])
    s.add(poly([(0, 14), (26, 14), (26, 56), (0, 56), (10, 35)], fill="#BDBDBD", stroke="#8A8A8A", sw=2))
    s.add(poly([(160, 14), (134, 14), (134, 56), (160, 56), (150, 35)], fill="#BDBDBD", stroke="#8A8A8A", sw=2))
    s.add(rect(16, 4, 128, 46, rx=8, fill=g, stroke="#8A8A8A", sw=2))
    s.add(rect(22, 8, 116, 12, rx=6, fill="#FFFFFF", opacity=0.6))
    return s.text()


def fill():
    s = Svg(8, 8)
    s.add(rect(0, 0, 8, 8, fill="#FFFFFF"))
    return s.text()


def track():
    s = Svg(64, 24)
    s.add(rect(1, 1, 62, 22, rx=11, fill="#FFFFFF", stroke="#9A9A9A", sw=2))
    s.add(rect(5, 4, 54, 6, rx=3, fill="#000000", opacity=0.12))
    return s.text()


def slider_handle():
    s = Svg(48, 48)
    g = s.radial([(0, "#FFFFFF"), (1, "#FFC83D")])
    s.add(circle(24, 26, 20, fill="#000000", opacity=0.25))
    s.add(circle(24, 23, 20, fill=g, stroke="#B07A00", sw=3))
    s.add(ellipse(19, 15, 8, 4, fill="#FFFFFF", opacity=0.7))
    return s.text()


def toggle_box():
    s = Svg(48, 48)
    s.add(rect(3, 5, 42, 42, rx=10, fill="#000000", opacity=0.25))
    s.add(rect(3, 3, 42, 40, rx=10, fill="#FFFFFF", stroke="#9AA3B5", sw=3))
    return s.text()


def toggle_mark():
    s = Svg(48, 48)
    s.add(path("M10 24 L20 34 L40 10", stroke="#2B8A3E", sw=7))
    s.add(path("M10 24 L20 34 L40 10", stroke="#43D14A", sw=3.5))
    return s.text()


def spinner():
    s = Svg(64, 64)
    for i in range(8):
        import math
        a = math.radians(i * 45)
        s.add(circle(32 + 22 * math.cos(a), 32 + 22 * math.sin(a), 3 + i * 0.6, fill="#FFFFFF", opacity=0.3 + i * 0.09))
    return s.text()


def pip():
    s = Svg(32, 32)
    s.add(circle(16, 16, 13, fill="#F0353D", stroke="#FFFFFF", sw=3))
    s.add(ellipse(12, 11, 4, 2.5, fill="#FFFFFF", opacity=0.6))
    return s.text()


def lock():
    s = Svg(48, 48)
    s.add(path("M14 22 L14 16 Q14 6 24 6 Q34 6 34 16 L34 22", stroke="#5C6675", sw=5))
    s.add(rect(8, 20, 32, 24, rx=6, fill="#FFC83D", stroke="#8A5A00", sw=2.5))
    s.add(circle(24, 31, 3.5, fill="#8A5A00"))
    return s.text()


def flame(tier):
    s = Svg(64, 64)
    outer = ["#FF8C2B", "#FF5A1F", "#3DA9FF"][tier - 1]
    inner = ["#FFD21F", "#FFE94A", "#CFF3FF"][tier - 1]
    k = 0.8 + 0.1 * tier
    s.add('<g transform="translate(32 60) scale(%g) translate(-32 -60)">' % k)
    s.add(path("M32 4 C46 20 56 30 52 44 C48 58 16 58 12 44 C8 30 22 24 32 4 Z", fill=outer, stroke=INK, sw=2.5))
    s.add(path("M32 24 C40 34 44 42 40 50 C36 56 28 56 24 50 C22 42 28 36 32 24 Z", fill=inner))
    s.add("</g>")
    return s.text()


def platform(on):
    s = Svg(128, 48)
    top = "#6FD36A" if on else "#B9B2A6"
    side = shade(top, 0.6)
    s.add(ellipse(64, 30, 60, 16, fill=side, stroke=INK, sw=2))
    s.add(ellipse(64, 22, 60, 16, fill=top, stroke=INK, sw=2))
    s.add(ellipse(50, 18, 26, 6, fill="#FFFFFF", opacity=0.3))
    return s.text()


def logo():
    """The title's emblem: three pombles bursting from a ribbon; the game's name is the title's
    text over the ribbon."""
    s = Svg(256, 160)
    for (x, y, r, c) in ((78, 58, 34, "#F0353D"), (178, 58, 34, "#2F7DF0"), (128, 44, 40, "#FFD21F")):
        g = s.radial([(0, shade(c, 1.4)), (1, shade(c, 0.8))])
        s.add(circle(x, y, r, fill=g, stroke=shade(c, 0.5), sw=4))
        s.add(ellipse(x - r * 0.35, y - r * 0.4, r * 0.35, r * 0.2, fill="#FFFFFF", opacity=0.5))
    for p in star_points(128, 80, 12, 120, 96)[::2]:
        s.add(path("M128 80 L%.1f %.1f" % p, stroke="#FFFFFF", sw=3, opacity=0.25))
    s.add(poly([(6, 96), (40, 96), (40, 150), (6, 150), (20, 123)], fill="#B02A30", stroke=INK, sw=3))
    s.add(poly([(250, 96), (216, 96), (216, 150), (250, 150), (236, 123)], fill="#B02A30", stroke=INK, sw=3))
    s.add(rect(24, 86, 208, 56, rx=12, fill="#F0353D", stroke=INK, sw=4))
    s.add(rect(32, 92, 192, 14, rx=7, fill="#FFFFFF", opacity=0.35))
    return s.text()


def write_all(sprite, entries):
    sprite("Sprites/UI/Panel.svg", panel(), 100, border=(30, 30, 30, 30))
    sprite("Sprites/UI/Button.svg", button(), 100, border=(24, 26, 24, 24))
    sprite("Sprites/UI/ButtonRound.svg", button_round(), 100)
    sprite("Sprites/UI/Tab.svg", tab(), 100, border=(22, 4, 22, 22))
    sprite("Sprites/UI/Header.svg", header(), 100, border=(4, 14, 4, 14))
    sprite("Sprites/UI/Banner.svg", banner(), 100, border=(40, 16, 40, 16))
    sprite("Sprites/UI/Fill.svg", fill(), 100)
    sprite("Sprites/UI/Track.svg", track(), 100, border=(12, 10, 12, 10))
    sprite("Sprites/UI/SliderHandle.svg", slider_handle(), 100)
    sprite("Sprites/UI/ToggleBox.svg", toggle_box(), 100)
    sprite("Sprites/UI/ToggleMark.svg", toggle_mark(), 100)
    sprite("Sprites/UI/Spinner.svg", spinner(), 100)
    sprite("Sprites/UI/Pip.svg", pip(), 100)
    sprite("Sprites/UI/Lock.svg", lock(), 100)
    for tier in (1, 2, 3):
        sprite("Sprites/UI/FireTier%d.svg" % tier, flame(tier), 100)
    sprite("Sprites/UI/PlatformOn.svg", platform(True), 100)
    sprite("Sprites/UI/PlatformOff.svg", platform(False), 100)
    sprite("Sprites/UI/Logo.svg", logo(), 100)
    sprite("Sprites/UI/IconSlot.svg", icon_slot(), 100)
    sprite("Sprites/UI/Dot.svg", dot(), 100)


def write_splash(write):
    for i in range(4):
        write("StreamingAssets/Splash/frame_%02d.svg" % i, splash_frame(i, 4))


def splash_frame(i, count):
    """The video stand-in: the emblem grows in over a night-blue field with a burst behind it."""
    t = i / max(1, count - 1)
    s = Svg(540, 960)
    g = s.radial([(0, "#3D6FD0"), (1, "#141C40")], cx=0.5, cy=0.45, r=0.7)
    s.add(rect(0, 0, 540, 960, fill=g))
    for p in star_points(270, 460, 16, 420 * (0.4 + 0.6 * t), 60)[::2]:
        s.add(path("M270 460 L%.1f %.1f" % p, stroke="#FFFFFF", sw=10, opacity=0.06 + 0.06 * t))
    k = 1.2 + 0.8 * t
    # The emblem's own gradients are renamed so they cannot clash with this picture's.
    inner = logo().split(">", 1)[1].rsplit("</svg>", 1)[0].replace('id="g', 'id="logo').replace("url(#g", "url(#logo")
    s.add('<g transform="translate(%g %g) scale(%g)" opacity="%g">%s</g>' % (270 - 128 * k, 460 - 80 * k, k,
                                                                             0.3 + 0.7 * t, inner))
    return s.text()


def icon_slot():
    """Where code puts an icon (portraits, objectives, rewards): a soft ring until it does."""
    s = Svg(64, 64)
    s.add(circle(32, 32, 28, fill="#FFFFFF", opacity=0.18))
    s.add(circle(32, 32, 27, stroke="#FFFFFF", sw=3, opacity=0.6))
    return s.text()


def dot():
    """One dot of the aim guide."""
    s = Svg(32, 32)
    s.add(circle(16, 16, 13, fill="#FFFFFF", stroke="#2B1B3F", sw=2.5, opacity=0.95))
    return s.text()
