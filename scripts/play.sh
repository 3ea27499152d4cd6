#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (see `turnbuckle --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target turnbuckle
if [ $# -eq 0 ]; then
  # The fight, one-on-one at Easy level 1 (until the screens that choose a wrestler, a mode and
  # a level exist; the start-up screen and the main menu open with no --scene); without a
  # display the game says so and plays the match headless with the autoplay, printing its
  # summary.
  set -- --scene GamePlay
fi
exec ./build/default/src/app/turnbuckle "$@"
