#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target quorbit
if [ $# -eq 0 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # No display: run the game headless until the title is up and save what it shows.
    set -- --headless --frames 900 --screenshot title.png
  fi
  # With a display and no arguments the game opens in a window.
fi
exec build/release/apps/quorbit "$@"
