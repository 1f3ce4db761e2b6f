#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs the suite under the
# address and undefined-behaviour sanitizers, a bounded fuzz of the level-file decoder, and then
# every test of the ci build (the CTest summary is the last thing printed).
# Usage: scripts/test.sh [ctest arguments...]   (e.g. -L fast, -R Task)
# QUORBIT_SKIP_ASAN=1 / QUORBIT_SKIP_FUZZ=1 leave those stages out for a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

cmake --preset ci
cmake --build --preset ci -j "$jobs"

if [ "${QUORBIT_SKIP_ASAN:-0}" != "1" ]; then
  echo "== sanitizers (asan preset)"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  if ! ctest --preset asan -j "$jobs" "$@" >build/asan/ctest.log 2>&1; then
    cat build/asan/ctest.log
    echo "test.sh: tests failed under the sanitizers" >&2
    exit 1
  fi
  tail -n 4 build/asan/ctest.log
fi

if [ "${QUORBIT_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzz"
  bash scripts/fuzz.sh
fi

echo "== tests (ci preset)"
ctest --preset ci -j "$jobs" "$@"
