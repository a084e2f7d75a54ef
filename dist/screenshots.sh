#!/usr/bin/env bash
# Draws the app's screenshots with the built game, headless: the start screen
# and a moment of VorovUv, Block and Breaker, 540 x 960 each.
# usage: screenshots.sh BINARY OUT_FOLDER
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # name, then the script's lines
  local name="$1"
  shift
  mkdir -p "$work/$name"
  # A player who agreed earlier, so no panel covers the screen.
  echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' >"$work/$name/settings.json"
  printf '%s\n' "$@" >"$work/$name.script"
  "$bin" --headless --ads off --seed 7 --profile "$work/$name" --script "$work/$name.script" \
    --screenshot "$out/$name.png"
}
shoot start "frames 60"
shoot vorovuv "tap b_play_vorovUv_match3_gr" "key down Up" "seconds 3" "key up Up" "seconds 2.2"
shoot block "tap b_play_block_gr" "frames 60" "press 116 797" "move 200 500" "frames 10"
shoot breaker "tap b_play_breaker_gr" "seconds 4" "key down Left" "frames 15" "key up Left"
