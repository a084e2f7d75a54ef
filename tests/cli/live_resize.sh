#!/usr/bin/env bash
# A window resized mid-screen lays the screen out as a screen opened at the new
# size: every object stands where a fresh run at that size puts it, on the start
# screen, in each game (mid-game, banner up) and on the game-over screen.
source "$(dirname "$0")/common.bash" "$@"

# A VorovUv game to resume at 4980 points: the piece in the well rises into the
# top row beside three cells of its colour, so the pass right after the landing
# raises the level, and its points and the level banner are in flight at the
# compare. The save-date key matches the file, as after a real save.
vorovuv_save() {
  python3 - "$1" <<'PY'
import json, os, struct, sys, time
d = sys.argv[1]
i = lambda v: struct.pack("<i", v)
def s(text):
    b, n, out = text.encode(), len(text.encode()), bytearray()
    while True:
        out.append((n & 0x7F) | (0x80 if n >> 7 else 0))
        n >>= 7
        if not n:
            return bytes(out) + b
cells = [(1, 1, 13), (1, 2, 13), (1, 3, 13), (2, 5, 13), (3, 6, 13), (2, 7, 13), (4, 0, 13)]
data = i(4980) + i(4980) + i(1) + i(1) + i(len(cells))
for c, x, y in cells:
    data += i(c) + struct.pack("<fff", x, y, 0)
data += s("BL_Tet_O") + i(2) + i(3) + i(4) + i(1) + s("BL_Tet_I_1") + i(1)
os.makedirs(os.path.join(d, "data"), exist_ok=True)
path = os.path.join(d, "data", "saveFile_vorovUv_match3_classic")
open(path, "wb").write(data)
settings = json.load(open(os.path.join(d, "settings.json")))
stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(os.stat(path).st_mtime))
settings["File_Save_DateTime_vorovUv_match3_classic"] = stamp
json.dump(settings, open(os.path.join(d, "settings.json"), "w"))
PY
}

# run NAME FROM TO PREFIX [ADS [SETUP]]: the prefix reaches the screen; then one
# run resizes from FROM to TO and the other runs at TO from the start, frame for
# frame. SETUP, when given, prepares each profile first.
run() {
  local name=$1 from=$2 to=$3 prefix=$4 ads=${5:-house} setup=${6:-}
  for kind in resized fresh; do
    mkdir -p "$dir/$name-$kind"
    echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' \
      > "$dir/$name-$kind/settings.json"
    if [ -n "$setup" ]; then "$setup" "$dir/$name-$kind"; fi
    local size=$to step="frames 1"
    if [ "$kind" = resized ]; then size=$from; step="window ${to/x/ }"; fi
    printf '%b\n%s\nframes 3\ndump %s\n' "$prefix" "$step" "$dir/$name-$kind.json" \
      > "$dir/$name-$kind.txt"
    "$bin" --headless --ads "$ads" --window "$size" --profile "$dir/$name-$kind" \
      --script "$dir/$name-$kind.txt"
  done
}

menu='frames 30'
run menu-tall 540x960 1080x2340 "$menu"
run menu-wide 1080x2340 1536x2048 "$menu"
vorovuv='frames 30\ntap b_play_vorovUv_match3_gr\nseconds 2'
run vorovuv-tall 540x960 1080x2340 "$vorovuv"
run vorovuv-wide 1080x2340 1536x2048 "$vorovuv"
run vorovuv-land 1536x2048 1280x720 "$vorovuv"
# Resumed, the piece landed and its group gone half a second ago: "+60" (up
# against the score panel at 540 x 960) and the banner of level 2 in flight.
cascade='frames 30\ntap b_play_vorovUv_match3_gr\nframes 10\ntap b_load_menu_yes_gr\nframes 5\nkey down Up\nframes 119'
run vorovuv-feedback 540x960 1080x2340 "$cascade" house vorovuv_save
run vorovuv-feedback-land 1080x2340 1280x720 "$cascade" house vorovuv_save
# Block after its banner came up, a piece held over the board.
block='frames 30\ntap b_play_block_gr\nseconds 3'
run block-tall 540x960 1080x2340 "$block"
run block-wide 1080x2340 1536x2048 "$block"
run block-land 1536x2048 1280x720 "$block"
run block-back 1280x720 540x960 "$block"
run bomb-tall 540x960 1080x2340 'frames 30\ntap b_play_block_bomb_gr\nseconds 2'
breaker='frames 30\ntap b_play_breaker_gr\nseconds 2'
run breaker-tall 540x960 1080x2340 "$breaker"
run breaker-wide 1080x2340 1536x2048 "$breaker"
# Breaker mid-level, the ball in play.
run breaker-play 1080x2340 1280x720 'frames 30\ntap b_play_breaker_gr\nseconds 5\nkey tap Space\nseconds 3'
run over-tall 540x960 1080x2340 \
  'frames 30\ntap b_mode_menu_gr\ntap b_mode_hard_gr\ntap b_close_mode_menu_gr\ntap b_play_vorovUv_match3_gr\nframes 5\nkey down Up\nseconds 60\nkey up Up' off

python3 - "$dir" <<'PY'
import glob, json, os, sys
d = sys.argv[1]

def flat(objects, path, out):
    seen = {}
    for o in objects:
        key = o["name"]
        seen[key] = seen.get(key, 0) + 1
        p = f"{path}/{key}#{seen[key]}"
        out[p] = o
        flat(o.get("children", []), p, out)
    return out

bad = []
for fresh in sorted(glob.glob(os.path.join(d, "*-fresh.json"))):
    name = os.path.basename(fresh)[: -len("-fresh.json")]
    a = json.load(open(os.path.join(d, name + "-resized.json")))
    b = json.load(open(fresh))
    assert a["screen"] == b["screen"], (name, a["screen"], b["screen"])
    ta, tb = flat(a["objects"], "", {}), flat(b["objects"], "", {})
    if set(ta) != set(tb):
        bad.append((name, "objects differ", sorted(set(ta) ^ set(tb))[:5]))
        continue
    for p in ta:
        oa, ob = ta[p], tb[p]
        for field in ("position", "scale"):
            if any(abs(x - y) > 1e-3 for x, y in zip(oa[field], ob[field])):
                bad.append((name, p, field, oa[field], ob[field]))
        if oa["active"] != ob["active"]:
            bad.append((name, p, "active", oa["active"], ob["active"]))
        for comp, fa in oa.get("components", {}).items():
            fb = ob["components"].get(comp, {})
            for k in ("mainCamera.halfHeight", "band", "aspectRatio", "spawnPosition"):
                if k in fa and fa.get(k) != fb.get(k):
                    bad.append((name, p, comp, k, fa.get(k), fb.get(k)))
    print(name, a["screen"], len(ta), "objects")
    if name.startswith("vorovuv-feedback"):
        names = {p.split("/")[-1].split("#")[0] for p in ta}
        assert {"score_float_gr", "level_up_gr"} <= names, (name, "no feedback in flight")
    want = {"menu": "MainMenu", "vorovuv": "VorovUvGame", "block": "BlockGame", "bomb": "BlockGame",
            "breaker": "BreakerGame", "over": "GameOver"}[name.split("-")[0]]
    assert a["screen"] == want, (name, a["screen"])
for b in bad[:40]:
    print("MISMATCH", *b)
assert not bad, f"{len(bad)} differences"
PY
