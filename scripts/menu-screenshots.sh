#!/usr/bin/env bash
# A picture of every screen of the game, from the privacy notice to the end panels, at a 16:9
# window and a small phone's 844x390, under Xvfb, each on a fresh store of its own.
# Usage: scripts/menu-screenshots.sh [OUT_DIR]
# Leaves OUT_DIR/screenshots/screen-<screen>-<w>x<h>.png (OUT_DIR defaults to artifacts).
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

# Past the notice, as every later launch is.
seen=(--pref PrivacyPolicy=2)
# A match as the level screen leaves it: the first wrestler against Easy's first level.
match=(--level easy:1 --pref PlayerID=0 --pref ComboSelection=1)

# name|frames|arguments: enough frames for each screen's entrance and the strips' settling.
shots=(
  "privacy|60|--scene Startup"
  "splash|30|--scene Startup ${seen[*]}"
  "mainmenu|90|--scene MainMenu ${seen[*]}"
  "character|120|--scene Character\ Selection ${seen[*]} --pref PlayerID=3"
  "modes|90|--scene Modes\ Selection ${seen[*]} --pref M_Unlock=1 --pref H_Unlock=5 --pref Mode=2"
  "levels-easy|120|--scene Level\ Selection ${seen[*]} --pref Mode=1 --pref E_UnlockLevel=4 --pref M_Unlock=1 --pref H_Unlock=5"
  "levels-medium|120|--scene Level\ Selection ${seen[*]} --pref Mode=2 --pref M_Unlock=1 --pref M_UnlockLevel=3 --pref H_Unlock=5 --pref E_UnlockLevel=10"
  "letsfight|90|--scene LetsFight ${seen[*]} ${match[*]}"
  "loading|20|--scene Loading ${seen[*]} ${match[*]}"
  "fight|900|--scene GamePlay --autoplay ${seen[*]} ${match[*]}"
)

status=0
for size in 1280x720 844x390; do
  for shot in "${shots[@]}"; do
    IFS='|' read -r name frames args <<<"$shot"
    eval "set -- $args"
    png="$out/screenshots/screen-$name-$size.png"
    rm -f "$png"
    if ! xvfb-run -a -s "-screen 0 ${size}x24" "$bin" "$@" --window "$size" --frames "$frames" \
      --data-dir "$scratch/$name-$size" --screenshot "$png" >/dev/null 2>"$scratch/err" ||
      [ ! -f "$png" ]; then
      echo "screen $name at $size failed:" >&2
      cat "$scratch/err" >&2
      status=1
      continue
    fi
    echo "$png"
  done
  # The end panel, shortly after the autoplayed fight brings it up: a headless run finds the
  # frame (a seed plays the same match headless and in a window, frame for frame).
  png="$out/screenshots/screen-panel-$size.png"
  rm -f "$png"
  events="$scratch/panel-$size.jsonl"
  panel=""
  if "$bin" --headless --scene GamePlay --autoplay --until panel "${seen[@]}" "${match[@]}" \
    --window "$size" --events --data-dir "$scratch/panel-headless-$size" >"$events" 2>/dev/null; then
    panel=$(grep -m1 '"event":"panel_shown"' "$events" | sed -E 's/.*"frame":([0-9]+).*/\1/')
  fi
  if [ -n "$panel" ] && xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --scene GamePlay --autoplay \
    "${seen[@]}" "${match[@]}" --window "$size" --frames "$((panel + 30))" \
    --data-dir "$scratch/panel-$size" --screenshot "$png" >/dev/null 2>"$scratch/err" &&
    [ -f "$png" ]; then
    echo "$png"
  else
    echo "screen panel at $size failed" >&2
    [ -f "$scratch/err" ] && cat "$scratch/err" >&2
    status=1
  fi
done
exit $status
