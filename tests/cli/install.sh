#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR), moves the installed tree
# elsewhere, and runs the moved binary headless to the start screen: resources
# and font are found from the binary wherever the tree lies. The desktop entry
# and the metainfo validate, and every icon size is there at its size.
set -euo pipefail
bin="$1"
build=$(dirname "$bin")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unset MORVANE_RESOURCES  # the installed binary must find its own

DESTDIR="$dir/stage" cmake --install "$build" --prefix /opt/morvane >/dev/null
mv "$dir/stage/opt/morvane" "$dir/moved"
root="$dir/moved"
id=example.morvane.Morvane

test -x "$root/bin/morvane"
test -f "$root/share/morvane/fonts/Comfortaa-Bold.ttf"
test -f "$root/share/man/man6/morvane.6.gz"
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$dir/as.txt" ||
  { cat "$dir/as.txt"; exit 1; }
# The manual page renders without warnings.
warnings=$(gzip -dc "$root/share/man/man6/morvane.6.gz" | man --warnings -l - 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }

"$root/bin/morvane" --headless --ads off --profile "$dir/p" --frames 30 \
  --dump "$dir/d.json" --screenshot "$dir/s.png"

python3 - "$dir" "$root" "$id" <<'PY'
import json, struct, sys
d, root, app_id = sys.argv[1:4]
dump = json.load(open(d + "/d.json"))
assert dump["screen"] == "MainMenu", dump["screen"]
# A missing font or resource shows up as an error line in the log.
bad = [l for l in dump["log"] if "font" in l.lower() or "resource" in l.lower()]
assert not bad, bad
def png_size(path):
  with open(path, "rb") as f:
    head = f.read(24)
  assert head[:8] == b"\x89PNG\r\n\x1a\n", path
  return struct.unpack(">II", head[16:24])
assert png_size(d + "/s.png") == (540, 960)
for size in (16, 24, 32, 48, 64, 128, 256):
  icon = "%s/share/icons/hicolor/%dx%d/apps/%s.png" % (root, size, size, app_id)
  assert png_size(icon) == (size, size), icon
PY
