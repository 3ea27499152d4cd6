#!/usr/bin/env bash
# Records one autoplayed match for anyone to look at and listen to: the whole event log (every
# sound the match played among it) and screenshots of its key moments at a 16:9 and a 19.5:9
# window, under Xvfb. Usage: scripts/record-match.sh [SEED] [OUT_DIR]
# Leaves OUT_DIR/audio/match-seed<SEED>-events.jsonl and OUT_DIR/screenshots/match-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-3}
out=${2:-artifacts}
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target turnbuckle
bin=./build/default/src/app/turnbuckle
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out/audio" "$out/screenshots"

# The frame of an event in a headless run at the same window size: a seed plays the same match
# headless and in a window, frame for frame.
frame_of() {  # events-file event-name
  grep -m1 "\"event\":\"$2\"" "$1" | sed -E 's/.*"frame":([0-9]+).*/\1/'
}

for size in 1280x720 2340x1080; do
  events="$scratch/events-$size.jsonl"
  "$bin" --headless --autoplay --until panel --scene GamePlay --seed "$seed" --window "$size" \
    --events --data-dir "$scratch/headless-$size" >"$events"
  [ "$size" = 1280x720 ] && cp "$events" "$out/audio/match-seed$seed-events.jsonl"
  ko=$(frame_of "$events" knock_out)
  count=$(frame_of "$events" pin_count)
  panel=$(frame_of "$events" panel_shown)
  # Free fighting at three moments, the knock-out as the banner lands, the pin count, the panel.
  for moment in "free1:600" "free2:$((ko / 2))" "free3:$((ko - 30))" "knockout:$((ko + 25))" \
    "pin:$((count + 10))" "panel:$((panel + 5))"; do
    name=${moment%%:*}
    frames=${moment##*:}
    shot="$out/screenshots/match-seed$seed-$size-$name.png"
    xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --scene GamePlay --autoplay --seed "$seed" \
      --window "$size" --frames "$frames" --data-dir "$scratch/window-$size-$name" \
      --screenshot "$shot" >/dev/null 2>&1
    echo "record: $shot (frame $frames)"
  done
done
echo "record: sounds of the match:"
grep -o '"clip":"[^"]*"' "$out/audio/match-seed$seed-events.jsonl" | sort | uniq -c
