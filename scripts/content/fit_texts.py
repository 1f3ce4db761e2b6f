"""Lets every text of the shipped scenes and templates shrink to fit its box: a caption that is
longer in another language ("Überspringen", "Decoración") is laid out at a smaller size instead of
being cut off or broken between letters. A text that fits keeps its own size; none goes below
about half of it (and never below 10).

Run after the scene generators (they write the texts without the flag):
    python3 scripts/content/fit_texts.py
Idempotent; it rewrites only the files whose texts change and keeps their JSON layout.
"""
import json
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
TEXTS = {"TX_TextMeshProUGUI", "Text"}
# Developer samples no screen of the game loads.
SAMPLES = {"Scenes/Sample.scene.json", "Scenes/Widgets.scene.json", "Scenes/LocalizationSample.scene.json"}


def min_size(size):
    return max(10, round(size * 0.55))


def fit(node):
    changed = False
    for c in node.get("components", []):
        if c.get("type") not in TEXTS:
            continue
        want = min_size(c.get("fontSize", 14))
        if c.get("bestFit") is not True or c.get("minFontSize") != want:
            c["bestFit"] = True
            c["minFontSize"] = want
            changed = True
    for child in node.get("children", []):
        changed = fit(child) or changed
    return changed


def documents():
    for folder in ("Scenes", "Prefabs"):
        for base, _, files in os.walk(os.path.join(DATA, folder)):
            for name in sorted(files):
                if name.endswith(".scene.json") or name.endswith(".prefab.json"):
                    path = os.path.join(base, name)
                    rel = os.path.relpath(path, DATA).replace(os.sep, "/")
                    if rel not in SAMPLES:
                        yield path


def main():
    for path in documents():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        doc = json.loads(text)
        # The file's own JSON layout, so a rewrite changes only the texts' fields.
        ascii_only = json.dumps(doc, indent=1) == text.rstrip("\n")
        if not fit({"children": doc.get("roots", [])}):
            continue
        out = json.dumps(doc, indent=1, ensure_ascii=ascii_only)
        with open(path, "w", encoding="utf-8") as f:
            f.write(out + ("\n" if text.endswith("\n") else ""))


if __name__ == "__main__":
    main()
