"""The tutorials' guide characters: the same round monkey-like figures as the cards' characters
(people.py's head, fur, skin and ink), full length, each in the four poses the guides' animator
switches between: standing, waving, pointing (towards the speech bubble on their right) and
excited (both arms up, a wide grin). One picture per guide and pose."""
from svgkit import Svg, circle, ellipse, face, path, poly, rect, shade, star_points

import people
from people import FUR, INK, SKIN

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
HEAD = (48, 34, 1.55)  # centre and scale of the head (radius 16 * scale)


def headwear(kind, colour, cx, cy, s):
    if kind != "tophat":
        return people.hat(kind, colour, cx, cy, s)
    k = lambda v: v * s  # noqa: E731
    return (ellipse(cx, cy - k(10), k(21), k(4.5), fill="#2B2B3A", stroke=INK, sw=k(1.6)) +
            rect(cx - k(12), cy - k(34), k(24), k(24), rx=k(2), fill="#2B2B3A", stroke=INK, sw=k(1.6)) +
            rect(cx - k(12), cy - k(16), k(24), k(4), fill=colour))


def head(colour, kind, mood):
    cx, cy, sc = HEAD
    k = lambda v: v * sc  # noqa: E731
    out = [circle(cx - k(16), cy + k(1), k(6), fill=FUR, stroke=INK, sw=k(1.8)),
           circle(cx + k(16), cy + k(1), k(6), fill=FUR, stroke=INK, sw=k(1.8)),
           circle(cx - k(16), cy + k(1), k(3), fill=SKIN), circle(cx + k(16), cy + k(1), k(3), fill=SKIN),
           circle(cx, cy, k(16), fill=FUR, stroke=INK, sw=k(2)),
           path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
               cx - k(12), cy + k(2), cx - k(12), cy - k(9), cx, cy - k(5), cx + k(12), cy - k(9), cx + k(12),
               cy + k(2), cx, cy + k(20), cx - k(12), cy + k(2)), fill=SKIN)]
    out.append(face(cx, cy, 0.72 * sc, mood))
    out.append(headwear(kind, colour, cx, cy, sc))
    return "".join(out)


def hand(x, y):
    return circle(x, y, 5, fill=SKIN, stroke=INK, sw=1.6)


def arm(points):
    """A furry arm through the given points (shoulder, elbow, hand), the hand drawn at its end."""
    (x0, y0), (x1, y1), (x2, y2) = points
    return path("M%g %g Q%g %g %g %g" % (x0, y0, x1, y1, x2, y2), stroke=FUR, sw=7) + hand(x2, y2)


# Each pose's arms: (left arm, right arm) as shoulder, bend and hand points.
ARMS = {
    "Neutral": (((36, 72), (28, 84), (30, 96)), ((60, 72), (68, 84), (66, 96))),
    "InstructiveWave": (((36, 72), (28, 84), (30, 96)), ((60, 70), (76, 62), (78, 42))),
    "InstructivePoint": (((36, 72), (28, 84), (30, 96)), ((60, 72), (76, 72), (90, 66))),
    "Excited": (((36, 70), (20, 60), (16, 42)), ((60, 70), (76, 60), (80, 42))),
}


def figure(name, pose):
    colour, kind, extra = GUIDES[name]
    s = Svg(W * 2, H * 2, W, H)
    dark = shade(colour, 0.65)
    s.add(ellipse(48, 123, 26, 4, fill="#000000", opacity=0.18))
    s.add(path("M36 104 Q18 112 16 94", stroke=FUR, sw=5))  # tail
    left, right = ARMS[pose]
    s.add(arm(left))
    g = s.linear([(0, shade(colour, 1.25)), (1, shade(colour, 0.8))])
    s.add(ellipse(48, 88, 19, 23, fill=g, stroke=INK, sw=2.2))
    s.add(ellipse(48, 93, 10, 12, fill=SKIN, opacity=0.9))
    if extra == "sash":
        s.add(path("M34 72 L62 104", stroke="#C8362B", sw=6))
        s.add(circle(55, 95, 4.5, fill="#FFD21F", stroke="#B07A00", sw=1.2))
    elif extra == "satchel":
        s.add(path("M34 72 L60 100", stroke=dark, sw=3))
        s.add(rect(54, 94, 14, 11, rx=3, fill=dark, stroke=INK, sw=1.4))
    elif extra == "scarf":
        s.add(path("M34 70 Q48 78 62 70", stroke="#FFFFFF", sw=5))
        s.add(path("M56 74 L60 88", stroke="#FFFFFF", sw=4))
    elif extra == "belt":
        s.add(rect(30, 92, 36, 5, rx=2, fill=dark, stroke=INK, sw=1.2))
        s.add(rect(44, 91, 8, 7, rx=1.5, fill="#FFD21F", stroke=INK, sw=1))
    s.add(arm(right))
    if pose == "InstructivePoint":
        s.add(path("M93 65 L99 63", stroke=SKIN, sw=3.2))  # the pointing finger
    s.add(ellipse(38, 113, 8, 4.5, fill=FUR, stroke=INK, sw=1.5))
    s.add(ellipse(58, 113, 8, 4.5, fill=FUR, stroke=INK, sw=1.5))
    s.add(head(colour, kind, "grin" if pose == "Excited" else "happy"))
    if pose == "Excited":
        for cx, cy in ((10, 24), (86, 20)):
            s.add(poly(star_points(cx, cy, 4, 6, 2), fill="#FFD21F", stroke="#B07A00", sw=0.8))
    if pose == "InstructiveWave":
        s.add(path("M84 34 Q90 40 86 48 M88 30 Q96 40 91 50", stroke=INK, sw=1.4, opacity=0.6))
    return s.text()


def address(name, pose):
    return "Sprites/Guides/%s%s.svg" % (name, pose)


def write_all(sprite, entries):
    for name in GUIDES:
        for pose in POSES:
            sprite(address(name, pose), figure(name, pose), 100)
