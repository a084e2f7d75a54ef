#!/usr/bin/env bash
# A desktop window left alone: the loop sleeps while frames draw nothing, yet
# a game goes on by itself. VorovUv's piece keeps rising with no key pressed,
# and a Block game's clock (the home button's block counts on it) follows the
# seconds that passed, not only the frames that drew something.
source "$(dirname "$0")/common.bash" "$@"
own_x_server

# Opens the game by script, leaves the window alone, then ends it. The script's
# own frames run inside the wait (slowly on a loaded machine), so the window
# gets 6 s in all: at least 4 of them alone.
idle() {
  local name=$1 button=$2
  agreed_profile "$dir/$name"
  printf 'frames 30\ntap %s\nframes 10\n' "$button" > "$dir/$name.txt"
  "$bin" --ads off --seed 1 --profile "$dir/$name" --window 540x960 --script "$dir/$name.txt" \
    --dump "$dir/$name.json" 2>"$dir/$name.err" &
  game=$!
  game_window "$dir/$name.err" >/dev/null
  sleep 6
  kill -TERM "$game"
  wait "$game" || true
  game=""
}
idle vorovuv b_play_vorovUv_match3_gr
idle block b_play_block_gr

python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
# The script's 40 frames are 2/3 s of clock; the seconds alone add at least 3.
for name, screen in (("vorovuv", "VorovUvGame"), ("block", "BlockGame")):
    dump = json.load(open(f"{d}/{name}.json"))
    assert dump["screen"] == screen, (name, dump["screen"])
    assert dump["clock"] >= 3, f"{name}: the game clock stood at {dump['clock']:.2f} s after 6 s"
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
