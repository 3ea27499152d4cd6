#!/usr/bin/env bash
# A picture of each entrance cut-scene at its key moments, under Xvfb: the route autoplay runs
# from the versus screen of a tag-team match and watches each style's entrance the first time
# it plays (dance, then car, then walk-in); a headless run of the same seed finds the frame each
# entrance starts on, and a window run stops a set time later.
# Usage: scripts/entrance-screenshots.sh [OUT_DIR]
# Leaves OUT_DIR/screenshots/entrance-<moment>-<w>x<h>.png (OUT_DIR defaults to artifacts).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-artifacts}
bin=./build/default/src/app/turnbuckle
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: run scripts/setup.sh first" >&2
  exit 1
fi
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target turnbuckle
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out/screenshots"

# A tag-team match on the versus screen. The route then takes the newest open level: with
# Easy 5 (tag team) open the car plays before it; with Easy 4 open the walk-in plays before
# Easy 5.
match=(--scene LetsFight --route 3 --pref PrivacyPolicy=2 --pref PlayerID=0 --pref Mode=1
  --pref Players=2 --pref Enemy1=E3 --pref Enemy2=E5)

# The frame the named entrance starts on, in a route with Easy levels up to $2 open, on a
# screen of $3 (the route's taps land where the controls are laid out for it).
start_frame() {
  local events="$scratch/find-$1-$2-$3.jsonl"
  # A fresh store each time: a store an earlier run has left takes the route elsewhere.
  rm -rf "$scratch/find-$1-$2-$3"
  "$bin" --headless "${match[@]}" --pref E_UnlockLevel="$2" --window "$3" --events \
    --data-dir "$scratch/find-$1-$2-$3" >"$events" 2>/dev/null || true
  grep -m1 "\"event\":\"entrance_shown\".*\"entrance\":\"$1\"" "$events" |
    sed -E 's/.*"frame":([0-9]+).*/\1/' || true
}

# moment|entrance|open levels|seconds after the start|size
shots=(
  "dance|DanceEntry|5|2.2|1280x720"
  "car-ride|CarEntry|5|2.5|1280x720"
  "car-ride|CarEntry|5|2.5|2340x1080"
  "car-arrival|CarEntry|5|4.4|1280x720"
  "car-opponents|CarEntry|5|12.0|1280x720"
  "walkin-walk|WalkInEntry|4|3.3|1280x720"
  "walkin-ring|WalkInEntry|4|6.8|1280x720"
  "walkin-opponents|WalkInEntry|4|19.5|1280x720"
)

status=0
for shot in "${shots[@]}"; do
  IFS='|' read -r name entrance levels after size <<<"$shot"
  start=$(start_frame "$entrance" "$levels" "$size")
  png="$out/screenshots/entrance-$name-$size.png"
  rm -f "$png"
  if [ -z "$start" ]; then
    echo "entrance $name: the route never showed $entrance" >&2
    status=1
    continue
  fi
  frames=$((start + $(awk "BEGIN { printf \"%d\", $after * 60 }")))
  # The run ends with the route unfinished, which it reports with its exit status: the
  # picture is what counts.
  xvfb-run -a -s "-screen 0 ${size}x24" "$bin" "${match[@]}" --pref E_UnlockLevel="$levels" \
    --window "$size" --frames "$frames" --data-dir "$scratch/$name-$size" --screenshot "$png" \
    >/dev/null 2>"$scratch/err" || true
  if [ ! -f "$png" ]; then
    echo "entrance $name at $size failed:" >&2
    cat "$scratch/err" >&2
    status=1
    continue
  fi
  echo "$png"
done
exit $status
