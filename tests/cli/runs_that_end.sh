#!/usr/bin/env bash
# Headless runs always end, with a clear error and a non-zero exit for input
# that cannot be run, and cleanly on SIGTERM and SIGINT; dumps carry any byte.
set -uo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fails=0

# expect_error WHAT ARGS...: the run must exit non-zero within 20 s and say why.
expect_error() {
  local what="$1"
  shift
  timeout 20 "$bin" --headless --profile "$dir/p" "$@" >"$dir/out" 2>"$dir/err"
  local rc=$?
  if [ $rc -eq 0 ] || [ $rc -eq 124 ] || [ ! -s "$dir/err" ]; then
    echo "FAIL: $what: exit $rc, stderr: $(cat "$dir/err")"
    fails=$((fails + 1))
  fi
}

expect_error "--frames past 2^31" --frames 2147483648
expect_error "--frames far too many" --frames 99999999999
expect_error "--frames with junk" --frames 5abc
expect_error "--script of endless bytes" --script /dev/zero
mkdir -p "$dir/folder"
expect_error "--script that is a folder" --script "$dir/folder"
expect_error "--screenshot that cannot be written" --frames 1 --screenshot /dev/full
expect_error "--dump that cannot be written" --frames 1 --dump /dev/full
for line in "frames 5abc" "frames 0x10" "frames 2.5" "seconds 1e6x" "seconds 0x10" \
            "press 10 20 30" "frames 10000001" "seconds nan"; do
  echo "$line" >"$dir/bad.txt"
  expect_error "script \"$line\"" --script "$dir/bad.txt"
done
# A bad line anywhere stops the script before its first line runs.
printf 'dump %s\nframes 1x\n' "$dir/early.json" >"$dir/late.txt"
expect_error "script with a late bad line" --script "$dir/late.txt"
[ -e "$dir/early.json" ] && { echo "FAIL: a script with a bad line ran"; fails=$((fails + 1)); }

# SIGTERM and SIGINT end a long run between two frames; the dump still comes.
for sig in TERM INT; do
  rm -f "$dir/stop.json"
  "$bin" --headless --profile "$dir/p" --frames 10000000 --dump "$dir/stop.json" 2>"$dir/err" &
  pid=$!
  sleep 2
  kill -s "$sig" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: SIG$sig did not end the run"
    kill -KILL "$pid"
    fails=$((fails + 1))
  fi
  wait "$pid"
  rc=$?
  [ $rc -ne 0 ] || { echo "FAIL: SIG$sig run exited 0"; fails=$((fails + 1)); }
  python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$dir/stop.json" ||
    { echo "FAIL: no dump after SIG$sig"; fails=$((fails + 1)); }
done

# Bytes that are not UTF-8 in the profile path and in a file name reach the
# log; the dump is still written, and shows them.
odd=$(printf '%s/pro\xfffile' "$dir")
mkdir -p "$odd/data"
printf '{"BlockHiScore": 5' >"$odd/settings.json"
if ! "$bin" --headless --profile "$odd" --frames 2 --dump "$dir/odd.json" 2>"$dir/err"; then
  echo "FAIL: dump with odd bytes: $(cat "$dir/err")"
  fails=$((fails + 1))
else
  python3 - "$dir/odd.json" <<'PY' || fails=$((fails + 1))
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert any("\\xff" in l for l in d["log"]), d["log"]
PY
fi

[ $fails -eq 0 ] && echo "runs that end: all passed"
exit $fails
