#!/usr/bin/env bash
# The autoplay's win rate per mode and level: every level of the three modes played headless
# with the same seeds, in parallel, as a player on a fresh install (the first wrestler).
# Measures how the levels climb; it is not a test. Usage: difficulty-curve.sh [SEEDS]
# (default 20); SEEDS=1..N. Builds the game first if needed.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-20}"
bin=./build/default/src/app/turnbuckle
if [ ! -x "$bin" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target turnbuckle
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
done | xargs -P "$(nproc 2>/dev/null || echo 2)" -n 3 bash -c 'play "$@"' _ >"$work/results"

awk -v seeds="$seeds" '
  { n[$1" "$2]++; if ($4 == "Player") w[$1" "$2]++; if ($5 != "yes") stuck++ }
  END {
    printf "autoplay win rate, %d seeds per level (player: the first wrestler)\n", seeds
    printf "%-7s", "level"; for (l = 1; l <= 10; l++) printf "%6d", l; printf "\n"
    split("easy medium hard", modes, " ")
    for (m = 1; m <= 3; m++) {
      printf "%-7s", modes[m]
      for (l = 1; l <= 10; l++) { k = modes[m]" "l; printf "%5.0f%%", n[k] ? 100 * w[k] / n[k] : 0 }
      printf "\n"
    }
    if (stuck) printf "%d matches ended without a panel\n", stuck
  }' "$work/results"
