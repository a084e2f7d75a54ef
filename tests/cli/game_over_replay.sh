#!/usr/bin/env bash
# After a VorovUv game over the "GameOver" screen shows the final score and the
# best score, and its retry button replays VorovUv at the same difficulty.
source "$(dirname "$0")/common.bash" "$@"

# A player who agreed to the terms and gave an age, with a best score to beat.
mkdir -p "$dir/p"
cat > "$dir/p/settings.json" <<'JSON'
{"AgreeCount_01": 1, "PlayerAge": 30, "CheckOldSavedFiles_01": 1, "VorovUvMatch3HiScore": 40}
JSON

cat > "$dir/script.txt" <<'TXT'
frames 5
tap b_mode_menu_gr
tap b_mode_hard_gr
tap b_close_mode_menu_gr
tap b_play_vorovUv_match3_gr
frames 5
# Holding up stacks the pieces fast; the game ends, and about ten seconds
# later the game-over screen opens.
key down Up
seconds 60
key up Up
dump game_over.json
tap b_go_retry_gr
frames 2
dump replay.json
TXT
(cd "$dir" && "$bin" --headless --ads off --profile "$dir/p" --script "$dir/script.txt")

python3 - "$dir/game_over.json" "$dir/replay.json" <<'PY'
import json, sys
over, replay = (json.load(open(p)) for p in sys.argv[1:3])

from dump_tree import find

assert over["screen"] == "GameOver", over["screen"]
score = over["settings"]["ScoreTmp"]
best = over["settings"]["VorovUvMatch3HiScore"]
assert best == max(40, score), (best, score)
assert find(over["objects"], "score_GameOver_Text")["text"] == str(score)
assert find(over["objects"], "hiScore_GameOver_Text")["text"] == str(best)
assert find(over["objects"], "kubok_new_best")["active"] == (score > 40)
assert over["settings"].get("RetryPushCount", 0) == 0

assert replay["screen"] == "VorovUvGame", replay["screen"]
flags = replay["flags"]["GameMode"]
assert flags["Global_VorovUv_Game_Bool"] and flags["Global_Match3_Bool"], flags
assert flags["Global_Hard_Bool"] and not flags["Global_Classic_Bool"], flags
assert replay["settings"]["RetryPushCount"] == 1
PY
echo "game-over replay checks passed"
