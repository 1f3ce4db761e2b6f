#!/usr/bin/env python3
"""Writes the sound lists the game reads (data/Data/Audio: one AudioData asset per effect and track,
and AudioDataList.asset) and the catalogue entries that give each clip its address, from the recipe
table. The clips themselves are written by make_sounds.py at build time into data/Audio/Generated,
which is not committed; their addresses ("Audio/<name>.wav", "Audio/Music/<name>.wav") stay the same.
Run from anywhere after changing the set of recipes; a second run changes nothing."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")
sys.path.insert(0, os.path.join(ROOT, "scripts", "content"))
sys.path.insert(0, HERE)
import catalog_merge  # noqa: E402
import make_sounds  # noqa: E402

PLAYLIST = [1, 2, 3, 4, 5]  # playing order: the menu tune first (the title hears it), then the level tracks


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc)
        f.write("\n")


def main():
    with open(os.path.join(HERE, "recipes.json"), encoding="utf-8") as f:
        table = json.load(f)
    make_sounds.check_table(table)
    entries, sound_assets, music_assets = [], [], []
    for e in sorted(table["effects"], key=lambda e: e["id"]):
        clip = "Audio/%s.wav" % e["name"]
        entries.append({"address": clip, "path": "Audio/Generated/Fx/%s.wav" % e["name"], "type": "AudioClip",
                        "labels": ["Audio"]})
        asset = "Data/Audio/Sounds/%s.asset" % e["name"]
        write_json(os.path.join(DATA, asset), json.dumps({"$type": "AudioData", "soundId": e["id"], "audioClips": [clip]}))
        sound_assets.append(asset)
    for m in sorted(table["music"], key=lambda m: m["id"]):
        clip = "Audio/Music/%s.wav" % m["name"]
        entries.append({"address": clip, "path": "Audio/Generated/Music/%s.wav" % m["name"], "type": "AudioClip",
                        "labels": ["Audio"]})
        asset = "Data/Audio/Music/%s.asset" % m["name"]
        write_json(os.path.join(DATA, asset), json.dumps({"$type": "AudioData", "musicId": m["id"], "audioClips": [clip]}))
        music_assets.append(asset)
    lines = ['{ "$type": "AudioDataList",', '  "soundData": [']
    lines += ['    "%s"%s' % (a, "," if i + 1 < len(sound_assets) else "") for i, a in enumerate(sound_assets)]
    lines += ['  ],', '  "musicData": [']
    lines += ['    "%s"%s' % (a, "," if i + 1 < len(music_assets) else "") for i, a in enumerate(music_assets)]
    lines += ['  ],', '  "inGameMusicIds": %s,' % json.dumps(PLAYLIST),
              '  "_notes": { "soundData": "every effect id but None; the clips are generated at build time from authoring/sounds/recipes.json",',
              '              "inGameMusicIds": "the one playlist of the run, in playing order: the menu tune under the title, then the level tracks" } }']
    write_json(os.path.join(DATA, "Data", "Audio", "AudioDataList.asset"), "\n".join(lines))
    catalog_merge.merge_entries(os.path.join(DATA, "catalog.json"), entries)


if __name__ == "__main__":
    main()
