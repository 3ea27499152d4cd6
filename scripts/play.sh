#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (see `turnbuckle --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target turnbuckle
if [ $# -eq 0 ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No display: the autoplay walks three fights through the menus from a fresh install of
    # its own (the player's progress is left alone) and prints a line per fight.
    fresh="$(mktemp -d)"
    trap 'rm -rf "$fresh"' EXIT
    ./build/default/src/app/turnbuckle --headless --autoplay --route 3 --data-dir "$fresh"
    exit $?
  fi
  # The game from its start-up screen: privacy notice on the first run, splash, main menu.
fi
exec ./build/default/src/app/turnbuckle "$@"
