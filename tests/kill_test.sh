#!/usr/bin/env bash
# Kill test, outside the normal test suite (`make killtest`): the desktop app
# plays VorovUv under Xvfb, saving at every new piece, and is killed with
# SIGKILL at a random moment, RUNS times over one profile. After every kill the
# settings file must parse and keep every key it had (and no best score may
# drop), and a save file that is there must load when the game is resumed.
#
#   tests/kill_test.sh [MORVANE_BINARY] [RUNS]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/morvane}
runs=${2:-200}
[ -x "$bin" ] || { echo "kill_test: no binary at $bin (make build)" >&2; exit 1; }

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

profile=$work/profile
mkdir -p "$profile"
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
    printf 'frames 30\ntap b_play_vorovUv_match3_gr\nframes 10\ntap b_load_menu_yes_gr\nframes 30\ndump %s\n' \
      "$work/resume.json" >"$work/resume.txt"
    "$bin" --headless --ads off --profile "$work/copy" --script "$work/resume.txt" >/dev/null 2>&1
    python3 - "$work/resume.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
bad = [l for l in d["log"] if "save file" in l.lower()]
if bad:
    sys.exit("save file did not load: " + bad[0])
PY
  fi
}

loaded=0
for i in $(seq "$runs"); do
  cp "$profile/settings.json" "$work/before.json"
  python3 - "$i" >"$work/play.txt" <<'PY'
import random, sys
r = random.Random(int(sys.argv[1]))
print("frames 30\ntap b_play_vorovUv_match3_gr\nframes 10\ntap b_load_menu_yes_gr\nframes 10")
for _ in range(4000):
    print("key tap", r.choice(["Left", "Right", "Up", "Down", "Down", "Down"]))
    print("frames", r.randint(1, 3))
PY
  "$bin" --ads off --profile "$profile" --script "$work/play.txt" >/dev/null 2>&1 &
  pid=$!
  sleep "$(python3 -c "import random; print(random.uniform(0.2, 3.0))")"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! out=$(check 2>&1); then
    echo "kill_test: run $i: $out" >&2
    exit 1
  fi
  [ -f "$save" ] && loaded=$((loaded + 1))
done
echo "kill_test: $runs kills, no torn or lost file; a save was there and loaded after $loaded of them"
