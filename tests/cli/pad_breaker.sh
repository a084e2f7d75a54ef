#!/usr/bin/env bash
# Breaker by pad: the D-pad turns the aim before the serve, A launches, then
# the D-pad moves the paddle to the field's edge; Start pauses with the focus
# on the menu, which the pad then drives.
source "$(dirname "$0")/common.bash" "$@"
agreed_profile "$dir/p"

cat > "$dir/s.txt" <<S
frames 10
pad tap dpdown
pad tap dpdown
pad tap dpdown
pad tap a
seconds 5
dump $dir/serve.json
pad down dpleft
frames 20
pad up dpleft
dump $dir/aimed.json
pad tap a
seconds 1
pad down dpright
frames 40
pad up dpright
dump $dir/moved.json
pad tap start
frames 3
pad tap dpdown
dump $dir/menu.json
S
"$bin" --headless --ads off --profile "$dir/p" --script "$dir/s.txt"

python3 - "$dir" <<'PY'
import json, sys
from dump_tree import find
d = sys.argv[1]
def load(n): return json.load(open("%s/%s.json" % (d, n)))
def comp(dump, obj, name): return find(dump["objects"], obj)["components"][name]
serve, aimed, moved, menu = load("serve"), load("aimed"), load("moved"), load("menu")
assert serve["screen"] == "BreakerGame", serve["screen"]
assert not comp(serve, "Breaker_GameController", "Breaker_GameController")["IsBallInGame_Bool"]
# Left turns the aim anticlockwise from straight up.
assert comp(aimed, "ArrowGr", "Breaker_Arrow")["ArrowAngle"] > 90
assert comp(moved, "Breaker_GameController", "Breaker_GameController")["IsBallInGame_Bool"], "A launches"
x = find(moved["objects"], "PaddleGr")["position"][0]
assert x > 8, x  # held right: at the right clamp
assert menu["timeScale"] == 0
assert menu["focus"]["visible"] and menu["focus"]["object"] == "b_opt_menu_home_gr", menu["focus"]
PY
