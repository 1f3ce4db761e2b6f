"""What every content generator applies to a scene or template document as it writes it:

- the animators' controllers (controllers.py);
- every canvas text becomes the localizable text component (TX_TextMeshProUGUI, a Text with a
  localization key, empty here). Texts the code fills still need it: the localization manager
  gives each localizable text its language's font and direction, and an Arabic text, shaped into
  display order when its table is read, must be drawn left to right as it stands; a plain Text
  would reorder it once more and show it backwards.

`apply` changes the document in place and returns it; a second pass changes nothing."""
import controllers

LOCALIZABLE = "TX_TextMeshProUGUI"


def _texts(node):
    for c in node.get("components", []):
        if c.get("type") == "Text":
            c["type"] = LOCALIZABLE
    for child in node.get("children", []):
        _texts(child)


def apply(doc, rel=""):
    controllers.bind(doc, rel)
    roots = doc.get("roots") if isinstance(doc, dict) else None
    if roots is None and isinstance(doc, dict) and "name" in doc:
        roots = [doc]
    for root in roots or []:
        _texts(root)
    return doc
