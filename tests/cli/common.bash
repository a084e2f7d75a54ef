# Shared start of the command-line checks, sourced with the script's arguments:
# strict mode, the dump reader on the Python path, the binary under test from
# the first argument and a scratch folder that goes at exit.
set -euo pipefail
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A profile whose player agreed and gave an age earlier, so no panel covers the
# play buttons.
agreed_profile() {
  mkdir -p "$1"
  echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' > "$1/settings.json"
}

# An X server of the check's own for a real desktop window (the suite runs
# everything else on the dummy video driver). The game started last in $game,
# and the server, go at exit with the scratch folder.
game="" xvfb=""
own_x_server() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "Xvfb and xdotool are needed (scripts/setup installs them)"; exit 1; }
  trap 'stop_x_server' EXIT
  local n=$((300 + RANDOM % 600))
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do [ -S "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  mkdir -m 700 "$dir/run"
  export DISPLAY=":$n" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$dir/run"
}
stop_x_server() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}

# Waits for the game's window to be up; prints its id, or the log given and fails.
game_window() {
  local wid=""
  for _ in $(seq 200); do
    wid=$(xdotool search --name '^Morvane$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { cat "$1" >&2; exit 1; }
  echo "$wid"
}
