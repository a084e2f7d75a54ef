#!/usr/bin/env bash
# A recorded game played back in a window (--replay without --headless): the
# file plays from the first frame with the watching controls, the window
# closes at its end, and the end is printed and checked as headless; the
# player's profile is never opened.
source "$(dirname "$0")/common.bash" "$@"
own_x_server

agreed_profile "$dir/rec"
printf 'frames 30\ntap b_play_block_gr\nseconds 1\npress 270 797\nframes 2\nmove 246 603\nframes 2\nrelease\nseconds 7\ntap b_options_menu_gr\nframes 2\ntap b_opt_menu_home_gr\nframes 30\n' \
  > "$dir/s.txt"
"$bin" --headless --ads off --profile "$dir/rec" --script "$dir/s.txt" --record "$dir/game.replay"
headless=$("$bin" --headless --replay "$dir/game.replay")
agreed_profile "$dir/p"
before=$(cd "$dir/p" && ls -la --time-style=full-iso && sha256sum settings.json)
window=$(timeout 120 "$bin" --replay "$dir/game.replay" --profile "$dir/p" --window 540x960)
case "$window" in *" matches"*) ;; *) echo "window replay: $window"; exit 1 ;; esac
[ "${window% frames *}" = "${headless% frames *}" ] || { echo "window: $window / headless: $headless"; exit 1; }
after=$(cd "$dir/p" && ls -la --time-style=full-iso && sha256sum settings.json)
[ "$before" = "$after" ] || { echo "the window replay touched the profile"; exit 1; }
printf 'not a replay' > "$dir/bad.replay"
rc=0
timeout 60 "$bin" --replay "$dir/bad.replay" 2>"$dir/bad.err" || rc=$?
[ "$rc" = 3 ] && grep -q "This replay is damaged" "$dir/bad.err" || { echo "bad file: $rc"; cat "$dir/bad.err"; exit 1; }
echo "replay_window: $window"
