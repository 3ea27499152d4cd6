#!/usr/bin/env bash
# Screenshots of the weapon attacks as the fight camera shows them, under Xvfb: a hammer blow
# and a chair throw for each side (the player's attack on the opponent and the opponent's on
# the player). Autoplayed matches are searched headless for the moments (the blow's
# "hammer_blow", the chair's arrival "prop_hit" in the event log); a seed plays the same match
# in a window, frame for frame, so the window run stops on that frame for the picture.
# Usage: scripts/weapon-screenshots.sh [WxH] [OUT_DIR] [LAST_SEED]
# Leaves OUT_DIR/weapon-{hammer,chair}-{player,opponent}.png (and -impact shots a moment later).
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-1280x720}
out=${2:-artifacts/screenshots}
last_seed=${3:-40}
bin=./build/default/src/app/turnbuckle
[ -x "$bin" ] || { echo "weapon-screenshots: build the default preset first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

# The first frame of an event whose line also carries two field values, or nothing.
frame_of() {  # events-file event-name field-text field-text
  grep "\"event\":\"$2\"" "$1" | grep -F "$3" | grep -m1 -F "$4" |
    sed -E 's/.*"frame":([0-9]+).*/\1/' || true
}

# name | event | two field texts | frames after the event for the first shot, for the second
wanted=(
  "hammer-player|hammer_blow|\"attacker\":\"Player\"|\"attacker\":\"Player\"|-4|20"
  "hammer-opponent|hammer_blow|\"attacker\":\"Enemy\"|\"attacker\":\"Enemy\"|-4|20"
  "chair-player|prop_hit|\"receiver\":\"Enemy\"|\"prop\":\"Chair\"|-8|24"
  "chair-opponent|prop_hit|\"receiver\":\"Player\"|\"prop\":\"Chair\"|-8|24"
)
declare -A found=()
have=0
for seed in $(seq 1 "$last_seed"); do
  [ "$have" -eq "${#wanted[@]}" ] && break
  events="$scratch/events-$seed.jsonl"
  "$bin" --headless --autoplay --until panel --scene GamePlay --seed "$seed" --window "$size" \
    --events --data-dir "$scratch/headless-$seed" >"$events" || true
  for w in "${wanted[@]}"; do
    IFS='|' read -r name event field1 field2 _ _ <<<"$w"
    [ -n "${found[$name]:-}" ] && continue
    frame=$(frame_of "$events" "$event" "$field1" "$field2")
    if [ -n "$frame" ]; then
      found[$name]="$seed:$frame"
      have=$((have + 1))
    fi
  done
done

status=0
for w in "${wanted[@]}"; do
  IFS='|' read -r name _ _ _ before after <<<"$w"
  if [ -z "${found[$name]:-}" ]; then
    echo "weapon-screenshots: no $name in seeds 1 to $last_seed" >&2
    status=1
    continue
  fi
  seed=${found[$name]%%:*}
  frame=${found[$name]##*:}
  for shot in "$name:$((frame + before))" "$name-impact:$((frame + after))"; do
    file="$out/weapon-${shot%%:*}.png"
    xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --scene GamePlay --autoplay --seed "$seed" \
      --window "$size" --frames "${shot##*:}" --data-dir "$scratch/window-${shot%%:*}" \
      --screenshot "$file" >/dev/null 2>&1
    echo "weapon-screenshots: $file (seed $seed, frame ${shot##*:})"
  done
done
exit "$status"
