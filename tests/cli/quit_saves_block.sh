#!/usr/bin/env bash
# Closing the desktop game (SIGTERM, as the window's close button) mid-way
# through a Block game leaves a save that the start screen offers to resume:
# Block writes its save only when the app is put away, and quitting is that too.
set -euo pipefail
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
bin="$1"
dir=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
mkdir -m 700 "$dir/run"
export XDG_RUNTIME_DIR="$dir/run" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

mkdir -p "$dir/p"
echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' > "$dir/p/settings.json"
# One piece placed, then the window stays open (the script has run).
cat > "$dir/play.txt" <<S
frames 5
tap b_play_block_gr
seconds 2
press 270 816
frames 2
move 246 622
frames 2
release
seconds 1
dump $dir/played.json
S
"$bin" --ads off --window 540x960 --profile "$dir/p" --script "$dir/play.txt" >"$dir/game.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
  [ -s "$dir/played.json" ] && break
  sleep 0.1
done
[ -s "$dir/played.json" ] || { cat "$dir/game.log"; exit 1; }
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" = 0 ] || { cat "$dir/game.log"; exit 1; }
ls "$dir/p/data/saveFile_block_classic" >/dev/null

cat > "$dir/resume.txt" <<S
frames 5
tap b_play_block_gr
frames 10
tap b_load_menu_yes_gr
seconds 1
dump $dir/resumed.json
S
"$bin" --headless --ads off --profile "$dir/p" --script "$dir/resume.txt"

python3 - "$dir/played.json" "$dir/resumed.json" <<'PY'
import json, sys
from dump_tree import find
played, resumed = (json.load(open(p)) for p in sys.argv[1:3])
def score(d):
    return find(d["objects"], "BlockInGame")["components"]["BlockInGame"]["score"]
assert played["screen"] == resumed["screen"] == "BlockGame"
assert score(played) > 0, score(played)
assert score(resumed) == score(played), (score(resumed), score(played))
PY
echo "quit keeps the Block game"
