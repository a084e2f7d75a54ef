#!/usr/bin/env bash
# From the start screen: play VorovUv by script until the well is full. The dump
# shows the game; at game over "ScoreTmp" holds the score, the save file is gone,
# and "GameOver" opens about 10.25 s later (no advertising, so no interstitial).
# Runs are deterministic: a coarse run finds the second the game ends, a second
# run of the same game dumps every few frames around the end and the hand-over.
source "$(dirname "$0")/common.bash" "$@"

prefix() {
  echo "frames 30"
  echo "tap b_play_vorovUv_match3_gr"
  echo "frames 20"
  echo "dump $dir/start.json"
  echo "key down Up"
}

agreed_profile "$dir/p1"
{
  prefix
  for i in $(seq 1 150); do echo "frames 60"; echo "dump $dir/c$i.json"; done
} > "$dir/coarse.txt"
"$bin" --headless --ads off --profile "$dir/p1" --script "$dir/coarse.txt"

ended=$(python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
for i in range(1, 151):
    dump = json.load(open(os.path.join(d, f"c{i}.json")))
    if dump["screen"] != "VorovUvGame":
        break
    for o in [o for o in dump["objects"] if o["name"] == "VorovUvInGame"]:
        if not o["components"]["VorovUvInGame"]["VorovUvInGame_bool"]:
            print(i)
            sys.exit(0)
sys.exit("the well never filled")
PY
)

agreed_profile "$dir/p2"
{
  prefix
  echo "frames $(( (ended - 1) * 60 ))"
  for i in $(seq 1 20); do echo "frames 3"; echo "dump $dir/e$i.json"; done
  echo "frames 540"
  for i in $(seq 1 40); do echo "frames 3"; echo "dump $dir/g$i.json"; done
} > "$dir/fine.txt"
"$bin" --headless --ads off --profile "$dir/p2" --script "$dir/fine.txt"

python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]

from dump_tree import find

def controller(dump):
    o = find(dump["objects"], "VorovUvInGame")
    return o["components"]["VorovUvInGame"] if o else None

start = json.load(open(os.path.join(d, "start.json")))
assert start["screen"] == "VorovUvGame", start["screen"]
for name in ["button_up_gr", "button_left_gr", "button_right_gr", "button_rotate_gr",
             "b_options_menu_gr", "scoreHud", "hiScoreHud", "levelHud", "speedHud", "LevelMode_Text"]:
    assert find(start["objects"], name), name
assert controller(start)["VorovUvInGame_bool"] is True

end = None
for i in range(1, 21):
    dump = json.load(open(os.path.join(d, f"e{i}.json")))
    if not controller(dump)["VorovUvInGame_bool"]:
        end = dump
        break
assert end is not None, "no end in the fine run"
c = controller(end)
assert end["settings"]["ScoreTmp"] == c["score"], (end["settings"]["ScoreTmp"], c["score"])
assert not os.path.exists(c["savePath"]), c["savePath"]
assert end["settings"].get("File_Save_DateTime_vorovUv_match3_classic"), "save date kept"
assert find(end["objects"], "zaglushka_For_All_UI")["active"]

opened = None
for i in range(1, 41):
    dump = json.load(open(os.path.join(d, f"g{i}.json")))
    if dump["screen"] == "GameOver":
        opened = dump
        break
assert opened is not None, "GameOver did not open"
gap = (opened["frame"] - end["frame"]) / 60.0
assert 10.0 <= gap <= 10.45, gap
print("VorovUv headless game: score", c["score"], "- GameOver", round(gap, 2), "s after the end")
PY
