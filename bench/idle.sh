#!/usr/bin/env bash
# Idle cost from the outside, side by side with LBreakout2: each program on a
# fresh X server of its own, measured for SECONDS on its first screen after
# settling (IDLE_SETTLE seconds, 1 unless given, after a second's look at the
# first frame: work done after the first frame, such as pictures drawn ahead,
# can be kept out), RUNS times in turn. Prints min/median/max of exec -> first
# frame, the program's CPU, the X server's CPU, wake-ups and peak RSS, with the
# load average, and Morvane's share of LBreakout2's CPU (server included).
#
#   bench/idle.sh [MORVANE_BINARY]
#   IDLE_SECONDS=10 IDLE_SETTLE=1 RUNS=5 TASKSET=2-3 bench/idle.sh
#   BEFORE=/path/to/older/morvane bench/idle.sh    # its rows too, measured in turn
set -euo pipefail
source "$(dirname "$0")/xbench.sh"

seconds=${IDLE_SECONDS:-10}
settle=${IDLE_SETTLE:-1}
bench_setup "$@"

# The "second start" rows start the game once before, in the same home: its
# pictures are then in the user's cache folder, as on every start but the first.
rows=(morvane morvane1080 second second1080 lbreakout2)
[ -n "${BEFORE:-}" ] && rows+=(before before1080 beforesecond beforesecond1080)
declare -A label=([morvane]="Morvane 540x960" [morvane1080]="Morvane 1080x1920"
  [second]="  second start" [second1080]="  second start 1080"
  [lbreakout2]="LBreakout2" [before]="before 540x960" [before1080]="before 1080x1920"
  [beforesecond]="  before, second" [beforesecond1080]="  before, second 1080")
run_row() {
  local bin=$morvane size=540x960
  case $1 in
    before*) bin=$BEFORE ;;
  esac
  case $1 in
    *1080) size=1080x1920 ;;
  esac
  local cmd=("$bin" --profile @PROFILE@ --window "$size" --renderer software)
  case $1 in
    *second*) warm_up=("$probe" 0.2 "${cmd[@]}") ;;
  esac
  case $1 in
    lbreakout2) measure "$work/$1" 1280x1024 --settle "$settle" "$seconds" "$lbreakout" ;;
    *) measure "$work/$1" 1200x2000 --settle "$settle" "$seconds" "${cmd[@]}" ;;
  esac
  warm_up=()
}

load_before=$(load_average)
for i in $(seq "$runs"); do
  for r in "${rows[@]}"; do run_row "$r"; done
done
load_after=$(load_average)

echo "idle, $runs runs of ${seconds} s each after ${settle} s of settling (min/median/max); load average $load_before at the start, $load_after at the end"
printf '%-18s %16s %22s %22s %16s %14s\n' "" "exec->frame ms" "CPU-s per s" "X server CPU-s per s" \
  "wake-ups per s" "peak RSS MB"
for r in "${rows[@]}"; do
  printf '%-18s %16s %22s %22s %16s %14s\n' "${label[$r]}" "$(stats "$work/$r" 1)" \
    "$(stats "$work/$r" 3)" "$(stats "$work/$r" 4)" "$(stats "$work/$r" 5)" "$(stats "$work/$r" 7)"
done
m=$(median "$work/morvane" 3 4)
l=$(median "$work/lbreakout2" 3 4)
awk -v m="$m" -v l="$l" 'BEGIN { if (l > 0) printf "CPU ratio Morvane / LBreakout2, X server counted for both: %.3f (goal <= 0.333)\n", m / l }'
