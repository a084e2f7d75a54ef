#!/usr/bin/env bash
# A headless run writes a screenshot PNG of exactly the --window size.
set -euo pipefail
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

check_png() {  # file width height
  python3 - "$@" <<'PY'
import struct, sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "rb") as f:
    head = f.read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
    sys.exit(f"{path}: not a PNG")
got = struct.unpack(">II", head[16:24])
if got != (w, h):
    sys.exit(f"{path}: {got[0]}x{got[1]}, wanted {w}x{h}")
PY
}

"$bin" --headless --profile "$tmp/profile" --frames 3 --screenshot "$tmp/default.png"
check_png "$tmp/default.png" 540 960

"$bin" --headless --profile "$tmp/profile" --window 720x1280 --frames 2 --screenshot "$tmp/sized.png"
check_png "$tmp/sized.png" 720 1280

printf 'frames 2\nscreenshot %s\nframes 1\n' "$tmp/script.png" > "$tmp/shot.script"
"$bin" --headless --profile "$tmp/profile" --window 300x600 --script "$tmp/shot.script"
check_png "$tmp/script.png" 300 600
echo "render smoke: ok"
