"""The tutorials' guide figures as the overlays and the character templates show them: the drawn
guide (authoring/art/guides.py writes a picture per guide and pose) with its name on a tag below
the figure, clear of the speech bubble that stands beside it."""

POSES = ["Neutral", "InstructiveWave", "InstructivePoint", "Excited"]
NAME_TAG = "#1B1B2FCC"


def picture(guide, pose):
    return "Sprites/Guides/%s%s.svg" % (guide, pose)


def _rect(x, y, w, h):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [x, y], "size": [w, h]}


def _node(name, r, components, children=(), active=True):
    n = {"name": name, "layer": "UI", "rect": r, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def _image(sprite):
    return {"type": "Image", "color": "#FFFFFFFF", "sprite": sprite, "preserveAspect": True, "raycastTarget": False}


def name_tag(name, text, w, h, font):
    """The guide's name on its tag, under the figure: the tag first, so the name draws over it."""
    label = {"type": "Text", "text": text, "fontSize": font, "color": "#FFFFFFFF", "alignment": 4, "raycastTarget": False}
    tag = {"type": "Image", "color": NAME_TAG, "sprite": "Sprites/UI/Track.svg", "imageType": 1, "raycastTarget": False}
    return [_node("NameTag", _rect(0, -h / 2 + 15, w, 30), [tag]),
            _node("Name", _rect(0, -h / 2 + 15, w, 30), [label])]


def figure_image(guide, w, h):
    """The figure's picture over the name tag, for an overlay's guide whose own image shows it."""
    return _rect(0, 15, w, h - 30), picture(guide, "Neutral")


def poses(guide, w, h):
    """The four pose pictures, one shown at a time (the template's animator switches them)."""
    return [_node(pose, _rect(0, 15, w, h - 30), [_image(picture(guide, pose))], active=pose == "Neutral")
            for pose in POSES]


# The root's own image stays (clear, and no tap target): the pictures are its children, so the
# name tag below them is not covered.
CLEAR = {"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}


def template_root(name, guide, w, h, controller):
    """A character template: the animator on the root, the poses, the name tag."""
    return _node(name, _rect(0, 0, w, h), [dict(CLEAR), {"type": "Animator", "controller": controller}],
                 poses(guide, w, h) + name_tag(name, name, w, h, 20))


def overlay_guide(name, guide, shown_name, x, y, w, h, active=False):
    """An overlay's own guide: the Neutral picture on a child, the name tag below it."""
    r, sprite = figure_image(guide, w, h)
    return _node(name, _rect(x, y, w, h), [dict(CLEAR)], [_node("Figure", r, [_image(sprite)])] +
                 name_tag(name, shown_name, w, h, 20), active=active)
