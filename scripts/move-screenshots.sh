#!/usr/bin/env bash
# Pictures of the moves as the fight camera shows them, under Xvfb: two combos at the frame
# their blow lands (the frame the receiver's combo pool drops, from --pool-events) and a
# free-fight strike at the frame it lands ("strike_landed"). An autoplayed match is searched
# headless for the moments; the same seed plays the same match in a window, frame for frame,
# and the window run stops on that frame for the picture.
# Usage: scripts/move-screenshots.sh TAG [WxH] [OUT_DIR] [SEED]
#   TAG is "before" or "after" (any word): it goes into the file names.
# Leaves OUT_DIR/combo-TAG-<move>-WxH.png for the two combos and OUT_DIR/strike-TAG-WxH.png.
set -euo pipefail
cd "$(dirname "$0")/.."
tag=${1:?usage: scripts/move-screenshots.sh TAG [WxH] [OUT_DIR] [SEED]}
size=${2:-1280x720}
out=${3:-artifacts/screenshots}
seed=${4:-2}
bin=./build/default/src/app/turnbuckle
[ -x "$bin" ] || { echo "move-screenshots: build the default preset first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

events="$scratch/events.jsonl"
"$bin" --headless --autoplay --until panel --scene GamePlay --seed "$seed" --window "$size" \
  --events --pool-events --data-dir "$scratch/headless" >"$events" || true

# The frame a combo of pair N deals its blow: the first pool change after its start.
blow_frame() {  # pair
  awk -v pair="\"pair\":$1," '
    index($0, "\"event\":\"combo_start\"") && index($0, pair) { armed = 1; next }
    armed && index($0, "\"event\":\"combo_end\"") { armed = 0 }
    armed && index($0, "\"event\":\"pool_change\"") {
      match($0, /"frame":[0-9]+/); print substr($0, RSTART + 8, RLENGTH - 8); exit }' "$events"
}
strike_frame() {  # the match's first landed strike, whoever throws it
  grep -m1 '"event":"strike_landed"' "$events" | sed -E 's/.*"frame":([0-9]+).*/\1/' || true
}

# file stem | frame
shots=("combo-$tag-bodyslam-$size|$(blow_frame 0)"
       "combo-$tag-powerbomb-$size|$(blow_frame 3)"
       "strike-$tag-$size|$(strike_frame)")
status=0
for s in "${shots[@]}"; do
  stem=${s%%|*}
  frame=${s##*|}
  if [ -z "$frame" ]; then
    echo "move-screenshots: no frame for $stem in seed $seed" >&2
    status=1
    continue
  fi
  file="$out/$stem.png"
  xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --scene GamePlay --autoplay --seed "$seed" \
    --window "$size" --frames "$frame" --data-dir "$scratch/window-$stem" \
    --screenshot "$file" >/dev/null 2>&1
  echo "move-screenshots: $file (seed $seed, frame $frame)"
done
exit "$status"
