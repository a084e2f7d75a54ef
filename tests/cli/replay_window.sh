#!/usr/bin/env bash
# Recorded games played back in a window (--replay without --headless), one of
# each game: Block with its drags (and once recorded to a run that ended
# mid-game), VorovUv with a pause (which opens the options menu) and the menu
# closed again, Breaker with every ball lost and the rewarded continue watched.
# Each file plays from the first frame with the watching controls (at x4 once
# its window is up), the window closes at its end, and the end is printed and
# checked as headless, with the same line (the screen it stopped on too); the
# player's profile is never opened (its files and dates untouched).
source "$(dirname "$0")/common.bash" "$@"
own_x_server

home='tap b_options_menu_gr\nframes 2\ntap b_opt_menu_home_gr\nframes 30'
lose=''
for _ in 1 2 3; do
  lose+='seconds 4.6\nkey tap Space\nframes 10\npress 270 840\nmove 30 840\nseconds 9\nrelease\n'
done
# name|ads|script
games=(
  "block|off|frames 30\ntap b_play_block_gr\nseconds 1\npress 270 797\nframes 2\nmove 246 603\nframes 2\nrelease\nseconds 7\n$home"
  "block-unfinished|off|frames 30\ntap b_play_block_gr\nseconds 1\npress 270 797\nframes 2\nmove 246 603\nframes 2\nrelease\nseconds 2"
  "vorovuv|house|frames 30\ntap b_play_vorovUv_match3_gr\nframes 20\nkey down Up\nframes 200\napp pause\napp resume\nframes 20\nkey tap Escape\nframes 30\nkey up Up\nkey tap Left\nseconds 10\n$home"
  "breaker|house|frames 30\ntap b_play_breaker_gr\n${lose}seconds 1\ntap b_play_video_gr\nseconds 6\ndump @DUMP@\nkey tap Space\nseconds 3\n$home"
)

agreed_profile "$dir/p"
mkdir "$dir/logs"
for row in "${games[@]}"; do
  IFS='|' read -r name ads script <<<"$row"
  agreed_profile "$dir/rec-$name"
  printf "${script//@DUMP@/$dir/$name.json}\n" >"$dir/$name.txt"
  "$bin" --headless --ads "$ads" --profile "$dir/rec-$name" --script "$dir/$name.txt" \
    --record "$dir/$name.replay" >/dev/null
  headless=$("$bin" --headless --replay "$dir/$name.replay")
  case "$headless" in *" matches"*) ;; *) echo "$name headless: $headless"; exit 1 ;; esac
  before=$(cd "$dir/p" && ls -la --time-style=full-iso && sha256sum settings.json)
  # Watched at x4 once its window is up: the speed changes nothing of the game.
  timeout 240 "$bin" --replay "$dir/$name.replay" --profile "$dir/p" --window 540x960 \
    >"$dir/logs/$name.out" 2>"$dir/logs/$name.err" &
  game=$!
  wid=$(game_window "$dir/logs/$name.err" 2>/dev/null) || wid=""
  [ -z "$wid" ] || xdotool key --window "$wid" 4 2>/dev/null || true
  rc=0
  wait "$game" || rc=$?
  game=""
  window=$(cat "$dir/logs/$name.out")
  case "$rc $window" in "0 "*" matches"*) ;; *) echo "$name window replay: $rc $window"; exit 1 ;; esac
  [ "${window% frames *}" = "${headless% frames *}" ] ||
    { echo "$name window: $window / headless: $headless"; exit 1; }
  after=$(cd "$dir/p" && ls -la --time-style=full-iso && sha256sum settings.json)
  [ "$before" = "$after" ] ||
    { echo "the window replay of $name touched the profile"; diff <(echo "$before") <(echo "$after"); exit 1; }
  echo "replay_window: $name $window"
done

# The Breaker game went on after the video: the rewarded continue gave a life.
python3 - "$dir/breaker.json" <<'PY'
import json, sys
from dump_tree import find
d = json.load(open(sys.argv[1]))
fields = find(d["objects"], "Breaker_GameController")["components"]["Breaker_GameController"]
assert d["screen"] == "BreakerGame" and fields["Breaker_LivesCount"] > 0, fields
PY

printf 'not a replay' >"$dir/bad.replay"
rc=0
timeout 60 "$bin" --replay "$dir/bad.replay" 2>"$dir/bad.err" || rc=$?
[ "$rc" = 3 ] && grep -q "This replay is damaged" "$dir/bad.err" || { echo "bad file: $rc"; cat "$dir/bad.err"; exit 1; }
