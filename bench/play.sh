#!/usr/bin/env bash
# Cost while playing, from the outside, side by side with LBreakout2 and LTris:
# each game started by clicking through its menu (the last click timed to the
# game's first frame) and then driven through the X test extension while it is
# measured for SECONDS: a Breaker paddle (LBreakout2's too) kept under the
# lowest moving thing above it, the ball; a rising VorovUv piece (a falling
# LTris piece) moved left and right; a Block piece held and moved round, the
# pointer moving 120 times a second as a mouse reports (more often than the
# display shows, so the repaints count the game's own pace, not the
# driver's). The driver's steps keep a beat of their own; "input per s" shows
# how many it made. Each
# run on a fresh X server, RUNS times, the rows interleaved. Prints
# min/median/max with the load average, and Morvane's CPU (X server included)
# over its peer's.
#
#   bench/play.sh [MORVANE_BINARY]
#   PLAY_SECONDS=10 RUNS=5 TASKSET=2-3 bench/play.sh
#   BEFORE=/path/to/older/morvane bench/play.sh    # its rows too, measured in turn
#
# The probe's own looks at the ball cost the X server for both Breaker rows (a
# window grab 20 times a second, through shared memory: a copy in the server,
# none down the connection; about a third of what an XGetImage cost it).
set -euo pipefail
source "$(dirname "$0")/xbench.sh"

seconds=${PLAY_SECONDS:-10}
bench_setup "$@"
ltris=$(need_peer ltris)

games=(breaker vorovuv block)
sizes=(540 1080)
rows=()
for who in morvane ${BEFORE:+before}; do
  for g in "${games[@]}"; do for s in "${sizes[@]}"; do rows+=("$who-$g-$s"); done; done
done
# A second start at 540x960: the same clicks made once before in the same
# home, so the screens' pictures are in the user's cache folder.
for who in second ${BEFORE:+beforesecond}; do
  for g in "${games[@]}"; do rows+=("$who-$g-540"); done
done
rows+=(lbreakout2 ltris)

# Window pixels at 540x960; doubled at 1080x1920.
args_for() {
  local g=$1 k=$2
  case $g in
    # The serve waits through its countdown, then Space launches; the finger
    # stays down in the paddle's strip.
    breaker) echo "--click $((270 * k)),$((595 * k)) --paddle $((840 * k)) --hold --launch key --settle 5" ;;
    vorovuv) echo "--click $((145 * k)),$((315 * k)) --keys --settle 2" ;;
    block) echo "--click $((145 * k)),$((455 * k)) --drag $((270 * k)),$((796 * k)),$((120 * k)) --drag-hz 120 --settle 2" ;;
  esac
}

run_row() {
  local row=$1 who game size bin=$morvane
  case $row in
    lbreakout2)
      measure "$work/$row" 1280x1024 --click 181,270 --click 181,280 --paddle 455 --launch button \
        --settle 4 "$seconds" "$lbreakout"
      return ;;
    ltris)
      # New Game, the game type from Demo to Classic, Start Game.
      measure "$work/$row" 1280x1024 --click 160,267 --click 160,327 --click 160,225 --keys \
        --settle 2 "$seconds" "$ltris"
      return ;;
  esac
  IFS=- read -r who game size <<<"$row"
  case $who in
    before*) bin=$BEFORE ;;
  esac
  local k=1 window=540x960
  [ "$size" = 1080 ] && k=2 window=1080x1920
  local cmd=("$bin" --profile @PROFILE@ --window "$window" --renderer software)
  # shellcheck disable=SC2046
  case $who in
    *second) warm_up=("$probe" $(args_for "$game" "$k") 0.2 "${cmd[@]}") ;;
  esac
  # shellcheck disable=SC2046
  measure "$work/$row" 1200x2000 $(args_for "$game" "$k") "$seconds" "${cmd[@]}"
  warm_up=()
}

load_before=$(load_average)
for i in $(seq "$runs"); do
  for r in "${rows[@]}"; do run_row "$r"; done
done
load_after=$(load_average)

echo "in play, $runs runs of ${seconds} s each (min/median/max); load average $load_before at the start, $load_after at the end"
printf '%-22s %14s %22s %22s %18s %16s %12s %16s\n' "" "click->game ms" "CPU-s per s" \
  "X server CPU-s per s" "repaints per s" "CPU ms/repaint" "peak RSS MB" "input per s"
for r in "${rows[@]}"; do
  perframe=$(awk '$6 > 0 {print 1000 * $3 / $6}' "$work/$r" | sort -g |
    awk '{a[NR]=$1} END {printf "%.2f", NR ? a[int((NR+1)/2)] : 0}')
  printf '%-22s %14s %22s %22s %18s %16s %12s %16s\n' "$r" "$(stats "$work/$r" 2)" \
    "$(stats "$work/$r" 3)" "$(stats "$work/$r" 4)" "$(stats "$work/$r" 6)" "$perframe" \
    "$(stats "$work/$r" 7)" "$(stats "$work/$r" 8)"
done
echo "ratios of medians, X server counted for both (goal <= 1.0):"
for who in morvane ${BEFORE:+before}; do
  for g in "${games[@]}"; do
    peer=ltris
    [ "$g" = breaker ] && peer=lbreakout2
    m=$(median "$work/$who-$g-540" 3 4)
    p=$(median "$work/$peer" 3 4)
    awk -v w="$who $g 540x960 / $peer" -v m="$m" -v p="$p" \
      'BEGIN { if (p > 0) printf "  %-36s %.2f\n", w, m / p }'
  done
done
for who in morvane ${BEFORE:+before}; do
  for g in "${games[@]}"; do
    m=$(median "$work/$who-$g-540" 2)
    p=$(median "$work/ltris" 2)
    awk -v w="$who $g click->game / LTris" -v m="$m" -v p="$p" \
      'BEGIN { if (p > 0) printf "  %-36s %.2f (goal <= 2.5, and <= 40 ms)\n", w, m / p }'
  done
done
