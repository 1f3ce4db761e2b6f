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
    sprite("Sprites/UI/Wordmark.svg", wordmark(), 100)
    # The loading screen's picture; the splash stands on it too, so its frames fade into it.
    sprite("Sprites/UI/Backgrounds/LoadingArt.svg", loading_art(), 100)
    sprite("Sprites/UI/IconSlot.svg", icon_slot(), 100)
    sprite("Sprites/UI/Dot.svg", dot(), 100)


# The start's night field: the splash fades out to it and the loading screen grows from it, so
# the change from one to the other never flashes black.
NIGHT = "#141C40"
# The game's name drawn as bubble letters (the decoder draws no SVG text): each letter is a few
# centre lines, drawn as a thick ink outline under a cream stroke with a light edge, on a 352x80
# field.
WORDMARK_W, WORDMARK_H = 352, 80
LETTERS = [
    "M36 26 A22 22 0 1 0 36.01 26 M46 52 L58 66",       # Q (a ring and its tail)
    "M74 14 L74 46 A18 18 0 0 0 110 46 L110 14",          # U
    "M148 18 A22 22 0 1 0 148.01 18",                    # O
    "M186 66 L186 14 L204 14 A13 13 0 0 1 204 40 L186 40 M202 40 L220 66",  # R
    "M236 14 L236 66 L256 66 A13 13 0 0 0 256 40 L236 40 M236 14 L254 14 A13 13 0 0 1 254 40",  # B
    "M286 14 L286 66",                                    # I
    "M302 14 L338 14 M320 14 L320 66",                    # T
]


def wordmark_body():
    """The wordmark's shapes, for this sheet or another picture's group."""
    d = " ".join(LETTERS)
    return "".join([
        path(d, stroke=INK, sw=24),
        path(d, stroke="#FFF4D6", sw=14),
        '<g transform="translate(0 -3)">' + path(d, stroke="#FFFFFF", sw=4, opacity=0.55) + "</g>",
    ])


def wordmark():
    s = Svg(WORDMARK_W, WORDMARK_H)
    s.add(wordmark_body())
    return s.text()


def emblem_group(x, y, k, opacity=1.0, named=True):
    """The emblem at scale k with its top left at (x, y); named: the wordmark over its ribbon.
    Its own gradients are renamed so they cannot clash with the picture's."""
    inner = logo().split(">", 1)[1].rsplit("</svg>", 1)[0].replace('id="g', 'id="logo').replace("url(#g", "url(#logo")
    if named:
        # Over the ribbon (24..232 by 86..142 of the emblem's 256x160).
        w = 176.0
        inner += '<g transform="translate(%g %g) scale(%g)">%s</g>' % (128 - w / 2, 114 - w * WORDMARK_H / WORDMARK_W / 2,
                                                                      w / WORDMARK_W, wordmark_body())
    return '<g transform="translate(%g %g) scale(%g)" opacity="%g">%s</g>' % (x, y, k, opacity, inner)


def write_splash(write):
    for i in range(4):
        write("StreamingAssets/Splash/frame_%02d.svg" % i, splash_frame(i, 4))


def splash_frame(i, count):
    """The video stand-in: the named emblem grows in over a night-blue field with a burst behind
    it, and the pombles of the game drift up around it."""
    t = i / max(1, count - 1)
    s = Svg(540, 960)
    g = s.radial([(0, "#3D6FD0"), (1, NIGHT)], cx=0.5, cy=0.45, r=0.7)
    s.add(rect(0, 0, 540, 960, fill=g))
    # The emblem rises to where the loading screen has it, so the last frame fades into it.
    cy = 460 - (460 - LOADING_EMBLEM_Y) * t
    for p in star_points(270, cy, 16, 420 * (0.4 + 0.6 * t), 60)[::2]:
        s.add(path("M270 %g L%.1f %.1f" % ((cy,) + p), stroke="#FFFFFF", sw=10, opacity=0.06 + 0.06 * t))
    s.add(drifting_pombles(40 * (1 - t), 0.25 + 0.2 * t))
    k = 1.2 + (LOADING_EMBLEM_SCALE - 1.2) * t
    s.add(emblem_group(270 - 128 * k, cy - 80 * k, k, 0.3 + 0.7 * t))
    return s.text()


# Where the loading screen holds the emblem (its centre's height and scale).
LOADING_EMBLEM_Y, LOADING_EMBLEM_SCALE = 330, 1.7
# Pombles drifting up behind the start's emblem: (x, y, radius, colour), on the 540x960 field.
DRIFT = [(70, 180, 26, "#F0353D"), (470, 230, 20, "#2F7DF0"), (100, 640, 34, "#FFD21F"), (450, 650, 28, "#3DBA3A"),
         (60, 470, 16, "#FF6FB5"), (490, 560, 22, "#9347E6"), (250, 880, 18, "#2F7DF0"), (360, 110, 14, "#FFD21F"),
         (180, 60, 12, "#3DBA3A"), (520, 900, 16, "#F0353D")]


def drifting_pombles(rise=0.0, opacity=0.6):
    out = []
    for x, y, r, c in DRIFT:
        y -= rise * (r / 20.0)
        out.append(circle(x, y, r, fill=c, stroke=shade(c, 0.5), sw=3, opacity=opacity))
        out.append(ellipse(x - r * 0.35, y - r * 0.4, r * 0.35, r * 0.2, fill="#FFFFFF", opacity=opacity * 0.8))
    return "".join(out)


def loading_art():
    """The loading screen: the splash's night field at rest, the named emblem above the bar, the
    pombles drifting, a soft hill of them at the bottom where the bar sits."""
    s = Svg(540, 960)
    g = s.linear([(0, "#2A3F8F"), (0.55, "#1E2A5A"), (1, NIGHT)])
    s.add(rect(0, 0, 540, 960, fill=g))
    glow = s.radial([(0, "#5A7FE0", 0.55), (1, "#5A7FE0", 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(circle(270, LOADING_EMBLEM_Y, 260, fill=glow))
    for p in star_points(270, LOADING_EMBLEM_Y, 16, 300, 60)[::2]:
        s.add(path("M270 %g L%.1f %.1f" % ((LOADING_EMBLEM_Y,) + p), stroke="#FFFFFF", sw=8, opacity=0.07))
    s.add(drifting_pombles(0, 0.45))
    # A heap of pombles along the bottom edge.
    for i in range(12):
        x = 20 + i * 46
        r = 30 + (i * 7) % 14
        c = ["#F0353D", "#2F7DF0", "#FFD21F", "#3DBA3A", "#FF6FB5", "#9347E6"][i % 6]
        s.add(circle(x, 960 - r * 0.6, r, fill=c, stroke=shade(c, 0.5), sw=3, opacity=0.85))
        s.add(ellipse(x - r * 0.35, 960 - r * 0.6 - r * 0.4, r * 0.35, r * 0.2, fill="#FFFFFF", opacity=0.5))
    s.add(rect(0, 600, 540, 360, fill=s.linear([(0, NIGHT, 0), (1, NIGHT, 0.55)])))
    s.add(emblem_group(270 - 128 * LOADING_EMBLEM_SCALE, LOADING_EMBLEM_Y - 80 * LOADING_EMBLEM_SCALE,
                       LOADING_EMBLEM_SCALE))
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
