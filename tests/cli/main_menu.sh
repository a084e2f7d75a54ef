#!/usr/bin/env bash
# First launch headless: "MainMenu" opens with the terms panel, sound off and
# Classic, and marks the clean-up done; agreeing counts, dates and starts the
# advertising SDK.
source "$(dirname "$0")/common.bash" "$@"

"$bin" --headless --profile "$dir/p" --frames 2 --dump "$dir/first.json"

cat > "$dir/agree.txt" <<TXT
tap b_agree_gr
frames 1
dump $dir/agreed.json
text 25
tap b_age_ok_gr
dump $dir/age_ok.json
seconds 0.6
dump $dir/age_closed.json
TXT
"$bin" --headless --profile "$dir/p2" --script "$dir/agree.txt"

python3 - "$dir/first.json" "$dir/agreed.json" "$dir/age_ok.json" "$dir/age_closed.json" <<'PY'
import json, sys

from dump_tree import find

first = json.load(open(sys.argv[1]))
assert first["screen"] == "MainMenu", first["screen"]
assert find(first["objects"], "terms_menu")["active"], "terms panel hidden"
flags = first["flags"]
assert flags["GameMode"]["Global_Classic_Bool"] is True, flags
assert not flags["GameMode"]["Global_Hard_Bool"] and not flags["GameMode"]["Global_Easy_Bool"], flags
assert flags["sound"]["isSound"] is False, flags
assert flags["StartGameController"]["LoadGame_bool"] is False, flags
assert first["settings"].get("CheckOldSavedFiles_01") == 1, first["settings"]
assert first["settings"].get("AgreeCount_01", 0) == 0, first["settings"]
ctl = find(first["objects"], "StartGameController")["components"]["StartGameController"]
assert ctl["adSdkInitialized"] is False, ctl

agreed = json.load(open(sys.argv[2]))
s = agreed["settings"]
assert s.get("AgreeCount_01") == 1, s
assert s.get("AgreeDate_01"), s
assert not find(agreed["objects"], "terms_menu")["active"], "terms panel still up"
ctl = find(agreed["objects"], "StartGameController")["components"]["StartGameController"]
assert ctl["adSdkInitialized"] is True, ctl
assert find(agreed["objects"], "age_menu")["active"], "age menu not asked"

# OK with a valid age stores it at once and closes the menu half a second later.
ok = json.load(open(sys.argv[3]))
assert ok["settings"].get("PlayerAge") == 25, ok["settings"]
assert "AGE = 25" in ok["log"], ok["log"]
assert find(ok["objects"], "age_menu")["active"], "age menu closed before its half second"
closed = json.load(open(sys.argv[4]))
assert not find(closed["objects"], "age_menu")["active"], "age menu still up after OK"
PY
echo "main_menu: ok"
