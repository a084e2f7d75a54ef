#!/usr/bin/env bash
# Idle cost from the outside, side by side with LBreakout2: each program on its
# own Xvfb server, SECONDS on its first screen, RUNS times in turn; prints the
# medians of exec -> first frame, CPU over the run, steady idle CPU (second half)
# and peak RSS, and Morvane's share of LBreakout2's CPU.
#
#   bench/idle.sh [MORVANE_BINARY [EXTRA_ARGS...]]
#   IDLE_SECONDS=10 RUNS=3 bench/idle.sh build-bench/morvane --renderer software
#   BEFORE=/path/to/older/morvane bench/idle.sh    # a third column, measured in turn
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${IDLE_SECONDS:-10}
runs=${RUNS:-3}
morvane=${1:-$root/build-bench/morvane}
shift || true
extra=("$@")

probe=$root/build-bench/bench/idle_probe
if [ ! -x "$morvane" ] || [ ! -x "$probe" ]; then
  cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build-bench" -j "${JOBS:-4}" --target morvane idle_probe >/dev/null
fi

if ! command -v lbreakout2 >/dev/null && [ ! -x /usr/games/lbreakout2 ]; then
  echo "bench/idle.sh: installing lbreakout2 to compare against" >&2
  for attempt in 1 2 3 4 5 6; do
    if DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends lbreakout2 \
      >/tmp/morvane-idle-apt.log 2>&1; then
      break
    fi
    grep -q 'Could not get lock' /tmp/morvane-idle-apt.log || apt-get update >/dev/null 2>&1 || true
    sleep 10
  done
fi
lbreakout=$(command -v lbreakout2 || echo /usr/games/lbreakout2)
[ -x "$lbreakout" ] || { echo "bench/idle.sh: lbreakout2 is not available" >&2; exit 1; }

work=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Runs one measurement of "$@" on a fresh X server; prints the probe's line.
measure() {
  local n=$((90 + RANDOM % 800))
  local display=:$n
  Xvfb "$display" -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 200); do [ -S /tmp/.X11-unix/X$n ] && break; sleep 0.05; done
  rm -rf "$work/home" && mkdir -p "$work/home"
  HOME=$work/home DISPLAY=$display SDL_AUDIODRIVER=dummy "$probe" "$seconds" "$@" 2>/dev/null ||
    echo "- - - -"
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  xpid=
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'; }

: >"$work/morvane" && : >"$work/lbreakout2" && : >"$work/before"
for i in $(seq "$runs"); do
  measure "$morvane" --profile "$work/home/profile" "${extra[@]}" >>"$work/morvane"
  measure "$lbreakout" >>"$work/lbreakout2"
  if [ -n "${BEFORE:-}" ]; then measure "$BEFORE" --profile "$work/home/profile" >>"$work/before"; fi
done

printf '%-28s %12s %12s' "metric (median of $runs)" "Morvane" "LBreakout2"
[ -n "${BEFORE:-}" ] && printf ' %12s' "before"
printf '\n'
names=("exec -> first frame (ms)" "CPU over ${seconds} s (s)" "steady idle (CPU-s per s)" \
  "peak RSS (MB)")
for col in 1 2 3 4; do
  m=$(awk -v c=$col '{print $c}' "$work/morvane" | median)
  l=$(awk -v c=$col '{print $c}' "$work/lbreakout2" | median)
  printf '%-28s %12s %12s' "${names[$((col - 1))]}" "$m" "$l"
  if [ -n "${BEFORE:-}" ]; then
    printf ' %12s' "$(awk -v c=$col '{print $c}' "$work/before" | median)"
  fi
  printf '\n'
done
m=$(awk '{print $2}' "$work/morvane" | median)
l=$(awk '{print $2}' "$work/lbreakout2" | median)
awk -v m="$m" -v l="$l" 'BEGIN { if (l > 0) printf "CPU ratio Morvane / LBreakout2: %.3f (goal <= 0.333)\n", m / l }'
