#!/usr/bin/env bash
# A window wider than the column the screens are laid out for (a phone turned
# to landscape, a desktop window) shows each screen's own backdrop right up to
# its edges, never the clear colour: on the start screen, in each game, over
# the options menu, on the game-over screen and on the rating screen.
source "$(dirname "$0")/common.bash" "$@"

over='frames 30\ntap b_play_vorovUv_match3_gr\nframes 5\nkey down Up\nseconds 60\nkey up Up\nseconds 3'
shoot() {  # NAME SIZE SCRIPT [SETTINGS]
  agreed_profile "$dir/$1"
  if [ -n "${4:-}" ]; then echo "$4" > "$dir/$1/settings.json"; fi
  printf '%b\ndump %s\nscreenshot %s\n' "$3" "$dir/$1.json" "$dir/$1.png" > "$dir/$1.txt"
  "$bin" --headless --ads off --window "$2" --profile "$dir/$1" --script "$dir/$1.txt"
  echo "$1 $2"
}
{
  for size in 844x390 640x360 1200x300; do
    shoot "start-$size" $size 'frames 30'
    shoot "vorovuv-$size" $size 'frames 30\ntap b_play_vorovUv_match3_gr\nseconds 2'
    shoot "block-$size" $size 'frames 30\ntap b_play_block_gr\nseconds 3'
    shoot "breaker-$size" $size 'frames 30\ntap b_play_breaker_gr\nseconds 3'
  done
  shoot options 844x390 'frames 30\ntap b_play_block_gr\nseconds 3\ntap b_options_menu_gr\nframes 10'
  shoot gameover 844x390 "$over"
  # The sixth retry in a row, never rated, opens the rating screen.
  shoot rate 844x390 "$over\ntap b_go_retry_gr\nseconds 1" \
    '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30, "RetryPushCount": 5}'
} > "$dir/shots.txt"

python3 - "$dir" <<'PY'
import json, sys

import png_pixels

d = sys.argv[1]
screens = {"start": "MainMenu", "vorovuv": "VorovUvGame", "block": "BlockGame",
           "breaker": "BreakerGame", "options": "BlockGame", "gameover": "GameOver",
           "rate": "RateMenu"}
for line in open(f"{d}/shots.txt"):
    name, size = line.split()
    want = screens[name.split("-")[0]]
    got = json.load(open(f"{d}/{name}.json"))["screen"]
    assert got == want, (name, got)
    w, h, rows = png_pixels.read(f"{d}/{name}.png")
    assert f"{w}x{h}" == size, (name, w, h)
    # The backdrop is a vertical gradient: across each row, both edges and the
    # point a fifth in (beside the column) show the same colour, and the rows
    # darken from top to bottom; a clear colour is one colour everywhere.
    for y in range(2, h - 2, h // 16):
        row = rows[y]
        for x in (0, 1, w - 2, w - 1):
            assert all(abs(a - b) <= 3 for a, b in zip(row[x], row[w // 5])), \
                (name, "edge pixel", x, y, row[x], "beside the column", row[w // 5])
    top, bottom = rows[2][0], rows[h - 3][0]
    assert sum(top) - sum(bottom) > 20, (name, "no gradient at the edge", top, bottom)
PY
echo "wide_backdrop: ok"
