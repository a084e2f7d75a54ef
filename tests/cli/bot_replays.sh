#!/usr/bin/env bash
# The in-process bots' games, kept as replay files (MORVANE_REPLAY_ALL=1), play
# again in the app headless to the same checksum every second and, for a game
# that ended, to the same end: VorovUv and the three Block games paused and
# with the options menu opened mid-chain, mid-sweep and mid-countdown, and a
# Breaker game with its rewarded continue. A bot that fails names its replay
# files in the failure. The bots' test programs are in MORVANE_TEST_PROGRAMS;
# MORVANE_SOAK=1 plays them longer.
source "$(dirname "$0")/common.bash" "$@"
programs="${MORVANE_TEST_PROGRAMS:?the folder of the test programs}"

export MORVANE_REPLAY_ALL=1 MORVANE_REPLAY_DIR="$dir/replays"
for game in vorovuv block breaker; do
  "$programs/${game}_tests" --gtest_filter='*BotGame*' >"$dir/$game.log" 2>&1 ||
    { cat "$dir/$game.log"; exit 1; }
done

# Every variant left its games; each plays to its every second's checksum.
for kind in level0 level2 -block- -block-bomb- -block-match3- continue; do
  ls "$MORVANE_REPLAY_DIR" | grep -q -- "$kind" || { echo "no replay of $kind"; ls "$MORVANE_REPLAY_DIR"; exit 1; }
done
ended=0 played=0
for f in "$MORVANE_REPLAY_DIR"/*.replay; do
  line=$("$bin" --headless --replay "$f" 2>&1) || { echo "$(basename "$f"): $line"; exit 1; }
  case "$line" in
    *" matches") ended=$((ended + 1)) ;;
    *" (the recording stops there)") ;;
    *) echo "$(basename "$f"): $line"; exit 1 ;;
  esac
  frames=${line##* frames }
  played=$((played + ${frames%% *}))
done
[ "$ended" -gt 0 ] || { echo "no bot game was played to its end"; exit 1; }
[ "$played" -ge 3000 ] || { echo "the bots' games are too short to show anything: $played frames"; exit 1; }

# The bots' files name the build as the app's own recordings do.
agreed_profile "$dir/p"
printf 'frames 30\ntap b_play_vorovUv_match3_gr\nframes 5\n' >"$dir/s.txt"
"$bin" --headless --profile "$dir/p" --script "$dir/s.txt" --record "$dir/app.replay" >/dev/null
python3 - "$dir/app.replay" "$MORVANE_REPLAY_DIR"/*.replay <<'PY'
import sys
def build(path):
    b = open(path, "rb").read()
    return b[11:11 + b[10]]  # after the magic and the version: the build id's length, the id
ids = {build(p) for p in sys.argv[1:]}
assert len(ids) == 1, ids
PY

# A failing bot names where its games went, and they play to where it stopped.
unset MORVANE_REPLAY_ALL
export MORVANE_REPLAY_DIR="$dir/failed"
rc=0
"$programs/vorovuv_tests" --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_FailedBot*' \
  >"$dir/fail.log" 2>&1 || rc=$?
kept=$(grep -o "$MORVANE_REPLAY_DIR/[^ ]*\.replay" "$dir/fail.log" || true)
[ "$rc" != 0 ] && [ -n "$kept" ] && [ -f "$kept" ] ||
  { echo "the failed bot's replay: rc $rc, '$kept'"; cat "$dir/fail.log"; exit 1; }
line=$("$bin" --headless --replay "$kept")
case "$line" in *" frames 2"[4-9]?" (the recording stops there)") ;; *) echo "failed bot: $line"; exit 1 ;; esac
echo "bot_replays: $(ls "$dir/replays" | wc -l) bot games play again ($ended to their end)"
