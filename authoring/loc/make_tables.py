#!/usr/bin/env python3
"""Writes every translated table from the English table and the translations beside this script
(<Language>.json: key to text): German as data/Loc/German.xml, every other language as
data/Loc/<Language>.csv (LANGUAGES below; the names are the game's language names, and
data/Data/Settings/LocalizationManager.asset points at these files).

The English table (data/Loc/English.csv) is the list of keys: every key there must have a
translation with the same "{n}" placeholders, and a translation whose key English no longer has is
reported. The tables keep English's key order. Run from anywhere after adding English keys and
their translations; the script exits 1 and names every key that is missing or wrong (nothing is
written then). --check only checks.

The formats are the game's own readers': a comma-separated line is key, comma, value (the value
written in quotes, so commas inside it stay, and "\\n" for a line break); an XML table holds one
<T id="key">value</T> per key, where the value is read as inner markup, so "&", "<" and ">" may not
appear in a German text."""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LOC = os.path.normpath(os.path.join(HERE, "..", "..", "data", "Loc"))
PLACEHOLDER = re.compile(r"\{\d+\}")


def read_csv_table(text):
    """The game's comma-separated reading: first comma splits, one trailing comma and the outer
    quotes go, the first entry of a key wins."""
    table = {}
    for line in re.split(r"\r\n|\r|\n", text):
        if line.startswith("//") or line == "" or line == ",":
            continue
        if "," not in line:
            continue
        key, value = line.split(",", 1)
        if value.endswith(","):
            value = value[:-1]
        if value.startswith('"'):
            value = value[1:]
        if value.endswith('"'):
            value = value[:-1]
        if key and value and key not in table:
            table[key] = value.replace("\\n", "\n")
    return table


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def check(english, translations, language, problems, untranslated):
    for key, text in english.items():
        if key not in translations:
            missing = '%s: no translation for "%s" ("%s")' % (language, key, text)
            (problems if untranslated is None else untranslated).append(missing)
            continue
        value = translations[key]
        if not isinstance(value, str) or not value.strip():
            problems.append('%s: the translation of "%s" is empty' % (language, key))
            continue
        if placeholders(value) != placeholders(text):
            problems.append('%s: "%s" has placeholders %s, English has %s' % (language, key, placeholders(value),
                                                                               placeholders(text)))
        if "\n" in value or "\r" in value:
            problems.append('%s: "%s" holds a raw line break (write \\n)' % (language, key))
        if language == "German" and any(c in value for c in "&<>"):
            problems.append('%s: "%s" holds "&", "<" or ">", which the table would show escaped' % (language, key))
    for key in translations:
        if key not in english:
            problems.append('%s: "%s" is not an English key' % (language, key))


def german_xml(english, translations):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by authoring/loc/make_tables.py from German.json; edit that file. -->", "<Table>"]
    for key in english:
        value = translations[key].replace("\n", "\\n")
        lines.append('  <T id="%s">%s</T>' % (key.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;"),
                                                value))
    lines.append("</Table>")
    return "\n".join(lines) + "\n"


# Every translated language, in the order the options screen offers them (Arabic is not offered
# there but kept for players whose device asks for it).
LANGUAGES = ["German", "Arabic", "French", "Spanish_Mexico", "Italian", "Portuguese_Brazil", "Norwegian", "Swedish",
             "Finnish", "Danish", "Dutch", "Russian", "Turkish", "ChineseTraditional", "Japanese", "Korean"]
# Those whose every key must be translated before anything is written; a key the others still lack
# is named and left out of their tables (the game shows the English text for it) until its
# translation comes. --all holds every language to that.
COMPLETE = {"German", "Arabic"}


def csv_table(language, english, translations):
    lines = ["// Written by authoring/loc/make_tables.py from %s.json; edit that file." % language]
    for key in english:
        if key in translations:
            lines.append('%s,"%s"' % (key, translations[key].replace("\n", "\\n")))
    return "\n".join(lines) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--all", action="store_true", help="every language must translate every key")
    args = ap.parse_args(argv)
    with open(os.path.join(LOC, "English.csv"), encoding="utf-8") as f:
        english = read_csv_table(f.read())
    problems = []
    untranslated = []
    langs = {}
    for language in LANGUAGES:
        with open(os.path.join(HERE, language + ".json"), encoding="utf-8") as f:
            langs[language] = json.load(f)
        lenient = not args.all and language not in COMPLETE
        check(english, langs[language], language, problems, untranslated if lenient else None)
    if untranslated:
        print("\n".join(untranslated), file=sys.stderr)
        print("make_tables: %d keys still untranslated (shown in English)" % len(untranslated), file=sys.stderr)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        print("make_tables: %d problems; nothing written" % len(problems), file=sys.stderr)
        return 1
    if args.check:
        return 0
    outputs = {}
    for language in LANGUAGES:
        if language == "German":
            outputs["German.xml"] = german_xml(english, langs[language])
        else:
            outputs[language + ".csv"] = csv_table(language, english, langs[language])
    for name, text in outputs.items():
        with open(os.path.join(LOC, name), "w", encoding="utf-8") as f:
            f.write(text)
    print("make_tables: %d keys in each language" % len(english))
    return 0


if __name__ == "__main__":
    sys.exit(main())
