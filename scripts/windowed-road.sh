#!/usr/bin/env bash
# Plays the whole first-session road (title, story, level 1 won, hub, pre-game, level 2, home,
# quit) once in a real window on a virtual X server (Xvfb) with the sound device open, the way a
# player runs the game, and checks what came out: the road's end-to-end test passed, the window was
# on the X screen and drew, and the sound the device received is not silent and holds the music
# and effects the game started. It takes as long as the road does in real time (a few minutes).
#
# Usage: scripts/windowed-road.sh [OUT_DIR]          (default: build/windowed-road)
#   QUORBIT_BUILD_DIR   build folder to use (default build/dev, configured with the dev preset)
#   QUORBIT_NO_BUILD=1  use the test binary as it is;  QUORBIT_JOBS  build jobs (default: all)
# OUT_DIR gets run.txt, plays.tsv, log.txt, the renderer's screenshots (*.png), the X server's
# dumps (screen-*.png), sound.raw (the capture) and sound.txt (its check). Exits non-zero when
# any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
out="$(realpath -m "${1:-build/windowed-road}")"
build="${QUORBIT_BUILD_DIR:-build/dev}"

for tool in xvfb-run xwd; do
  command -v "$tool" >/dev/null || { echo "windowed-road: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
# The sound check needs numpy; the python3 on PATH may be one without Debian's packages.
py=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c "import numpy" 2>/dev/null; then py="$candidate"; break; fi
done
[ -n "$py" ] || { echo "windowed-road: no python3 with numpy (python3-numpy)" >&2; exit 2; }

if [ "${QUORBIT_NO_BUILD:-0}" != "1" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake --preset dev -B "$build"
  cmake --build "$build" --target test_e2e -j "${QUORBIT_JOBS:-$(nproc)}"
fi
binary="$build/tests/test_e2e"
[ -x "$binary" ] || { echo "windowed-road: no $binary" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out"
capture="$out/sound.raw"

# The road in a window on display :N, the sound written to the capture in real time. A dump of
# the whole X screen every 20 s shows what a person would have seen.
set +e
QUORBIT_E2E_WINDOW=1 QUORBIT_E2E_REPORT="$out" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" \
  xvfb-run -a -s "-screen 0 1024x1024x24 -nolisten tcp" bash -c '
    ( n=0; while sleep 20; do n=$((n + 1)); xwd -root -silent -out "$1/screen-$n.xwd" 2>/dev/null || break; done ) &
    dumper=$!
    "$2" --gtest_filter="HubRoadTest.*" --gtest_color=no >"$1/test.txt" 2>&1
    rc=$?
    kill "$dumper" 2>/dev/null
    wait "$dumper" 2>/dev/null
    exit $rc
  ' _ "$out" "$root/$binary"
test_rc=$?
set -e

failed=0
tail -n 3 "$out/test.txt"
if [ "$test_rc" -ne 0 ]; then
  echo "windowed-road: FAIL: the road's test failed (see $out/test.txt)"
  grep -E "Failure|error:|logged:" "$out/test.txt" | head -20 || true
  failed=1
fi

if [ -f "$out/run.txt" ]; then
  sed 's/^/run: /' "$out/run.txt"
  if ! grep -qx "windowed=1" "$out/run.txt" || ! grep -qx "window_shown=1" "$out/run.txt" ||
    ! grep -qx "video_driver=x11" "$out/run.txt"; then
    echo "windowed-road: FAIL: no window was shown on the X server"
    failed=1
  fi
else
  echo "windowed-road: FAIL: the run left no report"
  failed=1
fi

drawn=0
for dump in "$out"/screen-*.xwd; do
  [ -f "$dump" ] || continue
  if "$py" scripts/windowed_road_check.py xwd "$dump" "${dump%.xwd}.png"; then
    drawn=$((drawn + 1))
    rm -f "$dump"
  fi
done
if [ "$drawn" -eq 0 ]; then
  echo "windowed-road: FAIL: no dump of the X screen shows anything drawn"
  failed=1
fi

if [ -s "$capture" ]; then
  # (pipefail: the check's own status counts, not tee's)
  if ! "$py" scripts/windowed_road_check.py sound "$out" "$capture" | tee "$out/sound.txt"; then failed=1; fi
else
  echo "windowed-road: FAIL: the sound device received nothing ($capture)"
  failed=1
fi

if [ -s "$out/log.txt" ]; then
  echo "windowed-road: warnings and errors the game logged: $(wc -l <"$out/log.txt") (in $out/log.txt)"
  grep -c "^error:" "$out/log.txt" | sed 's/^/windowed-road: errors: /' || true
fi
if [ "$failed" -ne 0 ]; then
  echo "windowed-road: FAILED ($out)"
  exit 1
fi
echo "windowed-road: passed ($out)"
