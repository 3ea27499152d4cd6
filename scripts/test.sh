#!/usr/bin/env bash
# Sets up, builds both presets (optimised, and with the address and undefined-behaviour
# sanitizers) and runs every test on both. Any failure or sanitizer report fails the run. The
# release preset (-O3, what a player builds) is built too, without its tests, so every build
# type stays warning-free (TB_SKIP_RELEASE=1 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
for preset in ${TB_PRESETS:-default asan}; do
  echo "== preset $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
if [ -z "${TB_SKIP_RELEASE:-}" ]; then
  echo "== preset release (build only)"
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs"
fi
# The picture tests' screenshots, kept where CI collects its artifacts.
mkdir -p artifacts/screenshots
for preset in ${TB_PRESETS:-default asan}; do
  for png in build/"$preset"/tests/pictures/*.png; do
    if [ -e "$png" ]; then cp "$png" "artifacts/screenshots/$preset-$(basename "$png")"; fi
  done
done
echo "== screenshots in artifacts/screenshots"
# The browser build and its tests in headless Chromium (TB_SKIP_WEB=1 leaves them out). The
# node build's autoplay is checked against the native default preset's.
if [ -z "${TB_SKIP_WEB:-}" ]; then
  echo "== web build and browser tests"
  bash scripts/web.sh --test
fi
