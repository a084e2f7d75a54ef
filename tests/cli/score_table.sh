#!/usr/bin/env bash
# A finished game enters the best-games table beside the settings: the
# game-over screen's TOP 10 turns gold with the place, and Tab and Return open
# the table with the game marked. On the start screen the table is reached by
# a tap and by the pad; the back key closes it and nothing under it. The
# best-score key is the game-over screen's alone. Screenshots go to
# $MORVANE_SHOTS when it is set.
source "$(dirname "$0")/common.bash" "$@"
shots="${MORVANE_SHOTS:-$dir}"
mkdir -p "$shots"
agreed_profile "$dir/p"

cat > "$dir/s.txt" <<S
frames 5
tap b_play_vorovUv_match3_gr
frames 5
# Holding up stacks the pieces fast; the game ends, and about ten seconds
# later the game-over screen opens.
key down Up
seconds 60
key up Up
frames 2
dump $dir/over.json
screenshot $shots/top10-game-over.png
key tap Tab
key tap Tab
key tap Tab
key tap Tab
key tap Tab
dump $dir/over_focus.json
key tap Return
frames 1
dump $dir/over_board.json
screenshot $shots/top10-after-game.png
key tap Escape
frames 1
dump $dir/over_closed.json
tap b_go_main_menu_gr
frames 2
tap b_scores_gr
frames 1
dump $dir/start_board.json
tap b_scores_next_gr
tap b_scores_hard_gr
frames 1
dump $dir/start_next.json
tap b_scores_close_gr
frames 1
dump $dir/start_closed.json
pad tap dpdown
pad tap dpdown
pad tap dpdown
pad tap dpdown
pad tap dpright
dump $dir/pad_focus.json
pad tap a
frames 1
dump $dir/pad_open.json
pad tap b
frames 1
dump $dir/pad_closed.json
S
"$bin" --headless --ads off --profile "$dir/p" --script "$dir/s.txt"

python3 - "$dir" <<'PY'
import json, sys
from dump_tree import find
d = sys.argv[1]
def load(n): return json.load(open("%s/%s.json" % (d, n)))
def board(n):
    b = find(load(n)["objects"], "score_board")
    return b["active"], b["components"]["ScoreBoard"]
def focus(n): return load(n)["focus"]["object"]

over = load("over")
assert over["screen"] == "GameOver", over["screen"]
score = over["settings"]["ScoreTmp"]
assert score > 0 and over["settings"]["VorovUvMatch3HiScore"] == score, over["settings"]
notice = find(over["objects"], "b_scores_gr")["components"]["TopTenNotice"]
assert notice["place"] == 1, notice
table = json.load(open("%s/p/scores.json" % d))
entry = table["tables"]["vorovUv_match3_classic"][0]
assert entry["score"] == score and "level" not in entry, table

assert focus("over_focus") == "b_scores_gr", focus("over_focus")
shown, b = board("over_board")
assert shown and b["table"] == "vorovUv_match3_classic" and b["markedPlace"] == 1, b
closed = load("over_closed")
assert not board("over_closed")[0] and closed["screen"] == "GameOver"

shown, b = board("start_board")
assert load("start_board")["screen"] == "MainMenu"
# No game is named on the start screen: the table entered last.
assert shown and b["table"] == "vorovUv_match3_classic" and b["entries"] == 1, b
assert b["markedPlace"] == 0, b
shown, b = board("start_next")
assert shown and b["table"] == "block_hard" and b["entries"] == 0, b
assert not board("start_closed")[0]

assert focus("pad_focus") == "b_scores_gr", focus("pad_focus")
assert board("pad_open")[0]
pc = load("pad_closed")
assert not board("pad_closed")[0] and pc["screen"] == "MainMenu"
assert not find(pc["objects"], "mode_menu")["active"]
PY
