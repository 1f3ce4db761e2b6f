"""The tutorials' guide characters: the same little folk as the cards' characters (people.py's
rounded head, face and bell poncho), full length, each in the four poses the guides' animator
switches between: standing, waving, pointing (towards the speech bubble on their right) and
excited (both arms up, a wide grin). One picture per guide and pose."""
from svgkit import Svg, ellipse, path, poly, rect, shade, star_points

import people
from people import BOOT, GOLD, GOLD_LINE, INK, SKIN

POSES = ["Neutral", "InstructiveWave", "InstructivePoint", "Excited"]

# guide -> (costume colour, headwear, extra): the headwear is one of people.hat's kinds or the
# mayor's top hat; the extra is what the costume carries.
GUIDES = {
    "Mayor": ("#E9A93A", "tophat", "sash"),
    "Zezer": ("#F07A2B", "cap", "satchel"),
    "DodezIdodid": ("#FF8C2B", "crest", "scarf"),
    "Dod": ("#3F7FD0", "beret", "scarf"),
    "Zelbo": ("#5DAE4F", "hood", "satchel"),
    "Max": ("#E0483A", "headband", "belt"),
    "Boomer": ("#4C6FC8", "goggles", "belt"),
}

W, H = 96, 128
HEAD = (48, 42, 1.35)  # centre and scale of the head (half-height 16 * scale)


def headwear(kind, colour, cx, cy, s):
    if kind != "tophat":
        return people.hat(kind, colour, cx, cy, s)
    k = lambda v: v * s  # noqa: E731
    return (ellipse(cx, cy - k(11), k(22), k(4.5), fill="#2B2B3A", stroke=INK, sw=k(1.6)) +
            rect(cx - k(12), cy - k(30), k(24), k(20), rx=k(2), fill="#2B2B3A", stroke=INK, sw=k(1.6)) +
            rect(cx - k(12), cy - k(17), k(24), k(4), fill=colour))


def head(colour, kind, mood):
    cx, cy, sc = HEAD
    return people.head(colour, None, cx, cy, sc, mood) + headwear(kind, colour, cx, cy, sc)


def arm(points, sleeve):
    """An arm in the poncho's sleeve through the given points (shoulder, elbow, hand), the hand
    drawn at its end."""
    (x0, y0), (x1, y1), (x2, y2) = points
    return (path("M%g %g Q%g %g %g %g" % (x0, y0, x1, y1, x2, y2), stroke=INK, sw=9) +
            path("M%g %g Q%g %g %g %g" % (x0, y0, x1, y1, x2, y2), stroke=sleeve, sw=6.5) +
            ellipse(x2, y2, 5, 5, fill=SKIN, stroke=INK, sw=1.6))


# Each pose's arms: (left arm, right arm) as shoulder, bend and hand points.
ARMS = {
    "Neutral": (((38, 72), (30, 84), (30, 96)), ((58, 72), (66, 84), (66, 96))),
    "InstructiveWave": (((38, 72), (30, 84), (30, 96)), ((58, 70), (76, 64), (80, 44))),
    "InstructivePoint": (((38, 72), (30, 84), (30, 96)), ((58, 72), (76, 72), (88, 66))),
    "Excited": (((38, 70), (22, 62), (16, 44)), ((58, 70), (74, 62), (80, 44))),
}


def figure(name, pose):
    colour, kind, extra = GUIDES[name]
    s = Svg(W * 2, H * 2, W, H)
    dark = shade(colour, 0.65)
    sleeve = shade(colour, 0.8)
    s.add(ellipse(48, 123, 26, 4, fill="#000000", opacity=0.18))
    s.add(ellipse(40, 116, 7, 4.5, fill=BOOT, stroke=INK, sw=1.5))
    s.add(ellipse(56, 116, 7, 4.5, fill=BOOT, stroke=INK, sw=1.5))
    left, right = ARMS[pose]
    s.add(arm(left, sleeve))
    g = s.linear([(0, shade(colour, 1.25)), (1, shade(colour, 0.8))])
    s.add(path("M36 68 Q48 62 60 68 L72 108 Q48 118 24 108 Z", fill=g, stroke=INK, sw=2.2))
    s.add(path("M26 104 Q48 113 70 104", stroke=shade(colour, 1.45), sw=4))
    s.add(ellipse(48, 67, 12, 3.5, fill=dark, stroke=INK, sw=1.2))
    if extra == "sash":
        s.add(path("M38 70 L66 104", stroke="#C8362B", sw=6))
        s.add(poly(star_points(55, 90, 5, 5.5, 2.4), fill=GOLD, stroke=GOLD_LINE, sw=1.2))
    elif extra == "satchel":
        s.add(path("M38 70 L62 100", stroke=dark, sw=3))
        s.add(rect(56, 94, 14, 11, rx=3, fill=dark, stroke=INK, sw=1.4))
        s.add(rect(56, 94, 14, 4, rx=2, fill=shade(colour, 0.5)))
    elif extra == "scarf":
        s.add(path("M37 69 Q48 76 59 69", stroke="#FFFFFF", sw=6))
        s.add(path("M54 73 L58 90", stroke="#FFFFFF", sw=5))
    elif extra == "belt":
        s.add(path("M30 92 Q48 97 66 92", stroke=dark, sw=5))
        s.add(rect(44, 90, 8, 7, rx=1.5, fill=GOLD, stroke=INK, sw=1))
    s.add(arm(right, sleeve))
    if pose == "InstructivePoint":
        s.add(path("M92 65 L98 63", stroke=INK, sw=4.4))  # the pointing finger
        s.add(path("M92 65 L98 63", stroke=SKIN, sw=2.6))
    s.add(head(colour, kind, "grin" if pose == "Excited" else "happy"))
    if pose == "Excited":
        for cx, cy in ((10, 24), (86, 20)):
            s.add(poly(star_points(cx, cy, 4, 6, 2), fill=GOLD, stroke=GOLD_LINE, sw=0.8))
    if pose == "InstructiveWave":
        s.add(path("M86 36 Q92 42 88 50 M90 32 Q98 42 93 52", stroke=INK, sw=1.4, opacity=0.6))
    return s.text()


def address(name, pose):
    return "Sprites/Guides/%s%s.svg" % (name, pose)


def write_all(sprite, entries):
    for name in GUIDES:
        for pose in POSES:
            sprite(address(name, pose), figure(name, pose), 100)
