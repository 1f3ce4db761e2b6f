"""The drawing kit the art scripts share: one palette, one line style, and small SVG builders.

Everything here is what the engine's image decoder rasterises: paths, circles, ellipses, rects,
polygons, linear and radial gradients, opacity and transforms. No text, filters or clip paths.
The line style: an outline in the darkened fill colour, 3 units wide on a 64-unit picture, round
joins, a soft highlight at the upper left and a darker rim at the lower right.
"""
import math

# One palette for the whole game. Pomble colours are saturated and far apart in hue; the UI sits
# on a deep blue-violet with warm accents.
PALETTE = {
    "ink": "#2B1B3F",        # outlines of UI, text shadow
    "night": "#1E2A5A",      # panels' dark
    "sky": "#3D7BE0",        # primary button / brand
    "sea": "#2EB5C9",
    "leaf": "#43B04A",
    "sun": "#FFC83D",
    "orange": "#FF8C2B",
    "coral": "#F2545B",
    "plum": "#8A4FD8",
    "cream": "#FFF4DC",
    "white": "#FFFFFF",
    "sand": "#F2D49B",
    "bark": "#7A4B2A",
    "stone": "#9AA3B5",
}

POMBLE_COLOURS = {
    "Red": "#F0353D", "Blue": "#2F7DF0", "Green": "#3DBA3A", "Yellow": "#FFD21F", "Pink": "#FF6FB5",
    "White": "#F4F6FA", "Black": "#2A2733", "Purple": "#9347E6", "Lead": "#7D8594", "Zebra": "#F4F4F4",
    "Rainbow": "#FFFFFF", "Ceramic": "#D9843A", "Golden": "#FFC21A", "Powerup": "#22D3E6",
    "Pombletonium": "#FF3D6E", "Doze": "#4A78D8",
}


def clamp(v):
    return max(0, min(255, int(round(v))))


def rgb(hexcolour):
    h = hexcolour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02X%02X%02X" % tuple(clamp(v) for v in c)


def shade(hexcolour, k):
    """Darker for k < 1, lighter (towards white) for k > 1."""
    r = rgb(hexcolour)
    if k <= 1:
        return hexc(tuple(v * k for v in r))
    t = min(1.0, k - 1)
    return hexc(tuple(v + (255 - v) * t for v in r))


def outline(hexcolour):
    # Light colours get a mid outline so white and yellow still read on a light sky.
    r = rgb(hexcolour)
    lum = 0.3 * r[0] + 0.59 * r[1] + 0.11 * r[2]
    return shade(hexcolour, 0.45 if lum > 150 else 0.55)


class Svg:
    """Collects defs and body; ids are numbered so several gradients can sit in one file."""

    def __init__(self, w=64, h=64, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = vw or w, vh or h
        self.defs = []
        self.body = []
        self._n = 0

    def gid(self):
        self._n += 1
        return "g%d" % self._n

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self.gid()
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, '' if a >= 1 else ' stop-opacity="%g"' % a)
                    for o, c, a in (st if len(st) == 3 else (st[0], st[1], 1) for st in stops))
        # Fractions are written as percentages: the decoder reads bare numbers as user units.
        self.defs.append('<linearGradient id="%s" x1="%g%%" y1="%g%%" x2="%g%%" y2="%g%%">%s</linearGradient>'
                         % (i, x1 * 100, y1 * 100, x2 * 100, y2 * 100, s))
        return "url(#%s)" % i

    def radial(self, stops, cx=0.4, cy=0.35, r=0.7):
        i = self.gid()
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, '' if a >= 1 else ' stop-opacity="%g"' % a)
                    for o, c, a in (st if len(st) == 3 else (st[0], st[1], 1) for st in stops))
        self.defs.append('<radialGradient id="%s" cx="%g%%" cy="%g%%" r="%g%%">%s</radialGradient>'
                         % (i, cx * 100, cy * 100, r * 100, s))
        return "url(#%s)" % i

    def add(self, text):
        self.body.append(text)
        return self

    def text(self):
        d = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %g %g">%s%s</svg>\n'
                % (self.w, self.h, self.vw, self.vh, d, "".join(self.body)))


def attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    a = ' fill="%s"' % (fill or "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw or 3)
    if opacity is not None:
        a += ' opacity="%g"' % opacity
    return a + extra


def circle(cx, cy, r, **kw):
    return '<circle cx="%g" cy="%g" r="%g"%s/>' % (cx, cy, r, attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g"%s/>' % (cx, cy, rx, ry, attrs(**kw))


def rect(x, y, w, h, rx=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g"%s/>' % (x, y, w, h, rx, rx, attrs(**kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, attrs(**kw))


def poly(points, **kw):
    return '<polygon points="%s"%s/>' % (" ".join("%.2f,%.2f" % p for p in points), attrs(**kw))


def star_points(cx, cy, n, r_out, r_in, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, n, r, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)), cy + r * math.sin(math.radians(rot + i * 360.0 / n)))
            for i in range(n)]


def rounded_poly_path(points, radius):
    """A closed path through the points with each corner rounded by a quadratic curve."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + "%.2f %.2f" % a)
        d.append("Q%.2f %.2f %.2f %.2f" % (p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


def blob_path(cx, cy, r, bumps, depth, rot=0):
    """A round body with `bumps` soft lobes (cloud, flower)."""
    pts = []
    steps = bumps * 8
    for i in range(steps + 1):
        a = math.radians(rot) + 2 * math.pi * i / steps
        rr = r * (1 - depth + depth * abs(math.cos(bumps * (a - math.radians(rot)) / 2)))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join("%.2f %.2f" % p for p in pts) + " Z"


def face(cx, cy, s=1.0, mood="happy", ink="#231A2E"):
    """Two eyes with a glint and a mouth; s scales around (cx, cy)."""
    out = []
    for dx in (-7, 7):
        out.append(ellipse(cx + dx * s, cy, 4.2 * s, 5.2 * s, fill="#FFFFFF", stroke=ink, sw=1.4 * s))
        out.append(circle(cx + dx * s + 0.8 * s, cy + 0.8 * s, 2.4 * s, fill=ink))
        out.append(circle(cx + dx * s + 1.6 * s, cy - 0.6 * s, 0.9 * s, fill="#FFFFFF"))
    if mood == "happy":
        out.append(path("M%g %g Q%g %g %g %g" % (cx - 5 * s, cy + 7 * s, cx, cy + 12 * s, cx + 5 * s, cy + 7 * s),
                        stroke=ink, sw=2 * s))
    elif mood == "grin":
        out.append(path("M%g %g Q%g %g %g %g Z" % (cx - 6 * s, cy + 7 * s, cx, cy + 14 * s, cx + 6 * s, cy + 7 * s),
                        fill=ink, stroke=ink, sw=1.2 * s))
    elif mood == "cross":
        out.append(path("M%g %g L%g %g M%g %g L%g %g" % (cx - 11 * s, cy - 8 * s, cx - 3 * s, cy - 5 * s,
                                                         cx + 11 * s, cy - 8 * s, cx + 3 * s, cy - 5 * s),
                        stroke=ink, sw=2 * s))
        out.append(path("M%g %g Q%g %g %g %g" % (cx - 4 * s, cy + 10 * s, cx, cy + 7 * s, cx + 4 * s, cy + 10 * s),
                        stroke=ink, sw=2 * s))
    elif mood == "sleepy":
        out = [path("M%g %g Q%g %g %g %g" % (cx + dx * s - 4 * s, cy, cx + dx * s, cy + 3 * s, cx + dx * s + 4 * s, cy),
                    stroke=ink, sw=2 * s) for dx in (-7, 7)]
        out.append(ellipse(cx, cy + 9 * s, 2.5 * s, 2 * s, fill=ink))
    return "".join(out)


def gloss(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, fill="#FFFFFF", opacity=0.45)
