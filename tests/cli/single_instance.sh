#!/usr/bin/env bash
# One copy per profile: with a window open, a second start brings that window
# to the front and exits, a headless run on the same profile refuses, another
# profile runs freely, and once the first copy is gone the profile is free.
# The lock lives in the profile folder itself; the socket that raises the
# window in the user's private runtime folder, never in one that others may
# write to. Without a usable runtime folder the guard still holds.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null && wait "$first" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
mkdir -m 700 "$dir/run"
# MORVANE_LOG: the first copy's info lines show on its standard error.
export XDG_RUNTIME_DIR="$dir/run" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MORVANE_LOG=1

"$bin" --ads off --profile "$dir/p" >"$dir/first.log" 2>&1 &
first=$!
for _ in $(seq 200); do
  compgen -G "$dir/run/morvane/*.socket" >/dev/null && break
  sleep 0.1
done
compgen -G "$dir/run/morvane/*.socket" >/dev/null || { cat "$dir/first.log"; exit 1; }
[ "$(stat -c %a "$dir/run/morvane")" = 700 ]
[ "$(stat -c %a "$dir/p/instance.lock")" = 600 ]

"$bin" --ads off --profile "$dir/p" 2>"$dir/second.err"
grep -q "brought it to the front" "$dir/second.err"
for _ in $(seq 100); do
  grep -q "brought to the front" "$dir/first.log" && break
  sleep 0.1
done
grep -q "brought to the front" "$dir/first.log" || { cat "$dir/first.log"; exit 1; }

refused() {
  local rc=0
  "$@" --headless --ads off --frames 1 2>"$dir/headless.err" || rc=$?
  [ "$rc" = 1 ] && grep -q "another copy is running" "$dir/headless.err"
}
refused "$bin" --profile "$dir/p"
# Another spelling of the same folder is the same profile.
ln -s "$dir/p" "$dir/p-link"
refused "$bin" --profile "$dir/p-link/."
# No runtime folder, and the temporary folder's own taken by someone else
# (open to all): no raising, but still never a second copy.
mkdir -m 777 "$dir/tmp" "$dir/tmp/morvane-$(id -u)"
(unset XDG_RUNTIME_DIR; TMPDIR="$dir/tmp" refused "$bin" --profile "$dir/p")
"$bin" --headless --ads off --profile "$dir/other" --frames 1

kill "$first"
wait "$first" 2>/dev/null || true
first=""
"$bin" --headless --ads off --profile "$dir/p" --frames 1

# A runtime folder others may write to is not used.
mkdir -m 777 "$dir/open"
XDG_RUNTIME_DIR="$dir/open" "$bin" --headless --ads off --profile "$dir/p" --frames 1
[ -z "$(ls -A "$dir/open")" ]
