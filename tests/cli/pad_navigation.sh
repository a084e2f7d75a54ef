#!/usr/bin/env bash
# A whole session without a pointer: the pad agrees to the terms, sets the age
# on the number field, picks Hard in the difficulty menu, plays VorovUv (moves
# and turns the piece), pauses with Start, closes the menu with B, leaves home
# through the menu, and after a game over replays from the game-over screen
# with Tab and Return. Screenshots of each screen with its highlight go to
# $MORVANE_SHOTS when it is set.
set -euo pipefail
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
bin="$1"
dir=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
shots="${MORVANE_SHOTS:-$dir}"
mkdir -p "$shots"

# Each step's dump is named after the step.
cat > "$dir/s.txt" <<S
frames 30
pad tap dpdown
pad tap dpdown
pad tap dpdown
pad tap dpdown
dump $dir/terms.json
screenshot $shots/pad-terms.png
pad tap a
frames 5
pad tap dpup
pad tap dpup
pad tap dpup
pad tap dpup
pad tap dpup
pad tap dpup
pad tap dpup
screenshot $shots/pad-age.png
pad tap a
seconds 1
pad tap dpdown
pad tap dpdown
pad tap dpdown
dump $dir/start.json
screenshot $shots/pad-start.png
pad tap a
frames 3
pad tap dpdown
screenshot $shots/pad-mode.png
pad tap a
pad tap dpdown
pad tap dpdown
pad tap a
seconds 1
dump $dir/closed.json
pad tap a
frames 5
dump $dir/game.json
pad down dpleft
frames 20
pad up dpleft
pad tap a
frames 2
dump $dir/moved.json
seconds 7
pad tap start
frames 2
dump $dir/menu.json
pad tap dpdown
screenshot $shots/pad-options.png
pad tap b
frames 2
dump $dir/closed_menu.json
pad tap start
frames 2
dump $dir/reopened.json
pad tap a
frames 5
dump $dir/home.json
pad axis lefty 1
pad axis lefty 0
dump $dir/stick.json
pad axis lefty -0.8
pad axis lefty 0
pad tap a
frames 5
pad down dpup
seconds 60
pad up dpup
dump $dir/over.json
key tap Tab
key tap Tab
screenshot $shots/pad-game-over.png
dump $dir/over_focus.json
key tap Tab
key tap Tab
key tap Tab
key tap Tab
key tap Return
frames 3
dump $dir/replay.json
S
"$bin" --headless --ads off --profile "$dir/p" --script "$dir/s.txt"

python3 - "$dir" <<'PY'
import json, sys
from dump_tree import find
d = sys.argv[1]
def load(n): return json.load(open("%s/%s.json" % (d, n)))
def focus(n): return load(n)["focus"]["object"]
def pieces(dump):
  out = []
  def walk(objs):
    for o in objs:
      if o["active"] and "VorovUvTetromino" in o.get("components", {}):
        out.append(o)
      walk(o.get("children", []))
  walk(dump["objects"])
  return [p for p in out if p["components"]["VorovUvTetromino"].get("enabled", True)]

assert focus("terms") == "b_agree_gr", focus("terms")
start = load("start")
assert start["settings"]["AgreeCount_01"] == 1
assert start["settings"]["PlayerAge"] == 7, start["settings"]  # seven steps up from empty
assert focus("start") == "b_mode_menu_gr", focus("start")
closed = load("closed")
assert closed["flags"]["GameMode"]["Global_Hard_Bool"], closed["flags"]["GameMode"]
# The difficulty menu closed under the focus: it went to the first play button.
assert focus("closed") == "b_play_vorovUv_match3_gr", focus("closed")

game, moved = load("game"), load("moved")
assert game["screen"] == "VorovUvGame"
assert not game["focus"]["visible"]  # the running game has the D-pad
before, after = pieces(game)[0], pieces(moved)[0]
assert after["position"][0] < before["position"][0], (before["position"], after["position"])
assert after["rotation"] != before["rotation"], "A turns the piece"

menu = load("menu")
vu = find(menu["objects"], "VorovUvInGame") or {}
assert menu["timeScale"] == 0, "Start pauses"
assert menu["focus"]["visible"] and menu["focus"]["object"] == "b_opt_menu_close_gr", menu["focus"]
assert load("closed_menu")["timeScale"] == 1, "B closes the menu"
# The menu keeps its focus between openings.
assert focus("reopened") == "b_opt_menu_home_gr", focus("reopened")
assert load("home")["screen"] == "MainMenu", "home from the menu"
assert focus("stick") == "b_play_block_gr", "the stick moves the focus like the D-pad"

over = load("over")
assert over["screen"] == "GameOver", over["screen"]
assert focus("over_focus") == "b_go_main_menu_gr", focus("over_focus")
# The pad was in use, so the highlight is up as the screen opens, on retry
# (WATCH stands before it in reading order, in the score panel's corner).
assert focus("over") == "b_go_retry_gr", focus("over")
# Tab runs in reading order (TOP 10 under the four, then round through WATCH)
# back to retry; Return plays again, a new game and not the replay.
replay = load("replay")
assert replay["screen"] == "VorovUvGame", replay["screen"]
assert replay["settings"].get("RetryPushCount") == 1, replay["settings"]
PY
