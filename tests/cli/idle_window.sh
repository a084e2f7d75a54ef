#!/usr/bin/env bash
# A desktop window left alone: the loop sleeps while frames draw nothing, yet
# a game goes on by itself. VorovUv's piece keeps rising with no key pressed,
# and a Block game's clock (the home button's block counts on it) follows the
# seconds that passed, not only the frames that drew something.
source "$(dirname "$0")/common.bash" "$@"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "Xvfb and xdotool are needed (scripts/setup installs them)"; exit 1; }

game="" xvfb=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

n=$((300 + RANDOM % 600))
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -S "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
mkdir -m 700 "$dir/run"
export DISPLAY=":$n" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$dir/run"

# Opens the game by script, leaves the window alone for 4 s, then ends it.
idle() {
  local name=$1 button=$2
  agreed_profile "$dir/$name"
  printf 'frames 30\ntap %s\nframes 10\n' "$button" > "$dir/$name.txt"
  "$bin" --ads off --seed 1 --profile "$dir/$name" --window 540x960 --script "$dir/$name.txt" \
    --dump "$dir/$name.json" 2>"$dir/$name.err" &
  game=$!
  local wid=""
  for _ in $(seq 200); do
    wid=$(xdotool search --name '^Morvane$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { cat "$dir/$name.err"; exit 1; }
  sleep 4
  kill -TERM "$game"
  wait "$game" || true
  game=""
}
idle vorovuv b_play_vorovUv_match3_gr
idle block b_play_block_gr

python3 - "$dir" <<'PY'
import json, sys
from dump_tree import find
d = sys.argv[1]
# The script's 40 frames are 2/3 s of clock; the 4 s alone add at least 3.
for name, screen in (("vorovuv", "VorovUvGame"), ("block", "BlockGame")):
    dump = json.load(open(f"{d}/{name}.json"))
    assert dump["screen"] == screen, (name, dump["screen"])
    assert dump["clock"] >= 3, f"{name}: the game clock stood at {dump['clock']:.2f} s after 4 s alone"
vorovuv = json.load(open(f"{d}/vorovuv.json"))
def pieces(objects):
    for o in objects:
        if "VorovUvTetromino" in o.get("components", {}):
            yield o["components"]["VorovUvTetromino"]
        yield from pieces(o.get("children", []))
falls = [p["fall"] for p in pieces(vorovuv["objects"])]
assert falls, "no rising piece"
fall = max(falls)
assert fall >= 2, f"the piece last rose at {fall:.2f} s of clock: it stood still while alone"
print("clocks:", {n: round(json.load(open(f"{d}/{n}.json"))["clock"], 2) for n in ("vorovuv", "block")},
      "last rise at", round(fall, 2))
PY
echo "idle_window: ok"
