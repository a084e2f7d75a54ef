#!/usr/bin/env bash
# From the start screen: play Breaker's first level to its end by script, go
# home, resume from the prompt at level 2 with the score and lives of the save,
# then lose every ball to the game over and the "GameOver" screen. With the
# house ads: the rewarded countdown watched to its end continues the game with
# three lives, closed early it ends the game.
#
# Level 1 is played the way a player plays it: one run reads the script from
# a pipe, and the test looks at the ball every few frames and moves the finger
# under where it will meet the paddle.
set -euo pipefail
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
python3 - "$1" <<'PY'
import json, os, subprocess, sys, tempfile
from dump_tree import find

BIN = sys.argv[1]
WORK = tempfile.mkdtemp()
# 540 x 960: the camera centre (4.5, 3.3) at pixel (270, 480), 48 pixels per world unit.
def px(x): return round(270 + (x - 4.5) * 48)
STRIP_Y = 840       # pixel row of the paddle's touch strip
PADDLE_TOP = -3.26  # world y of a ball's centre where it meets the paddle
WALLS = (-0.5 + 0.17, 9.5 - 0.17)  # the ball centre's range between the side walls
STEP = 6            # frames between looks at the ball (and between finger moves)

def prepare(name):
    profile = os.path.join(WORK, name)
    if not os.path.exists(profile):
        os.makedirs(profile)
    # A player who agreed and gave an age earlier: no panel covers the play buttons.
    with open(os.path.join(profile, "settings.json"), "w") as f:
        json.dump({"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}, f)
    data = os.path.join(profile, "data")
    if os.path.exists(data):
        for n in os.listdir(data):
            os.remove(os.path.join(data, n))
    return profile

def run(name, lines, ads="off"):
    profile = prepare(name)
    script = os.path.join(WORK, name + ".txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([BIN, "--headless", "--ads", ads, "--profile", profile, "--script", script],
                   check=True)

class Live:
    """A run driven as it goes: each command is sent, then its "ok" awaited."""
    def __init__(self, name, ads="off"):
        self.p = subprocess.Popen([BIN, "--headless", "--ads", ads, "--profile", prepare(name),
                                   "--script", "-"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        self.n = 0
    def send(self, *lines):
        for line in lines:
            self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        for _ in lines:
            self.n += 1
            answer = self.p.stdout.readline().strip()
            assert answer == "ok %d" % self.n, (self.n, answer, lines)
    def look(self):
        self.send("dump %s/look.json" % WORK)
        return load(WORK + "/look.json")
    def close(self):
        self.p.stdin.close()
        assert self.p.wait() == 0, "the driven run failed"

def load(path):
    return json.load(open(path))

def game(dump):
    o = find(dump["objects"], "Breaker_GameController")
    return o["components"]["Breaker_GameController"] if o else None

def landing_x(ball):
    """Where a falling ball meets the paddle's height, bouncing off the side walls."""
    (x, y, _), (vx, vy) = ball["position"], ball["components"]["Breaker_Ball"]["velocity"]
    if vy >= 0:
        return x
    x += vx * (y - PADDLE_TOP) / -vy
    lo, hi = WALLS
    u = (x - lo) % (2 * (hi - lo))
    return lo + (u if u <= hi - lo else 2 * (hi - lo) - u)

def lowest_ball(dump):
    balls = find(dump["objects"], "BallsGr")
    best = None
    for b in (balls or {}).get("children", []):
        if b["active"] and (best is None or b["position"][1] < best["position"][1]):
            best = b
    return best

START = ["frames 30", "tap b_play_breaker_gr", "seconds 4.6", "key tap Space", "frames 10",
         "press 270 %d" % STRIP_Y]

# ---- level 1, played as it goes ----
live = Live("level")
live.send(*START)
side, falling, looks = -0.4, False, 0
while True:
    d = live.look()
    g = game(d)
    assert g["Breaker_LivesCount"] == 3, "a ball got past the paddle"
    if g["CurrentLevel"] == 2:
        break
    looks += 1
    assert looks < 20000, "level 1 not finished"
    b = lowest_ball(d)
    if b:
        down = b["components"]["Breaker_Ball"]["velocity"][1] < 0
        if falling and not down:
            side = -side  # off centre, changing side each time, so the ball goes up at a slant
        falling = down
        # A move takes a frame of its own: STEP frames per look.
        live.send("frames %d" % (STEP - 1), "move %d %d" % (px(landing_x(b) + side), STRIP_Y))
    else:
        live.send("frames %d" % STEP)
print("breaker: level 1 played in %d looks" % looks)
# The finger stays where it was until the last brick has broken.
live.send("frames %d" % (STEP * 2), "release", "dump %s/ended.json" % WORK, "seconds 2.5",
          "dump %s/level2.json" % WORK)

# ---- home, resume, and the game over ----
lose_all = []
for _ in range(3):
    # Launch, then keep the paddle at the far left until the ball has fallen.
    lose_all += ["seconds 4.6", "key tap Space", "frames 10", "press 270 %d" % STRIP_Y,
                 "move 30 %d" % STRIP_Y, "seconds 9", "release"]
rest = ["seconds 5", "tap b_options_menu_gr", "frames 2", "tap b_opt_menu_home_gr", "frames 30",
        "dump %s/home.json" % WORK, "tap b_play_breaker_gr", "frames 10",
        "dump %s/prompt.json" % WORK, "tap b_load_menu_yes_gr", "frames 2",
        "dump %s/resumed.json" % WORK] + lose_all + ["dump %s/lost.json" % WORK, "seconds 12",
                                                     "dump %s/over.json" % WORK]
live.send(*rest)
live.close()

ended, level2 = load(WORK + "/ended.json"), load(WORK + "/level2.json")
g = game(level2)
assert g["CurrentLevel"] == 2 and g["Breaker_LivesCount"] == 3, g
assert g["Breaker_BricksCount"] > 0 and g["Breaker_BricksDestroyedCount"] == 0, g
score = g["Breaker_Score"]
assert score > 0, g
assert level2["settings"].get("File_Save_DateTime_breaker_classic"), "the save is dated"
home = load(WORK + "/home.json")
assert home["screen"] == "MainMenu", home["screen"]
prompt = load(WORK + "/prompt.json")
text = find(prompt["objects"], "load_game_text")
assert text and text["text"] == "CLASSIC BREAKER GAME?", text
resumed = load(WORK + "/resumed.json")
r = game(resumed)
assert resumed["screen"] == "BreakerGame", resumed["screen"]
assert (r["CurrentLevel"], r["Breaker_Score"], r["Breaker_LivesCount"]) == (2, score, 3), r
lost = load(WORK + "/lost.json")
l = game(lost)
assert l and l["Breaker_LivesCount"] == 0 and not l["BreakerInGame_Bool"], l
assert "GAME OVER" in lost["log"], lost["log"][-5:]
over = load(WORK + "/over.json")
assert over["screen"] == "GameOver", over["screen"]
assert over["settings"]["ScoreTmp"] == l["Breaker_Score"], over["settings"]
assert not os.path.exists(os.path.join(WORK, "level", "data", "saveFile_breaker_classic"))
print("breaker: level 1 played to its end, resumed at level 2 with %d points, game over" % score)

# ---- the rewarded continue (house ads) ----
to_menu = ["frames 30", "tap b_play_breaker_gr"] + lose_all + ["seconds 1", "dump %s/menu.json" % WORK]
run("watched", to_menu + ["tap b_play_video_gr", "frames 2", "dump %s/video.json" % WORK,
                          "seconds 5.5", "dump %s/continued.json" % WORK, "seconds 5",
                          "dump %s/served.json" % WORK], ads="house")
menu = load(WORK + "/menu.json")
m = game(menu)
assert m["NoLives_Menu_IsOpen_Bool"] and m["BreakerInGame_Bool"], m
assert find(menu["objects"], "Canvas_NoLives_Menu")["active"], "the no-lives menu shows"
assert find(load(WORK + "/video.json")["objects"], "house_ad_close_gr"), "the countdown shows"
c = game(load(WORK + "/continued.json"))
assert c["Breaker_LivesCount"] == 3 and c["BreakerInGame_Bool"] and not c["NoLives_Menu_IsOpen_Bool"], c
served = load(WORK + "/served.json")
s = game(served)
assert find(served["objects"], "Breaker_livesHud")["text"] == "2", "the serve shows two spare lives"
assert s["CurrentLevel"] == 1 and s["BreakerInGame_Bool"], s

run("closed", to_menu + ["tap b_play_video_gr", "frames 30", "tap house_ad_close_gr", "frames 5",
                         "dump %s/closed.json" % WORK, "seconds 11", "tap house_ad_close_gr",
                         "frames 5", "dump %s/closed_over.json" % WORK], ads="house")
k = game(load(WORK + "/closed.json"))
assert k["Breaker_LivesCount"] == 0 and not k["BreakerInGame_Bool"], k
assert load(WORK + "/closed_over.json")["screen"] == "GameOver"
print("breaker: the rewarded countdown watched to its end continues, closed early ends the game")
PY
