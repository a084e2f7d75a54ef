#!/usr/bin/env bash
# From the start screen: play Breaker's first level to its end by script, go
# home, resume from the prompt at level 2 with the score and lives of the save,
# then lose every ball to the game over and the "GameOver" screen. With the
# house ads: the rewarded countdown watched to its end continues the game with
# three lives, closed early it ends the game.
#
# Runs are deterministic, so the level is played the way a player learns it: a
# run dumps the next few seconds, the paddle is then scripted under the ball
# for them, and the next run replays everything and looks further ahead.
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
AHEAD = 60          # looks per run

def run(name, lines, ads="off"):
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
    script = os.path.join(WORK, name + ".txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([BIN, "--headless", "--ads", ads, "--profile", profile, "--script", script],
                   check=True)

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

def finger(xs):
    # A move takes a frame of its own: STEP frames per look, as the dumps.
    return [l for x in xs for l in ("frames %d" % (STEP - 1), "move %d %d" % (x, STRIP_Y))]

START = ["frames 30", "tap b_play_breaker_gr", "seconds 4.6", "key tap Space", "frames 10",
         "press 270 %d" % STRIP_Y]

# ---- level 1 by script ----
moves = []          # the finger's x in pixels, one per STEP frames after the press
finished_at = None
for attempt in range(150):
    lines = START + finger(moves)
    for i in range(AHEAD):
        lines += ["frames %d" % STEP, "dump %s/look%d.json" % (WORK, i)]
    run("level", lines)
    looks = [load("%s/look%d.json" % (WORK, i)) for i in range(AHEAD)]
    # Follow the lowest ball until just after it next meets the paddle; beyond
    # that the bounce makes a new path, which the next run will show.
    # Follow until just after the lowest ball next meets the paddle; beyond that
    # the bounce makes a new path, which the next run will show. A meeting near
    # the end of the window is left for the next run to see whole.
    seen = taken = AHEAD - 8
    for i, d in enumerate(looks[:AHEAD - 8]):
        b = lowest_ball(d)
        if b and b["position"][1] < -1.0 and b["components"]["Breaker_Ball"]["velocity"][1] < 0:
            seen, taken = i, i + 6
            break
    # Up to the meeting the run played what the finger was told; after it, only
    # the next run shows whether the paddle was there.
    g = [game(d) for d in looks[:seen]]
    assert all(x["Breaker_LivesCount"] == 3 for x in g), "a ball got past the paddle"
    done = [i for i, x in enumerate(g) if x["CurrentLevel"] == 2]
    if done:
        finished_at = len(moves) + done[0]
        break
    for i in range(taken):
        b = lowest_ball(looks[i])
        # A little off centre, changing side each time, so the ball goes up at a slant.
        side = 0.4 if (attempt % 2) else -0.4
        moves.append(px(landing_x(b) + side) if b else moves[-1] if moves else 270)
assert finished_at is not None, "level 1 not finished"
print("breaker: level 1 learnt in %d runs" % (attempt + 1))
# The finger stays where it was until the last brick has broken.
level_end = START + finger(moves) + ["frames %d" % (STEP * (finished_at - len(moves) + 2))]
level_end += ["release", "dump %s/ended.json" % WORK, "seconds 2.5", "dump %s/level2.json" % WORK]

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
run("level", level_end + rest)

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
