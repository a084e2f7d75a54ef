#!/usr/bin/env bash
# A headless run writes a dump with every top-level key, and two runs with the
# same seed and script give identical dumps.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --profile "$dir/p" --frames 2 --dump "$dir/p/d.json"
python3 - "$dir/p/d.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
missing = {"screen", "frame", "clock", "timeScale", "flags", "settings", "sounds", "log", "objects"} - d.keys()
assert not missing, f"missing keys {missing}"
assert d["frame"] == 2, d["frame"]
PY

cat > "$dir/script.txt" <<'TXT'
# a little of everything that needs no rendering
frames 3
press 100 200
move 120 220
release
key tap Left
text 42
app pause
app resume
seconds 0.5
TXT
for run in a b; do
  "$bin" --headless --profile "$dir/$run" --seed 7 --script "$dir/script.txt" --dump "$dir/$run.json"
done
cmp "$dir/a.json" "$dir/b.json"

# A bad script line is reported with its number and fails the run.
printf 'frames 1\nfly away\n' > "$dir/bad.txt"
if "$bin" --headless --profile "$dir/c" --script "$dir/bad.txt" 2>"$dir/err"; then
  echo "bad script accepted" >&2; exit 1
fi
grep -q 'script line 2' "$dir/err"
# A bad argument is refused.
if "$bin" --window 12 2>/dev/null; then echo "bad --window accepted" >&2; exit 1; fi
echo "headless dump checks passed"
