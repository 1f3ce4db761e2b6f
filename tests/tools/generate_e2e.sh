#!/bin/sh
# The generator's run end to end over the fixture project: 120 levels with seed 7 pass the
# check; the same seed again and one writer against eight give byte-identical files; the
# generated files replace a game folder's files except the locked ones.
tool=$1 fixture=$2 data=$3
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
gen() { "$tool" generate --authoring "$fixture" --data "$data" --seed 7 --out "$d/$1" run --count 120 --jobs "$2" >"$d/$1.log" 2>"$d/$1.err"; }
gen a 1 || { tail -20 "$d/a.log" "$d/a.err"; exit 1; }
gen b 8 || { tail -20 "$d/b.log" "$d/b.err"; exit 1; }
gen c 1 || exit 1
n=$(ls "$d/a" | grep -c '^progression_level_[0-9]\{8\}\.json$')
[ "$n" -eq 115 ] || { echo "expected 115 files (120 less 5 locked), got $n"; exit 1; }
diff -r "$d/a" "$d/b" >/dev/null || { echo "--jobs 8 differs from --jobs 1"; exit 1; }
diff -r "$d/a" "$d/c" >/dev/null || { echo "the same seed gave other files"; exit 1; }
grep -q "^seed 7" "$d/a.log" || { echo "seed not printed"; exit 1; }
grep -q "level 120 of 120" "$d/a.err" || { echo "no progress line"; cat "$d/a.err"; exit 1; }
"$tool" generate --authoring "$fixture" --data "$data" check --levels "$d/a" --jobs 4 >"$d/check" 2>&1 ||
  { cat "$d/check"; exit 1; }
grep -q "generate check: 115 levels" "$d/check" || { cat "$d/check"; exit 1; }
grep -q "distinct template lists" "$d/check" || { cat "$d/check"; exit 1; }
# Replace: the generated files go over the game folder's; locked level 3 and other names stay.
mkdir "$d/game" && echo old >"$d/game/progression_level_00000003.json" && echo old >"$d/game/progression_level_00000031.json"
echo own >"$d/game/progression_level_31.json"
cp "$d/a/progression_level_00000031.json" "$d/a/progression_level_00000003.json"
"$tool" generate --authoring "$fixture" --data "$data" --out "$d/a" replace-ingame --levels "$d/game" >"$d/replace" 2>&1 || exit 1
cmp -s "$d/a/progression_level_00000031.json" "$d/game/progression_level_00000031.json" || { echo "31 not replaced"; exit 1; }
[ "$(cat "$d/game/progression_level_00000003.json")" = old ] || { echo "locked 3 replaced"; exit 1; }
[ "$(cat "$d/game/progression_level_31.json")" = own ] || { echo "other name touched"; exit 1; }
# Without the locked list nothing is copied.
mkdir "$d/none"
if "$tool" generate --authoring "$d/none" --data "$data" --out "$d/a" replace-ingame --levels "$d/none" >/dev/null 2>&1; then
  echo "replace-ingame ran without the locked list"; exit 1
fi
[ -z "$(ls "$d/none")" ] || { echo "files copied without the locked list"; exit 1; }
# A broken file fails the check.
echo '{"numberOfAttempts":0}' >"$d/game/progression_level_00000050.json"
if "$tool" generate --authoring "$fixture" --data "$data" check --levels "$d/game" --start 50 --end 50 >"$d/bad" 2>&1; then
  echo "a broken file passed"; exit 1
fi
grep -q "level 50: attempts 0" "$d/bad" || { cat "$d/bad"; exit 1; }
echo "generate e2e passed"
