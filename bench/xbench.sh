# Shared by bench/idle.sh and bench/play.sh (sourced, not run): fresh X servers,
# the outside probe, runs that are refused when they fail, and the statistics.
#
# Each measurement runs on an X server of its own, started with -displayfd (the
# server picks a free display, so no other server is ever measured) and
# stopped, and waited for, before the next one starts. TASKSET=CPUS pins the
# program (and its server) to those CPUs, e.g. TASKSET=2-3 on a busy machine.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
probe=$root/build-bench/bench/idle_probe
work=$(mktemp -d)
xpid=
cleanup() {
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# build_morvane BINARY: the Release binary and the probe, built when missing.
build_morvane() {
  if [ ! -x "$1" ] || [ ! -x "$probe" ]; then
    cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$root/build-bench" -j "${JOBS:-4}" --target morvane idle_probe >/dev/null
  fi
}

# bench_setup [MORVANE_BINARY]: runs (RUNS, 5 unless given), morvane (the
# Release build unless given, built when missing) and lbreakout (installed
# when missing).
bench_setup() {
  runs=${RUNS:-5}
  morvane=${1:-$root/build-bench/morvane}
  build_morvane "$morvane"
  lbreakout=$(need_peer lbreakout2)
}

# need_peer PACKAGE: installs a Debian game run as a speed peer; prints its path.
need_peer() {
  local bin=/usr/games/$1
  if [ ! -x "$bin" ]; then
    echo "bench: installing $1 to compare against" >&2
    for _ in 1 2 3 4 5 6; do
      if DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$1" \
        >"$work/apt.log" 2>&1; then
        break
      fi
      grep -q 'Could not get lock' "$work/apt.log" || apt-get update >/dev/null 2>&1 || true
      sleep 10
    done
  fi
  [ -x "$bin" ] || { echo "bench: $1 is not available" >&2; exit 1; }
  echo "$bin"
}

pin=()
[ -n "${TASKSET:-}" ] && pin=(taskset -c "$TASKSET")
warm_up=()  # a probe run made before measure's, in the same home (a second start)

# start_x WxH: a fresh server; sets DISPLAY and xpid.
start_x() {
  local fifo=$work/displayfd n=
  rm -f "$fifo" && mkfifo "$fifo"
  "${pin[@]}" Xvfb -displayfd 3 -screen 0 "${1}x24" -br -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xpid=$!
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  [ -n "$n" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$n
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "bench: Xvfb on $DISPLAY does not answer" >&2
  exit 1
}

stop_x() {
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  xpid=
}

# Morvane's player agreed and gave an age earlier: no panel covers the menu.
fresh_profile() {
  mkdir -p "$work/home/profile"
  echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' \
    >"$work/home/profile/settings.json"
}

# measure OUT SCREEN PROBE_ARGS... -- COMMAND...: one probe line appended to OUT,
# each run in a fresh home on a fresh server. A failed run is tried again, up
# to three times, and never counted; still failing, the whole bench stops.
measure() {
  local out=$1 screen=$2 line=
  shift 2
  for attempt in 1 2 3; do
    start_x "$screen"
    rm -rf "$work/home"
    fresh_profile
    # A second start: an earlier one (the probe's warm_up run) ran in the same
    # home first; only what it left outside the profile (its cache) is kept.
    if [ ${#warm_up[@]} -gt 0 ]; then
      HOME=$work/home SDL_AUDIODRIVER=dummy timeout -s INT 30 \
        "${warm_up[@]/@PROFILE@/$work/home/profile}" >/dev/null 2>&1 || true
      rm -rf "$work/home/profile"
      fresh_profile
    fi
    line=$(HOME=$work/home SDL_AUDIODRIVER=dummy "${pin[@]}" "$probe" --xserver "$xpid" \
      "${@/@PROFILE@/$work/home/profile}" 2>"$work/probe.err") || line=
    stop_x
    if [ -n "$line" ]; then
      echo "$line" >>"$out"
      return 0
    fi
    echo "bench: a failed run is not counted (try $attempt): $(tail -1 "$work/probe.err")" >&2
  done
  echo "bench: three failed runs in a row; no figures" >&2
  exit 1
}

# stats FILE COLUMN: min/median/max of that column.
stats() {
  awk -v c="$2" '$c != "-" {print $c}' "$1" | sort -g |
    awk '{a[NR]=$1} END {if (!NR) {print "-"; exit} printf "%s/%s/%s", a[1], a[int((NR+1)/2)], a[NR]}'
}

# median FILE COLUMN [FACTOR_COLUMN]: the median of a column, or of the sum of two.
median() {
  awk -v c="$2" -v d="${3:-0}" '$c != "-" {print (d ? $c + $d : $c)}' "$1" | sort -g |
    awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'
}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }
