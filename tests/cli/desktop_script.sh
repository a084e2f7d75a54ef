#!/usr/bin/env bash
# The window's --script meets the same reader, limits and stop path as a
# headless run: endless bytes, a folder and a script over 1 MiB are refused
# before anything runs, and SIGTERM ends a long script between two frames, as
# a close of the window does, with the dump still written.
source "$(dirname "$0")/common.bash"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$dir/run"
mkdir -m 700 "$dir/run"
agreed_profile "$dir/p"
fails=0

refused() {
  local what="$1" rc=0
  shift
  timeout 20 "$bin" --ads off --profile "$dir/p" "$@" >/dev/null 2>"$dir/err" || rc=$?
  if [ $rc -ne 2 ] || ! grep -q "cannot read script" "$dir/err"; then
    echo "FAIL: $what: exit $rc, stderr: $(cat "$dir/err")"
    fails=$((fails + 1))
  fi
}
refused "endless bytes" --script /dev/zero
mkdir "$dir/folder"
refused "a folder" --script "$dir/folder"
python3 -c 'print("frames 1\n" * 150000)' >"$dir/big.txt"
refused "over 1 MiB" --script "$dir/big.txt"

for sig in TERM; do
  rm -f "$dir/stop.json"
  printf 'frames 10000000\n' >"$dir/long.txt"
  "$bin" --ads off --profile "$dir/p" --script "$dir/long.txt" --dump "$dir/stop.json" \
    2>"$dir/err" &
  pid=$!
  sleep 2
  kill -s "$sig" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: SIG$sig did not end the window's script"
    kill -KILL "$pid"
    fails=$((fails + 1))
  fi
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || { echo "FAIL: SIG$sig: exit $rc"; fails=$((fails + 1)); }
  python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$dir/stop.json" ||
    { echo "FAIL: no dump after SIG$sig"; fails=$((fails + 1)); }
done
[ "$fails" = 0 ]
