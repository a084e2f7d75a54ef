#!/usr/bin/env bash
# From the start screen: play a Block move by dragging a piece, leave through
# the options menu's home button, accept the resume prompt and find the same
# score and board again; then a retry from the menu starts afresh.
source "$(dirname "$0")/common.bash" "$@"

agreed_profile "$dir/p"
# 540 x 960: the middle slot sits at pixel (270, 797); a piece held there is
# shown 3.5 cells (168 px) above the finger.
cat > "$dir/s.txt" <<S
frames 30
tap b_play_block_gr
seconds 1
press 270 797
frames 2
move 246 603
frames 2
release
seconds 1
dump $dir/played.json
seconds 6
tap b_options_menu_gr
frames 2
tap b_opt_menu_home_gr
frames 30
dump $dir/home.json
tap b_play_block_gr
frames 10
tap b_load_menu_yes_gr
seconds 1
dump $dir/resumed.json
tap b_options_menu_gr
frames 2
tap b_opt_menu_retry_gr
seconds 1
dump $dir/retried.json
S
"$bin" --headless --ads off --profile "$dir/p" --script "$dir/s.txt"

python3 - "$dir" <<'PY'
import json, os, sys
from dump_tree import find
d = sys.argv[1]
def game(name):
    dump = json.load(open(os.path.join(d, name)))
    o = find(dump["objects"], "BlockInGame")
    return dump, (o["components"]["BlockInGame"] if o else None)
dump, g = game("played.json")
assert dump["screen"] == "BlockGame", dump["screen"]
assert g["score"] == 15 and g["boardCells"] > 0 and g["offeredPieces"] == 3, g
home, _ = game("home.json")
assert home["screen"] == "MainMenu", home["screen"]
assert home["settings"].get("File_Save_DateTime_block_classic"), "the save date is stored"
dump, r = game("resumed.json")
assert dump["screen"] == "BlockGame", dump["screen"]
assert r["score"] == 15 and r["boardCells"] == g["boardCells"] and r["offeredPieces"] == 3, r
dump, f = game("retried.json")
assert f["score"] == 0 and f["boardCells"] == 0 and f["offeredPieces"] == 3, f
print("block game: played, saved, resumed and retried")
PY
