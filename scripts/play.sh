#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (see `turnbuckle --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target turnbuckle
if [ $# -eq 0 ]; then
  # Until the desktop front-end exists the game runs headless, from its start-up scene.
  set -- --headless --frames 600
fi
exec ./build/default/src/app/turnbuckle "$@"
