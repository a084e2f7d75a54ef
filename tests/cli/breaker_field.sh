#!/usr/bin/env bash
# From the start screen: open Breaker, aim by dragging above the waiting ball
# and release to launch; the ball leaves along the aim at the launch speed and
# breaks bricks; the arrow keys move the paddle once the ball is in play.
source "$(dirname "$0")/common.bash" "$@"

agreed_profile "$dir/p"
# 540 x 960: the waiting ball sits near pixel (270, 792); aiming up and to the
# right of it, then releasing, launches.
cat > "$dir/s.txt" <<S
frames 30
tap b_play_breaker_gr
seconds 5
dump $dir/aiming.json
press 270 700
frames 2
move 420 500
frames 30
release
frames 2
dump $dir/launched.json
seconds 1
key down Left
frames 20
key up Left
dump $dir/moved.json
seconds 5
dump $dir/played.json
S
"$bin" --headless --ads off --profile "$dir/p" --script "$dir/s.txt"

python3 - "$dir" <<'PY'
import json, math, os, sys
from dump_tree import find
d = sys.argv[1]
def load(name):
    dump = json.load(open(os.path.join(d, name)))
    assert dump["screen"] == "BreakerGame", dump["screen"]
    return dump, find(dump["objects"], "Breaker_GameController")["components"]["Breaker_GameController"]
dump, g = load("aiming.json")
assert find(dump["objects"], "ArrowGr")["active"], "the arrow shows over the waiting ball"
assert not g["IsBallInGame_Bool"] and g["Breaker_BricksCount"] > 0, g
dump, g = load("launched.json")
assert g["IsBallInGame_Bool"], g
ball = find(dump["objects"], "Breaker_Ball_Pref(Clone)")["components"]["Breaker_Ball"]
vx, vy = ball["velocity"]
assert abs(math.hypot(vx, vy) - 8) < 1e-3, ball
assert vx > 0 and vy > 0, ball  # up and to the right, as aimed
dump, g = load("moved.json")
paddle = find(dump["objects"], "PaddleGr")
assert 4.5 - 20 / 60 * 12 - 0.01 < paddle["position"][0] < 4.5 - 0.5, paddle["position"]
dump, g = load("played.json")
assert g["Breaker_Score"] > 0 and g["Breaker_BricksDestroyedCount"] > 0, g
print("breaker field: aimed, launched, scored, moved the paddle")
PY
