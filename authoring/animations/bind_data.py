#!/usr/bin/env python3
"""Applies what the generators apply as they write (scripts/content/bindings.py: the animator
controllers and the localizable texts) to the scene and template files already under data/, so
files written before reach the same state without running every generator. Files are rewritten
only when that changes them, in the generators' own layout (JSON, indent 1)."""
import glob
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..", "scripts", "content")))
import bindings  # noqa: E402


def main():
    changed = []
    files = sorted(glob.glob(os.path.join(DATA, "Scenes", "*.scene.json")) +
                   glob.glob(os.path.join(DATA, "Prefabs", "**", "*.prefab.json"), recursive=True))
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        doc = json.loads(text)
        before = json.dumps(doc, indent=1)
        after = json.dumps(bindings.apply(doc, os.path.relpath(path, DATA)), indent=1)
        if after != before:
            with open(path, "w", encoding="utf-8") as f:
                f.write(after + ("\n" if text.endswith("\n") else ""))
            changed.append(os.path.relpath(path, DATA))
    print("bind_data: %d files changed" % len(changed))
    for c in changed:
        print("  " + c)


if __name__ == "__main__":
    main()
