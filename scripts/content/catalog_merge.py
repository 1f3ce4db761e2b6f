"""Merges one generator's entries into the shared asset catalogue (data/catalog.json): only that
generator's own lines change (one entry per line, after the others), and lines an earlier run left
for the same addresses are replaced, so a second run changes nothing."""
import json


def merge_entries(path, entries):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    mine = {e["address"] for e in entries}

    def is_mine(line):
        text = line.strip().rstrip(",")
        if not (text.startswith("{") and text.endswith("}")):
            return False
        try:
            return json.loads(text).get("address") in mine
        except ValueError:
            return False

    lines = [l for l in lines if not is_mine(l)]
    close = max(i for i, l in enumerate(lines) if l.strip() == "]")
    last = close - 1
    while last >= 0 and not lines[last].strip():
        last -= 1
    if not lines[last].rstrip().endswith(","):
        lines[last] = lines[last].rstrip() + ","
    ours = ["    " + json.dumps(e, separators=(", ", ": ")) for e in entries]
    lines[last + 1:close] = [l + "," for l in ours[:-1]] + ours[-1:]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
