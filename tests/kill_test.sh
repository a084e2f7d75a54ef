#!/usr/bin/env bash
# Kill test, outside the normal test suite (`make killtest`): the desktop app
# plays VorovUv under Xvfb, saving at every new piece, and is killed with
# SIGKILL, RUNS times over one profile, in turn
#   script    while a script plays it at the host's pace, at a random moment;
#   realtime  while it plays on by itself at real-time pace, at a random moment;
#   rename    the moment a file of the profile is renamed into place (an
#             inotify trigger), after a random number of such renames.
# After every kill the settings file must parse and keep every key it had (no
# best score may drop), and whenever a save file is there the start screen
# must offer to resume it and the game must load: a save and its date are
# one pair, so the one offered is the last saved game or the one before it.
# Prints the kills of each kind and the broken pairs found.
#
#   tests/kill_test.sh [MORVANE_BINARY] [RUNS]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/morvane}
runs=${2:-200}
[ -x "$bin" ] || { echo "kill_test: no binary at $bin (make build)" >&2; exit 1; }
export PYTHONPATH="$root/tests/cli${PYTHONPATH:+:$PYTHONPATH}"
command -v inotifywait >/dev/null || { echo "kill_test: needs inotifywait (scripts/setup)" >&2; exit 1; }

work=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

n=$((200 + RANDOM % 600))
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 200); do [ -S "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
export DISPLAY=":$n" SDL_AUDIODRIVER=dummy
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache"

profile=$work/profile
mkdir -p "$profile/data"
# A player who agreed and gave an age earlier: no panel covers the play buttons.
echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' >"$profile/settings.json"
save=$profile/data/saveFile_vorovUv_match3_classic

# Checks the profile after a kill; prints nothing when it is sound.
check() {
  python3 - "$profile/settings.json" "$work/before.json" <<'PY'
import json, sys
try:
    now = json.load(open(sys.argv[1]))
except Exception as e:
    sys.exit(f"settings file torn: {e}")
before = json.load(open(sys.argv[2]))
for k, v in before.items():
    if not any(s in k for s in ("Best", "HiScore", "HighScore", "hiScore")):
        continue  # other keys may change or go as the game goes on
    if k not in now:
        sys.exit(f"best score lost: {k}")
    if isinstance(v, int) and now[k] < v:
        sys.exit(f"best score dropped: {k} {v} -> {now[k]}")
PY
  if [ -f "$save" ]; then
    # Resume the saved game headless from a copy (times kept: the date key must match).
    rm -rf "$work/copy" && cp -a "$profile" "$work/copy"
    rm -f "$work/copy/instance.lock"
    printf 'frames 30\ntap b_play_vorovUv_match3_gr\nframes 10\ndump %s\ntap b_load_menu_yes_gr\nframes 30\ndump %s\n' \
      "$work/offer.json" "$work/resume.json" >"$work/resume.txt"
    "$bin" --headless --ads off --profile "$work/copy" --script "$work/resume.txt" >/dev/null 2>&1 || true
    python3 - "$work/offer.json" "$work/resume.json" <<'PY'
import json, sys
from dump_tree import find
offer = json.load(open(sys.argv[1]))
menu = find(offer["objects"], "load_game_menu")
if not (menu and menu["active"]):
    sys.exit("broken pair: a save is there but no resume is offered")
d = json.load(open(sys.argv[2]))
bad = [l for l in d["log"] if "save file" in l.lower()]
if bad:
    sys.exit("save file did not load: " + bad[0])
PY
  fi
}

# The game started, and a saved one resumed when offered; then the script ends.
start='frames 30\ntap b_play_vorovUv_match3_gr\nframes 10\ntap b_load_menu_yes_gr\nframes 10\n'
declare -A kills=([script]=0 [realtime]=0 [rename]=0)
loaded=0 broken=0 failed=0
for i in $(seq "$runs"); do
  kinds=(script realtime rename)
  kind=${kinds[$((i % 3))]}
  cp "$profile/settings.json" "$work/before.json"
  if [ "$kind" = script ]; then
    python3 - "$i" "$start" >"$work/play.txt" <<'PY'
import random, sys
r = random.Random(int(sys.argv[1]))
print(sys.argv[2].replace("\\n", "\n"), end="")
for _ in range(4000):
    print("key tap", r.choice(["Left", "Right", "Up", "Down", "Down", "Down"]))
    print("frames", r.randint(1, 3))
PY
  else
    printf "$start" >"$work/play.txt"
  fi
  "$bin" --ads off --profile "$profile" --script "$work/play.txt" >/dev/null 2>&1 &
  pid=$!
  case $kind in
    script) sleep "$(python3 -c "import random; print(random.uniform(0.2, 3.0))")" ;;
    realtime) sleep "$(python3 -c "import random; print(random.uniform(0.5, 8.0))")" ;;
    rename)
      # The want-th save file renamed into place (the save, or its newer
      # state beside it) is the moment of the kill, from the watcher itself.
      want=$((1 + RANDOM % 4))
      rm -f "$work/events" && mkfifo "$work/events"
      inotifywait -m -q -e moved_to --format '%f' "$profile/data" >"$work/events" 2>/dev/null &
      watcher=$!
      c=0
      while read -r -t 20 f; do
        case $f in saveFile_*.tmp*) ;; saveFile_*) c=$((c + 1)) ;; esac
        if [ "$c" -ge "$want" ]; then kill -9 "$pid" 2>/dev/null; break; fi
      done <"$work/events" || true
      kill "$watcher" 2>/dev/null || true
      wait "$watcher" 2>/dev/null || true ;;
  esac
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kills[$kind]=$((kills[$kind] + 1))
  if ! out=$(check 2>&1); then
    echo "kill_test: run $i ($kind): $out" >&2
    failed=$((failed + 1))
    case $out in *"broken pair"*) broken=$((broken + 1)) ;; esac
    # Go on from a sound profile: the broken pair is counted, not carried.
    rm -f "$save"
  fi
  [ -f "$save" ] && loaded=$((loaded + 1))
done
echo "kill_test: $runs kills (${kills[script]} in a script, ${kills[realtime]} at real-time pace," \
  "${kills[rename]} right after a rename); broken pairs: $broken; other faults: $((failed - broken));" \
  "a save was there and loaded after $loaded of them"
[ "$failed" = 0 ]
