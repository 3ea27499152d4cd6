#!/usr/bin/env bash
# The autoplay's win rate per mode and level: every level of the three modes played headless
# with the same seeds, in parallel, as a player on a fresh install (the first wrestler).
# Measures how the levels climb; it is not a test.
# Usage: difficulty-curve.sh [-j JOBS] [--preset NAME] [SEEDS]
#   SEEDS   seeds 1..N per level (default 20)
#   -j      matches played at once (default: the cores, at most 4, as the machine is shared)
#   --preset  the build to measure (default release, the build a player gets)
# Builds the game first if needed.
set -euo pipefail
cd "$(dirname "$0")/.."
cores="$(nproc 2>/dev/null || echo 2)"
jobs=$((cores < 4 ? cores : 4))
preset=release
seeds=20
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --preset) preset="$2"; shift 2 ;;
    *) seeds="$1"; shift ;;
  esac
done
bin="./build/$preset/src/app/turnbuckle"
if [ ! -x "$bin" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target turnbuckle
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One line per match: mode level seed winner panel
play() {
  local mode="$1" level="$2" seed="$3" dir
  dir="$(mktemp -d "$work/run.XXXXXX")"
  local line
  line="$("$bin" --headless --autoplay --until panel --level "$mode:$level" --seed "$seed" \
    --data-dir "$dir" 2>/dev/null | grep '^autoplay:' || true)"
  rm -rf "$dir"
  local winner panel
  winner="$(sed -n 's/.*winner=\([A-Za-z]*\).*/\1/p' <<<"$line")"
  panel="$(sed -n 's/.*panel=\([a-z]*\).*/\1/p' <<<"$line")"
  echo "$mode $level $seed ${winner:-none} ${panel:-no}"
}
export -f play
export bin work

for mode in easy medium hard; do
  for level in $(seq 1 10); do
    for seed in $(seq 1 "$seeds"); do echo "$mode $level $seed"; done
  done
done | xargs -P "$jobs" -n 3 bash -c 'play "$@"' _ >"$work/results"

awk -v seeds="$seeds" -v preset="$preset" '
  { n[$1" "$2]++; if ($4 == "Player") w[$1" "$2]++; if ($5 != "yes") stuck++ }
  END {
    printf "autoplay win rate, %d seeds per level (player: the first wrestler; %s build)\n", seeds, preset
    printf "%-7s", "level"; for (l = 1; l <= 10; l++) printf "%6d", l; printf "\n"
    split("easy medium hard", modes, " ")
    for (m = 1; m <= 3; m++) {
      printf "%-7s", modes[m]
      for (l = 1; l <= 10; l++) { k = modes[m]" "l; printf "%5.0f%%", n[k] ? 100 * w[k] / n[k] : 0 }
      printf "\n"
    }
    # Seeds differ in skill, so a few of them tell little: a rate per level is only this good.
    se50 = 100 * sqrt(0.25 / seeds); se15 = 100 * sqrt(0.1275 / seeds)
    printf "one standard error: about %.0f points at a 50%% rate, %.0f at 15%%\n", se50, se15
    if (stuck) printf "%d matches ended without a panel\n", stuck
  }' "$work/results"
