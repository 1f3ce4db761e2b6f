"""The pomble pictures of the "Rederer" atlas: one body shape and colour per type, a face, and the
attributes drawn over it so they read at a glance when a pomble is 25 pixels across:
regrow = a green sprout and a dashed green ring, fortified = a thick steel rim with four bolts,
camo = olive and brown blotches over a khaki body (the type's colour stays in the outline and a
coloured core), damage stages = cracks and a chipped, darker body."""
import math

from svgkit import (POMBLE_COLOURS, Svg, blob_path, circle, ellipse, face, gloss, outline, path, poly, rect,
                    regular, rounded_poly_path, shade, star_points)

C = 32  # centre
R = 25  # body radius


def body_path(kind):
    """The outline of each type's body, as an SVG path or element builder (fill, stroke) -> text."""
    if kind in ("Red", "Zebra", "Rainbow"):
        return lambda **kw: circle(C, C, R, **kw)
    if kind == "Blue":  # a rounded square
        return lambda **kw: path(rounded_poly_path([(C - R, C - R), (C + R, C - R), (C + R, C + R), (C - R, C + R)], 11), **kw)
    if kind == "Green":  # a rounded hexagon
        return lambda **kw: path(rounded_poly_path(regular(C, C, 6, R + 2, rot=0), 6), **kw)
    if kind == "Yellow":  # a five-lobed flower
        return lambda **kw: path(blob_path(C, C, R + 2, 5, 0.22, rot=-90), **kw)
    if kind == "Pink":  # a heart-topped drop
        return lambda **kw: path("M32 58 C14 46 6 36 7 24 C8 12 22 8 32 18 C42 8 56 12 57 24 C58 36 50 46 32 58 Z", **kw)
    if kind == "White":  # a cloud
        return lambda **kw: path(blob_path(C, C, R + 2, 7, 0.16, rot=0), **kw)
    if kind == "Black":  # spiky
        return lambda **kw: path(rounded_poly_path(star_points(C, C, 9, R + 4, R - 5), 2.5), **kw)
    if kind == "Purple":  # a rounded diamond
        return lambda **kw: path(rounded_poly_path(regular(C, C, 4, R + 5, rot=-90), 9), **kw)
    if kind == "Lead":  # an octagon
        return lambda **kw: path(rounded_poly_path(regular(C, C, 8, R + 1, rot=22.5), 4), **kw)
    if kind == "Ceramic":  # a rounded tile
        return lambda **kw: path(rounded_poly_path([(C - R, C - R + 2), (C + R, C - R + 2), (C + R, C + R - 2),
                                                    (C - R, C + R - 2)], 6), **kw)
    if kind == "Golden":  # a coin with a rim
        return lambda **kw: circle(C, C, R, **kw)
    if kind == "Powerup":  # a capsule
        return lambda **kw: path(rounded_poly_path(regular(C, C, 6, R + 2, rot=-90), 10), **kw)
    if kind == "Pombletonium":  # a gem
        return lambda **kw: poly([(C, 5), (C + 24, C - 6), (C + 15, 57), (C - 15, 57), (C - 24, C - 6)], **kw)
    raise KeyError(kind)


CRACKS = ["M32 8 L28 20 L34 26 L30 34", "M56 30 L46 32 L42 40", "M10 40 L20 38 L26 44 L24 52",
          "M44 54 L40 46 L46 42", "M16 16 L24 24 L22 30"]


def detail(kind, s):
    """Type marks inside the body (drawn before the face)."""
    if kind == "Zebra":
        for x in (16, 27, 38, 49):
            s.add(path("M%d 8 Q%d 32 %d 56" % (x, x + 7, x - 1), stroke="#1E1B24", sw=5))
    elif kind == "Rainbow":
        for r, c in ((22, "#F0353D"), (18, "#FF8C2B"), (14, "#FFD21F"), (10, "#3DBA3A"), (6, "#2F7DF0")):
            s.add(circle(C, C + 4, r, stroke=c, sw=4))
    elif kind == "Lead":
        for (x, y) in regular(C, C, 8, R - 4, rot=22.5):
            s.add(circle(x, y, 1.8, fill="#4B515C"))
    elif kind == "Ceramic":
        s.add(rect(C - 17, C - 15, 34, 30, rx=4, stroke=shade(POMBLE_COLOURS["Ceramic"], 0.6), sw=2))
        s.add(path("M18 22 L46 22 M18 42 L46 42", stroke="#F6C38A", sw=2))
    elif kind == "Golden":
        s.add(circle(C, C, R - 5, stroke="#E39B00", sw=2.5))
    elif kind == "Powerup":
        s.add(path("M36 10 L22 34 L31 34 L27 54 L44 28 L34 28 Z", fill="#FFFFFF", stroke="#0E7C8A", sw=1.5))
    elif kind == "Pombletonium":
        for a in (0, 60, 120):
            s.add('<ellipse cx="32" cy="34" rx="16" ry="6" transform="rotate(%d 32 34)" fill="none" '
                  'stroke="#FFE3EC" stroke-width="2"/>' % a)
        s.add(circle(32, 34, 4, fill="#FFFFFF"))


