#!/usr/bin/env bash
# F11 in a desktop window on an X server with no window manager: the request
# is never carried out, so it is given up and the game stays laid out for the
# window's real size (540 x 960 here), not for the full screen SDL took it for.
source "$(dirname "$0")/common.bash" "$@"
own_x_server
agreed_profile "$dir/p"

"$bin" --ads off --seed 1 --profile "$dir/p" --window 540x960 --dump "$dir/d.json" \
  --screenshot "$dir/s.png" 2>"$dir/err" &
game=$!
wid=$(game_window "$dir/err")
sleep 1  # the start screen is up
xdotool key --window "$wid" F11
for _ in $(seq 100); do
  grep -q "Fullscreen was not granted" "$dir/err" && break
  sleep 0.1
done
grep -q "Fullscreen was not granted" "$dir/err" || { cat "$dir/err"; exit 1; }
sleep 1  # a few frames at whatever size the game now believes in
kill -TERM "$game"
wait "$game" || true
game=""

python3 - "$dir" <<'PY'
import json, struct, sys
from dump_tree import find
d = sys.argv[1]
png = open(f"{d}/s.png", "rb").read(24)
size = struct.unpack(">II", png[16:24])
assert size == (540, 960), f"drawn at {size}, the window is 540x960"
dump = json.load(open(f"{d}/d.json"))
layout = find(dump["objects"], "ResolutionController")["components"]["ResolutionControllerInStart"]
assert abs(layout["aspectRatio"] - 540 / 960) < 1e-3, f"laid out for aspect {layout['aspectRatio']}"
print("after F11:", size, "aspect", layout["aspectRatio"], "band", layout.get("band"))
PY
