#!/usr/bin/env bash
# HOW TO PLAY reached three ways on the start screen (a tap, Tab and Return, the
# pad's D-pad and A) and from a game's options menu by the pad; the back key
# (Escape, the pad's B) closes the page and leaves what lies under it.
# Screenshots of the pages go to $MORVANE_SHOTS when it is set.
source "$(dirname "$0")/common.bash" "$@"
shots="${MORVANE_SHOTS:-$dir}"
mkdir -p "$shots"
agreed_profile "$dir/p"

cat > "$dir/s.txt" <<S
frames 3
tap b_help_gr
frames 1
dump $dir/tap_open.json
screenshot $shots/help-page-1.png
tap b_help_next_gr
frames 1
dump $dir/tap_next.json
tap b_help_close_gr
frames 1
dump $dir/tap_closed.json
key tap Tab
key tap Tab
key tap Tab
key tap Tab
key tap Tab
key tap Tab
key tap Tab
key tap Tab
dump $dir/keys_focus.json
key tap Return
frames 1
dump $dir/keys_open.json
key tap Escape
frames 1
dump $dir/keys_closed.json
pad tap dpdown
pad tap dpdown
pad tap dpdown
pad tap dpleft
dump $dir/pad_focus.json
pad tap a
frames 1
pad tap dpdown
pad tap dpdown
pad tap a
frames 1
dump $dir/pad_turned.json
screenshot $shots/help-page-2-pad.png
pad tap b
frames 1
dump $dir/pad_closed.json
tap b_play_breaker_gr
seconds 1
pad tap start
frames 1
pad tap dpdown
pad tap dpdown
pad tap dpdown
pad tap dpdown
dump $dir/menu_focus.json
pad tap a
frames 1
dump $dir/menu_help.json
screenshot $shots/help-from-options.png
pad tap b
frames 1
dump $dir/menu_help_closed.json
pad tap b
frames 1
dump $dir/menu_closed.json
S
"$bin" --headless --ads off --profile "$dir/p" --script "$dir/s.txt"

python3 - "$dir" <<'PY'
import json, sys
from dump_tree import find
d = sys.argv[1]
def load(n): return json.load(open("%s/%s.json" % (d, n)))
def help_state(n):
    dump = load(n)
    h = find(dump["objects"], "how_to_play")
    return h["active"], h["components"]["HowToPlay"]["page"]
def focus(n): return load(n)["focus"]["object"]

assert help_state("tap_open") == (True, 0), help_state("tap_open")
assert help_state("tap_next") == (True, 1), help_state("tap_next")
assert not help_state("tap_closed")[0]

assert focus("keys_focus") == "b_help_gr", focus("keys_focus")
assert help_state("keys_open") == (True, 0), help_state("keys_open")
closed = load("keys_closed")
assert not help_state("keys_closed")[0]
assert closed["screen"] == "MainMenu" and not find(closed["objects"], "mode_menu")["active"]
assert closed["focus"]["object"] == "b_play_vorovUv_match3_gr", closed["focus"]

# The page took the highlight with it: it comes back on the first play button;
# three steps down reach MODE and Left the entry beside it, under it.
assert focus("pad_focus") == "b_help_gr", focus("pad_focus")
pad = load("pad_turned")
assert help_state("pad_turned") == (True, 1), (help_state("pad_turned"), pad["focus"])
assert pad["focus"]["object"] == "b_help_next_gr", pad["focus"]
assert not help_state("pad_closed")[0]

assert load("menu_focus")["screen"] == "BreakerGame"
assert focus("menu_focus") == "b_help_gr", focus("menu_focus")
assert help_state("menu_help") == (True, 2), help_state("menu_help")  # Breaker's own page
after = load("menu_help_closed")
assert not help_state("menu_help_closed")[0]
assert find(after["objects"], "Canvas_Options_Menu")["active"], "B closed the page only"
assert after["timeScale"] == 0
assert not find(load("menu_closed")["objects"], "Canvas_Options_Menu")["active"]
PY
