#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs a bounded fuzz of the
# level-file decoder and then every test (the CTest summary is the last thing printed).
# Usage: scripts/test.sh [ctest arguments...]   (e.g. -L fast, -R Task)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
if [ "${QUORBIT_SKIP_FUZZ:-0}" != "1" ]; then
  bash scripts/fuzz.sh
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset ci -j "$(nproc)" "$@"