def draw(kind, regrow=False, fortified=False, camo=False, stage=0, stages=0):
    """The SVG text of one atlas picture. `stages` is how many damage stages the type has (for
    how dark the last one is)."""
    s = Svg(64, 64)
    base = POMBLE_COLOURS[kind]
    if kind == "Golden" and stage:
        base = shade(base, 1 - 0.12 * stage)
    if kind == "Powerup" and stage:
        base = shade(base, 1 - 0.15 * stage)
    if kind == "Pombletonium" and stage:
        base = shade(base, 1 - 0.2 * stage)
    if kind == "Ceramic" and stage:
        base = shade(base, 1 - 0.07 * stage)
    line = outline(base)
    shape = body_path(kind)
    # Drop shadow, then the body with a light-to-dark fill.
    s.add('<g transform="translate(1.5 2.5)">%s</g>' % shape(fill="#000000", opacity=0.22))
    fill_colour = "#B9A66B" if camo else base
    grad = s.radial([(0, shade(fill_colour, 1.35)), (0.6, fill_colour), (1, shade(fill_colour, 0.8))])
    s.add(shape(fill=grad, stroke=line if not camo else shade(base, 0.7), sw=3))
    if camo:
        for (x, y, rx, ry, c) in ((22, 22, 8, 6, "#5E6B2F"), (42, 26, 7, 9, "#7A5A32"), (28, 44, 9, 6, "#4E5A26"),
                                  (46, 46, 6, 5, "#7A5A32"), (14, 36, 5, 7, "#5E6B2F")):
            s.add(ellipse(x, y, rx, ry, fill=c, opacity=0.85))
        s.add(circle(C, C + 2, 7, fill=base, stroke=line, sw=1.5))
    else:
        detail(kind, s)
    for i in range(min(stage, len(CRACKS))):
        s.add(path(CRACKS[i], stroke="#2A160A", sw=2.6))
        s.add(path(CRACKS[i], stroke="#FFFFFF", sw=0.8, opacity=0.5))
    if kind != "Ceramic" or stage < 4:
        mood = "cross" if kind in ("Black", "Lead") else ("grin" if kind in ("Golden", "Powerup") else "happy")
        if stage >= 2:
            mood = "cross"
        if not camo:
            s.add(face(C, C - 2, 0.75, mood))
        else:  # camo pombles peek through their blotches: eyes only
            s.add(face(C, C - 8, 0.55, "sleepy"))
    s.add(gloss(23, 17, 7, 4))
    if fortified:
        ring = shape(stroke="#5C6675", sw=6)
        s.add(ring)
        s.add(shape(stroke="#C9D2DE", sw=2.5))
        for (x, y) in ((10, 10), (54, 10), (10, 54), (54, 54)):
            s.add(circle(x, y, 5, fill="#C9D2DE", stroke="#434B57", sw=2))
            s.add(path("M%g %g L%g %g" % (x - 2.5, y, x + 2.5, y), stroke="#434B57", sw=1.5))
    if regrow:
        s.add(circle(C, C, 30, stroke="#7DFF6A", sw=2.2, extra=' stroke-dasharray="6 4"'))
        s.add(path("M46 14 Q50 6 58 6 Q56 14 48 16 Z", fill="#5BD44A", stroke="#1E6B1A", sw=1.6))
        s.add(path("M46 14 Q42 8 36 8 Q38 14 45 16 Z", fill="#8AF07A", stroke="#1E6B1A", sw=1.6))
        s.add(path("M46 16 L46 22", stroke="#1E6B1A", sw=2))
    return s.text()


def doze(stage):
    """The blimp: a long blue body with fins, eyes at the nose and cracks by stage."""
    s = Svg(64, 64, 128, 128)
    s.add('<g transform="translate(0 32)">')
    base = shade(POMBLE_COLOURS["Doze"], 1 - 0.08 * stage)
    line = outline(base)
    s.add(path("M100 32 L122 14 L118 32 L122 50 Z", fill=shade(base, 0.8), stroke=line, sw=3))
    grad = s.linear([(0, shade(base, 1.35)), (0.55, base), (1, shade(base, 0.7))])
    s.add(ellipse(58, 32, 50, 24, fill=grad, stroke=line, sw=3.5))
    s.add(path("M30 12 Q58 4 86 12", stroke=shade(base, 1.5), sw=3, opacity=0.7))
    for x in (44, 62, 80):
        s.add(path("M%d 10 Q%d 32 %d 54" % (x, x + 4, x), stroke=line, sw=1.5, opacity=0.6))
    s.add(face(26, 28, 0.9, "cross" if stage >= 2 else "happy"))
    for i in range(stage):
        d = ["M60 10 L56 22 L64 30", "M92 20 L84 28 L88 36", "M50 50 L56 40 L66 44", "M76 52 L72 44 L80 38"][i]
        s.add(path(d, stroke="#1A1030", sw=3))
    s.add("</g>")
    return s.text()


def shield():
    s = Svg(64, 64)
    s.add(circle(32, 32, 30, fill="#7FE3FF", opacity=0.3))
    s.add(circle(32, 32, 29, stroke="#3FC6FF", sw=3.5))
    s.add(circle(32, 32, 25, stroke="#BFF6FF", sw=1.5, opacity=0.7))
    s.add(path("M14 22 Q20 10 32 8", stroke="#FFFFFF", sw=3, opacity=0.85))
    return s.text()
