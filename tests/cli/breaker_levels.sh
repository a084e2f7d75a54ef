#!/usr/bin/env bash
# A level pack from the command line: a pack file written by script plays on
# the Breaker screen at Classic straight from the launch, its level won by a
# serve, with its own save slot and best score, the built-in game's keys and
# files untouched. The same pack as a share code, pasted into a fresh profile,
# plays the same, and so does PLAY in the level editor, whose game comes back
# to it. Damaged files and unwinnable levels are refused with the reason and a
# non-zero exit.
source "$(dirname "$0")/common.bash" "$@"

# One level: a single brick straight above the serve.
{
  echo "-- one brick --"
  for _ in $(seq 9); do echo 0; done
  echo "0,0,0,0,0,1"
  echo "-- level 1 --"
} > "$dir/my-pack.txt"
# Serve straight up, let the level end and the game-over screen come.
play() {  # profile name, first line
  printf '%s\nseconds 5\ndump %s\nkey tap Space\nseconds 14\ndump %s\n' "$2" \
    "$dir/$1-field.json" "$dir/$1-end.json" > "$dir/$1.txt"
}

# A built-in game in progress and a best, which the pack leaves as they are.
agreed_profile "$dir/p"
echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30, "BreakerHiScore": 777,
       "File_Save_DateTime_breaker_classic": "2020-01-01 00:00:00"}' > "$dir/p/settings.json"
mkdir -p "$dir/p/data"
printf '\003\0\0\0\011\0\0\0\002\0\0\0' > "$dir/p/data/saveFile_breaker_classic"
cp "$dir/p/data/saveFile_breaker_classic" "$dir/builtin-save"
play p "frames 1"
"$bin" --headless --ads off --profile "$dir/p" --levels "$dir/my-pack.txt" --script "$dir/p.txt"
cmp "$dir/p/data/saveFile_breaker_classic" "$dir/builtin-save"

# Shared as a code and pasted into a fresh profile, it plays there once the
# terms are agreed.
code=$("$bin" --share-levels "$dir/my-pack.txt")
[[ "$code" =~ ^MVL1[0-9A-Z]+$ ]] || { echo "not a share code: $code"; exit 1; }
pasted=$("$bin" --profile "$dir/q" --paste-levels "$(echo "$code" | tr A-Z a-z | sed 's/...../&-/g')")
[ "$pasted" = "$dir/q/levels/pack-1.txt" ] || { echo "pasted to $pasted"; exit 1; }
play q "tap b_agree_gr"
"$bin" --headless --ads off --profile "$dir/q" --levels "$pasted" --script "$dir/q.txt"

python3 - "$dir" <<'PY'
import json, os, sys
from dump_tree import find
d = sys.argv[1]
def load(n): return json.load(open(os.path.join(d, n)))
builtin = {"BreakerHiScore": 777, "File_Save_DateTime_breaker_classic": "2020-01-01 00:00:00"}
for profile, pack in (("p", "my_pack"), ("q", "pack_1")):
    field = load(profile + "-field.json")
    assert field["screen"] == "BreakerGame", (profile, field["screen"])
    g = find(field["objects"], "Breaker_GameController")["components"]["Breaker_GameController"]
    assert g["Breaker_BricksCount"] == 1 and g["CurrentLevel"] == 1, g
    assert load(profile + "-end.json")["screen"] == "GameOver", "the pack's only level was won"
    s = load(os.path.join(profile, "settings.json"))
    assert s.get("BreakerPackHiScore_" + pack, 0) > 0, s
    for key, value in builtin.items():
        assert s.get(key) == (value if profile == "p" else None), (profile, key, s)
    # The pack's save went with its game; no built-in save appeared.
    assert os.listdir(os.path.join(d, profile, "data")) == \
        (["saveFile_breaker_classic"] if profile == "p" else []), profile
PY

# The same pack in a profile's levels/ folder, played by PLAY in the editor:
# won under the pack's own best, watched again from the game-over screen, and
# the menu button comes back to the editor on that pack.
agreed_profile "$dir/e"
mkdir -p "$dir/e/levels"
cp "$dir/my-pack.txt" "$dir/e/levels/pack-1.txt"
printf '%s
' "frames 2" "tap b_my_levels_gr" "frames 3" "tap b_levels_play" "seconds 5" \
  "key tap Space" "seconds 15" "dump $dir/e-over.json" "tap b_go_watch_gr" "key tap 4" \
  "seconds 30" "dump $dir/e-watched.json" "tap b_go_main_menu_gr" "frames 3" \
  "dump $dir/e-back.json" > "$dir/e.txt"
"$bin" --headless --ads off --profile "$dir/e" --script "$dir/e.txt"
python3 - "$dir" <<'PY'
import json, os, sys
from dump_tree import find
d = sys.argv[1]
def load(n): return json.load(open(os.path.join(d, n)))
over, watched, back = load("e-over.json"), load("e-watched.json"), load("e-back.json")
assert over["screen"] == "GameOver", over["screen"]
assert over["settings"].get("BreakerPackHiScore_pack_1", 0) > 0, over["settings"]
assert "BreakerHiScore" not in over["settings"], over["settings"]
lines = [l for l in watched["log"] if "Replay watched" in l]
assert watched["screen"] == "GameOver" and len(lines) == 1 and " matches" in lines[0], lines
assert back["screen"] == "BreakerLevels", back["screen"]
editor = find(back["objects"], "LevelEditorController")["components"]["LevelEditorController"]
assert editor["pack"] == "pack-1" and editor["level"] == 1, editor
PY

# Refused with the reason and a non-zero exit: damaged files, unwinnable
# levels, damaged codes (which store nothing).
refused() {  # expected-part, command...
  local says="$1" out rc=0
  shift
  out=$("$@" 2>&1) || rc=$?
  [ "$rc" -ne 0 ] || { echo "accepted: $*"; exit 1; }
  [[ "$out" == *"$says"* ]] || { echo "$*: said $out"; exit 1; }
}
printf -- '--\n1,x\n--\n' > "$dir/damaged.txt"
printf -- '--\n50,50,50\n50,3,50\n50,50,50\n--\n' > "$dir/sealed.txt"
printf -- '--\n50\n--\n' > "$dir/steel.txt"
refused 'line 2: "x" is not a whole number' "$bin" --headless --profile "$dir/p" --levels "$dir/damaged.txt"
refused "sealed in by steel" "$bin" --headless --profile "$dir/p" --levels "$dir/sealed.txt"
refused "no brick to break" "$bin" --share-levels "$dir/steel.txt"
refused "cannot be opened" "$bin" --headless --profile "$dir/p" --levels "$dir/missing.txt"
refused "damaged" "$bin" --profile "$dir/r" --paste-levels "${code%?}"
[ ! -e "$dir/r/levels" ] || { echo "a damaged code stored something"; exit 1; }
