#!/usr/bin/env bash
# The install as a player and a packager meet it:
# - installed into a staging folder (DESTDIR) and moved elsewhere, the binary
#   still finds its resources and font; the desktop entry and the metainfo
#   validate, every icon size is there at its size, and the manual renders;
# - --version prints the project's version, which the metainfo release, the
#   manual and the changelog carry too;
# - the options and script commands of --help, the manual and the README are
#   the same lists, so none is missing from any of them;
# - installed into a home prefix, played (settings and a save written into
#   the default profile, ~/.local/share/morvane), then removed, by make
#   uninstall's manifest and by deleting the install's resources folder: no
#   file of the manifest is left, and the profile is exactly as it was.
set -euo pipefail
bin="$1"
build=$(cd "$(dirname "$bin")" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unset MORVANE_RESOURCES XDG_DATA_HOME  # the installed binary must find its own
mkdir -m 700 "$dir/run"
export XDG_RUNTIME_DIR="$dir/run"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ]

## A staged install, moved.
DESTDIR="$dir/stage" cmake --install "$build" --prefix /opt/morvane >/dev/null
mv "$dir/stage/opt/morvane" "$dir/moved"
root="$dir/moved"
# The app id names the one desktop entry: reverse DNS, lower case, not a placeholder.
id=$(basename "$root"/share/applications/*.desktop .desktop)
[[ "$id" =~ ^[a-z][a-z0-9]*(\.[a-z][a-z0-9_]*){2,}$ ]] && [[ "$id" != example.* ]] ||
  { echo "app id $id" >&2; exit 1; }

test -x "$root/bin/morvane"
test -f "$root/share/morvane/resources/fonts/Comfortaa-Bold.ttf"
test -f "$root/share/man/man6/morvane.6.gz"
for shot in start vorovuv block breaker; do test -s "$root/share/doc/morvane/screenshots/$shot.png"; done
# Debian 12's desktop-file-validate (0.26) predates the SingleMainWindow key of
# the desktop entry format 1.5; that one complaint is not a fault of the entry.
grep -qx 'SingleMainWindow=true' "$root/share/applications/$id.desktop"
{ desktop-file-validate "$root/share/applications/$id.desktop" 2>&1 || true; } |
  { grep -v 'key "SingleMainWindow" in group "Desktop Entry"' || true; } >"$dir/dfv.txt"
[ ! -s "$dir/dfv.txt" ] || { cat "$dir/dfv.txt"; exit 1; }
appstreamcli validate --pedantic --no-net "$root/share/metainfo/$id.metainfo.xml" >"$dir/as.txt" ||
  { cat "$dir/as.txt"; exit 1; }
# With the screenshots' web folder given, the metainfo lists all four there.
cmake -DMORVANE_APP_ID="$id" -DMORVANE_VERSION="$version" -DMORVANE_RELEASE_DATE=2026-12-24 \
  -DMORVANE_SCREENSHOT_URL=https://shots.invalid/morvane/ \
  -DMORVANE_METAINFO_IN="$src/dist/metainfo.xml.in" -DMORVANE_METAINFO_OUT="$dir/shots.xml" \
  -P "$src/dist/metainfo.cmake"
[ "$(grep -c '<image type="source" width="540" height="960">https://shots.invalid/morvane/[a-z]*.png</image>' "$dir/shots.xml")" = 4 ]
appstreamcli validate --pedantic --no-net "$dir/shots.xml" >"$dir/as.txt" || { cat "$dir/as.txt"; exit 1; }
# The manual page renders without warnings.
gzip -dc "$root/share/man/man6/morvane.6.gz" >"$dir/morvane.6"
warnings=$(man --warnings -l "$dir/morvane.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }

"$root/bin/morvane" --headless --ads off --profile "$dir/p" --frames 30 \
  --dump "$dir/d.json" --screenshot "$dir/s.png"

## --version, --help, the manual and the README.
[ "$("$root/bin/morvane" --version)" = "morvane $version" ]
"$root/bin/morvane" --help >"$dir/help.txt"

python3 - "$dir" "$root" "$id" "$version" "$src" <<'PY'
import json, re, struct, sys
d, root, app_id, version, src = sys.argv[1:6]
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
for shot in ("start", "vorovuv", "block", "breaker"):
  assert png_size("%s/share/doc/morvane/screenshots/%s.png" % (root, shot)) == (540, 960), shot

# One version everywhere.
meta = open("%s/share/metainfo/%s.metainfo.xml" % (root, app_id)).read()
assert re.search(r'<release version="%s" date=' % re.escape(version), meta), "metainfo release"
man = open(d + "/morvane.6").read()
assert re.match(r'\.TH MORVANE 6 "[^"]+" "Morvane %s"' % re.escape(version), man), "manual version"
changelog = open(src + "/dist/changelog").readline()
assert changelog.startswith("morvane (%s)" % version), changelog

# --help: "  --name[, -x] VALUE  text" under "options:", "  word ARGS  text"
# under "script commands".
help_text = open(d + "/help.txt").read()
options_part, commands_part = help_text.split("\nscript commands", 1)
help_options = set()
for line in options_part.splitlines():
  m = re.match(r"  (-[\w-]+(?:, -[\w-]+)*)", line)
  if m: help_options.update(m.group(1).split(", "))
help_commands = {m.group(1) for m in re.finditer(r"^  ([a-z][\w-]*)", commands_part, re.M)}
assert {"--help", "-h", "--version", "--renderer", "--script"} <= help_options, help_options
assert {"window", "tap", "frames", "pad"} <= help_commands, help_commands

# The manual: the term lines (after .TP) of its OPTIONS and SCRIPTS sections.
def section(name):
  m = re.search(r"^\.SH %s\n(.*?)(?=^\.SH |\Z)" % name, man, re.M | re.S)
  assert m, name
  return re.findall(r"^\.TP\n(.*)$", m.group(1), re.M)
man_options = set()
for term in section("OPTIONS"):
  man_options.update(t.replace("\\-", "-") for t in re.findall(r"\\-(?:\\-)?[a-z][\w\\-]*", term))
man_commands = set()
for term in section("SCRIPTS"):
  m = re.match(r'\.B[IR]?\s+"?([a-z][\w\\-]*)', term)
  assert m, term
  man_commands.add(m.group(1))
  man_commands.update(re.findall(r"\\fP([a-z][\w-]*)", term))
assert man_options == help_options, ("manual", man_options ^ help_options)
assert man_commands == help_commands, ("manual", man_commands ^ help_commands)
for var in ("MORVANE_LOG", "MORVANE_RESOURCES", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
  assert ".B " + var in section("ENVIRONMENT"), var

# The README: its option table and its block of script commands.
readme = open(src + "/README.md").read()
cli = readme.split("## Command line", 1)[1].split("\n## ", 1)[0]
readme_options = set()
for cell in re.findall(r"^\| ([^|]+)\|", cli, re.M):
  readme_options.update(re.findall(r"`(-[\w-]+)", cell))
scripts = cli.split("### Scripts", 1)[1].split("```")[1]
readme_commands = set()
for line in scripts.splitlines():
  for chunk in re.split(r"\s{2,}", line.split("#", 1)[0].strip()):
    if chunk: readme_commands.add(chunk.split()[0])
assert readme_options == help_options, ("README", readme_options ^ help_options)
assert readme_commands == help_commands, ("README", readme_commands ^ help_commands)
PY

## A home install: played, then removed.
home="$dir/home"
mkdir -p "$home"
HOME="$home" cmake --install "$build" --prefix "$home/.local" >/dev/null
manifest="$build/install_manifest.txt"
grep -qx "$home/.local/bin/morvane" "$manifest"
grep -qx "$home/.local/share/morvane/resources/fonts/Comfortaa-Bold.ttf" "$manifest"
if grep -v "^$home/.local/" "$manifest"; then echo "installed outside the prefix" >&2; exit 1; fi
profile="$home/.local/share/morvane"
mkdir -p "$profile"
echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' >"$profile/settings.json"
# One Block piece placed, then the app put away: Block writes its save.
cat >"$dir/play.txt" <<'S'
tap b_play_block_gr
seconds 2
press 270 816
frames 2
move 246 622
frames 2
release
seconds 1
app pause
frames 5
S
HOME="$home" "$home/.local/bin/morvane" --headless --ads off --script "$dir/play.txt"
test -s "$profile/data/saveFile_block_classic"
grep -q '"File_Save_DateTime_block_classic"' "$profile/settings.json"
# The player's files: everything in the profile folder but the install's resources/.
player_files() { (cd "$profile" && find . -path ./resources -prune -o -type f -print | sort); }
(cd "$profile" && player_files | tr '\n' '\0' | xargs -0 sha256sum) >"$dir/profile.sum"
[ "$(wc -l <"$dir/profile.sum")" -ge 2 ]

# Deleting the install's own folder leaves the profile alone...
cp -a "$home/.local" "$dir/copy"
rm -rf "$dir/copy/share/morvane/resources"
(cd "$dir/copy/share/morvane" && sha256sum --quiet -c "$dir/profile.sum")
# ...and so does make uninstall, which leaves no file of the manifest.
cmake -DMANIFEST="$manifest" -P "$src/dist/uninstall.cmake" >/dev/null
while read -r f; do
  if [ -e "$f" ] || [ -L "$f" ]; then echo "left after uninstall: $f" >&2; exit 1; fi
done <"$manifest"
test ! -e "$profile/resources"
(cd "$profile" && sha256sum --quiet -c "$dir/profile.sum")
[ "$(cd "$profile" && find . -type f | wc -l)" = "$(wc -l <"$dir/profile.sum")" ]
test ! -e "$home/.local/bin/morvane" && test ! -e "$home/.local/share/doc/morvane"
