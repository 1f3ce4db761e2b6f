#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target quorbit
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # A window on the widget sample scene.
    set -- --scene data/Scenes/Widgets.scene.json
  else
    # No display: run the sample scene headless and print its object tree.
    set -- --headless --frames 120 --scene data/Scenes/Sample.scene.json
  fi
fi
exec build/release/apps/quorbit "$@"
