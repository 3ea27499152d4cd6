#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (see `turnbuckle --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target turnbuckle
exec ./build/default/src/app/turnbuckle "$@"
