#!/usr/bin/env bash
# Every game recorded with --record plays back with --replay to the same
# checksum every second and the same end: VorovUv with a pause, the options
# menu and a live resize played to its game over (kept in the profile as the
# last and the best game), VorovUv opened with a key already held, the three
# Block games each with a drag, Block left for the menu and resumed from its
# save, Breaker served and with its rewarded continue, Breaker on a level pack
# of the player's own (WATCH too). A replay leaves every file of the profile
# as it was; a cut, changed or other version's file is refused with its
# message and exit code, never a crash; --frames stops a replay at a frame for
# a dump. WATCH on the game-over screen and TOP 10's best game play in the app
# with nothing stored.
set -euo pipefail
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
python3 - "$1" <<'PY'
import glob, hashlib, json, os, shutil, struct, subprocess, sys, tempfile

BIN = sys.argv[1]
WORK = tempfile.mkdtemp()

def profile(name):
    p = os.path.join(WORK, name)
    os.makedirs(p)
    with open(os.path.join(p, "settings.json"), "w") as f:
        json.dump({"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}, f)
    return p

def record(name, lines, ads="off", extra=()):
    p = profile(name)
    script = os.path.join(WORK, name + ".txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    out = os.path.join(WORK, name + ".replay")
    subprocess.run([BIN, "--headless", "--ads", ads, "--profile", p, "--script", script,
                    "--record", out, *extra], check=True)
    return p, sorted(glob.glob(out + "*"))

def replay(path, *extra):
    return subprocess.run([BIN, "--headless", "--replay", path, *extra], capture_output=True,
                          text=True)

def matches(path):
    r = replay(path)
    assert r.returncode == 0 and " matches" in r.stdout, (path, r.stdout, r.stderr)
    return r.stdout.split()

def files(p):
    out = {}
    for root, _, names in os.walk(p):
        for n in names:
            full = os.path.join(root, n)
            with open(full, "rb") as f:
                out[os.path.relpath(full, p)] = (hashlib.sha256(f.read()).hexdigest(),
                                                  os.stat(full).st_mtime_ns)
    return out

# ---- VorovUv to its game over: a pause (which opens the options menu), the
# menu opened and closed, a resize, the interstitial closed ----
vorovuv = ["frames 30", "tap b_play_vorovUv_match3_gr", "frames 20", "key down Up",
           "frames 200", "app pause", "app resume", "frames 20", "key tap Escape", "frames 30",
           "key tap Escape", "frames 30", "key tap Escape", "window 600 900", "frames 60", "window 540 960", "key tap Left",
           "frames 2400", "tap house_ad_close_gr", "frames 200"]
p, [game] = record("vorovuv", vorovuv, ads="house")
words = matches(game)
assert words[1] == "GameOver" and int(words[3]) > 0, words
with open(os.path.join(p, "settings.json")) as f:
    assert int(words[3]) == json.load(f)["ScoreTmp"], words
kept = os.path.join(p, "replays")
assert sorted(os.listdir(kept)) == ["vorovuv-classic.last.replay", "vorovuv.best.replay"], \
    os.listdir(kept)
for n in os.listdir(kept):
    with open(os.path.join(kept, n), "rb") as a, open(game, "rb") as b:
        assert a.read() == b.read(), n
# A replay writes nothing: every file of the profile byte for byte and dated as before,
# the stored replay played with that very profile named.
before = files(p)
assert matches(os.path.join(kept, "vorovuv.best.replay")) == words
r = replay(game, "--profile", p)
assert r.returncode == 0, r.stderr
assert files(p) == before, "the replay changed the profile"
print("replays: VorovUv with a pause, the menu and a resize plays back to its score", words[3])

# ---- a key held across the screen change: Up, held on the start screen and
# through the game's opening, pushes the first pieces up from the first frame ----
_, [held] = record("held", ["frames 30", "key down Up", "frames 5", "tap b_play_vorovUv_match3_gr",
                            "frames 300", "key up Up", "frames 30"])
assert " (the recording stops there)" not in matches(held)
print("replays: a key held as the game opened is held in its replay too")

# ---- the best game from the start screen's TOP 10: offered under the table it
# stands first in, played to its score, back to the start screen ----
board, during, after = (os.path.join(WORK, n + ".json") for n in ("board", "best", "back"))
script = os.path.join(WORK, "best.txt")
with open(script, "w") as f:
    f.write("\n".join(["frames 30", "tap b_scores_gr", "frames 5", "dump " + board,
                        "tap b_scores_easy_gr", "frames 2", "dump " + board + ".easy",
                        "tap b_scores_classic_gr", "frames 2", "tap b_scores_watch_gr",
                        "frames 120", "dump " + during, "key tap 4", "frames 1500",
                        "dump " + after]) + "\n")
kept_before = {k: v for k, v in files(p).items() if k.startswith(("replays", "data", "scores"))}
subprocess.run([BIN, "--headless", "--ads", "house", "--profile", p, "--script", script],
               check=True)
from dump_tree import find
def shown(path, name):
    with open(path) as f:
        o = find(json.load(f)["objects"], name)
    return bool(o and o["active"])
assert shown(board, "b_scores_watch_gr"), "the best game is offered on its table"
assert not shown(board + ".easy", "b_scores_watch_gr"), "and on no other"
with open(during) as f:
    d = json.load(f)
assert d["screen"] == "VorovUvGame" and d["notice"].startswith("REPLAY"), (d["screen"], d["notice"])
with open(after) as f:
    a = json.load(f)
watched = [l for l in a["log"] if "Replay watched" in l]
assert a["screen"] == "MainMenu" and len(watched) == 1, (a["screen"], a["log"][-5:])
assert " matches" in watched[0] and " score %s " % words[3] in watched[0], watched
assert {k: v for k, v in files(p).items() if k.startswith(("replays", "data", "scores"))} == \
    kept_before, "watching the best game changed the profile"
print("replays: TOP 10 offers the best game, which plays again to its score")

# ---- WATCH on the game-over screen: the same game plays again in the app,
# marked, at x2 and paused for a while, back to the game-over screen; nothing
# of the profile changes meanwhile ----
p = profile("watch")
live = subprocess.Popen([BIN, "--headless", "--ads", "house", "--profile", p, "--script", "-"],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
def send(*lines):
    for line in lines:
        live.stdin.write(line + "\n")
    live.stdin.flush()
    for _ in lines:
        assert live.stdout.readline().startswith("ok"), "the live run stopped"
send(*vorovuv)
before = files(p)
during = os.path.join(WORK, "during.json")
after = os.path.join(WORK, "after.json")
left = os.path.join(WORK, "left.json")
send("tap b_go_watch_gr", "frames 120", "dump " + during, "key tap Right", "key tap Space",
     "frames 200", "key tap Space", "frames 3000", "dump " + after,
     "tap b_go_watch_gr", "frames 120", "key tap Escape", "frames 30", "dump " + left)
live.stdin.close()
assert live.wait() == 0
with open(during) as f:
    d = json.load(f)
assert d["screen"] == "VorovUvGame" and d["notice"] == "REPLAY \u00d71", (d["screen"], d["notice"])
with open(after) as f:
    a = json.load(f)
assert a["screen"] == "GameOver" and a["notice"] == "", (a["screen"], a["notice"])
watched = [l for l in a["log"] if "Replay watched" in l]
assert len(watched) == 1 and " matches" in watched[0] and " score %s " % words[3] in watched[0], \
    a["log"][-5:]
now = files(p)
assert now == before, ("watching changed the profile",
                       {k: (before.get(k), now.get(k)) for k in set(before) | set(now)
                        if before.get(k) != now.get(k)})
# The game-over screen comes back as it was: the game set the best, so it
# still says so, watched to the end or left midway.
for path in (after, left):
    with open(path) as f:
        back = json.load(f)
    assert back["screen"] == "GameOver", (path, back["screen"])
    assert all(find(back["objects"], n)["active"] for n in ("kubok_new_best", "salut_01")), \
        (path, "the new best is no longer shown")
print("replays: WATCH plays the game again to its score, the profile untouched")

# ---- the three Block games, a drag each; Block left for the menu and resumed ----
def block(button):
    return ["frames 30", "tap " + button, "seconds 1", "press 270 797", "frames 2",
            "move 246 603", "frames 2", "release", "seconds 1", "press 160 797", "move 170 700",
            "move 300 560", "frames 3", "release", "seconds 6", "tap b_options_menu_gr",
            "frames 2", "tap b_opt_menu_home_gr", "frames 30"]
for button in ["b_play_block_bomb_gr", "b_play_block_match3_gr"]:
    _, games = record(button, block(button))
    assert len(games) == 1, games
    matches(games[0])
_, games = record("block", block("b_play_block_gr") + [
    "tap b_play_block_gr", "frames 10", "tap b_load_menu_yes_gr", "seconds 1", "press 380 797",
    "move 390 600", "frames 2", "release", "seconds 2"])
assert len(games) == 2, games
with open(games[1], "rb") as f:
    assert b"saveFile_block_classic" in f.read(), "the resumed game carries its save"
for g in games:
    matches(g)
print("replays: Block, Block Bomb and Block Match3 play back, a resumed game too")

# ---- Breaker: serves, the paddle moved, every ball lost, the rewarded continue ----
lose = []
for _ in range(3):
    lose += ["seconds 4.6", "key tap Space", "frames 10", "press 270 840", "move 30 840",
             "seconds 9", "release"]
_, [breaker] = record("breaker", ["frames 30", "tap b_play_breaker_gr"] + lose + [
    "seconds 1", "tap b_play_video_gr", "seconds 6", "key tap Space", "seconds 3",
    "tap b_options_menu_gr", "frames 2", "tap b_opt_menu_home_gr", "frames 30"], ads="house")
matches(breaker)
print("replays: Breaker with its rewarded continue plays back")

# ---- Breaker on a pack of the player's own: the pack travels in the file, and
# its games keep slots of their own; WATCH plays it in the app ----
pack = os.path.join(WORK, "my-pack.txt")
with open(pack, "w") as f:
    # One brick straight above the serve: the level is won by the serve.
    f.write("-- one brick --\n" + "0\n" * 9 + "0,0,0,0,0,1\n" + "-- level 1 --\n")
served = ["seconds 5", "key tap Space", "seconds 15"]
p, [pack_game] = record("pack", served, extra=("--levels", pack))
with open(pack_game, "rb") as f:
    assert b"my_pack" in f.read(), "the pack travels in the file"
words = matches(pack_game)
assert words[1] == "GameOver" and int(words[3]) > 0, words
assert sorted(os.listdir(os.path.join(p, "replays"))) == [
    "breaker-pack-my-pack-classic.last.replay", "breaker-pack-my-pack.best.replay"], \
    os.listdir(os.path.join(p, "replays"))
p = profile("pack-watch")
after = os.path.join(WORK, "pack-after.json")
script = os.path.join(WORK, "pack-watch.txt")
with open(script, "w") as f:
    f.write("\n".join(served + ["tap b_go_watch_gr", "key tap 4", "seconds 30",
                                 "dump " + after]) + "\n")
subprocess.run([BIN, "--headless", "--ads", "off", "--profile", p, "--script", script,
                "--levels", pack], check=True)
with open(after) as f:
    a = json.load(f)
watched = [l for l in a["log"] if "Replay watched" in l]
assert a["screen"] == "GameOver" and len(watched) == 1, (a["screen"], a["log"][-5:])
assert " matches" in watched[0] and " score %s " % words[3] in watched[0], watched
print("replays: a Breaker game on a pack of the player's own plays back, and WATCH plays it")

# ---- damaged and other versions' files ----
with open(game, "rb") as f:
    good = f.read()
def fnv(b):
    h = 0xcbf29ce484222325
    for c in b:
        h = ((h ^ c) * 0x100000001b3) & 0xffffffffffffffff
    return h
def sealed(body):
    return body + struct.pack("<Q", fnv(body))
def var(b, at):
    v, shift = 0, 0
    while True:
        c = b[at]; at += 1
        v |= (c & 0x7f) << shift; shift += 7
        if not c & 0x80:
            return v, at
def string(b, at):
    n, at = var(b, at)
    return b[at:at + n], at + n
def records(b):
    """Where each checksum record's hash lies, after the header."""
    at = 10
    _, at = string(b, at); _, at = string(b, at)   # build, screen
    _, at = var(b, at); _, at = var(b, at)         # display
    _, at = string(b, at); _, at = string(b, at)   # random state, start state
    n, at = var(b, at)
    for _ in range(n):
        _, at = string(b, at); _, at = string(b, at)
    n, at = var(b, at); at += 2 * n                # keys held, each with its sources
    _, at = var(b, at)                             # pad buttons held
    n, at = var(b, at); at += 5 * n                # pad axes
    at += 2 + 8                                    # stick, pointer and focus, pointer place
    _, at = var(b, at)                             # touches
    checks = []
    while at < len(b) - 8:
        tag = b[at]; at += 1
        if tag == 1: at += 8
        elif tag == 2: _, at = var(b, at); _, at = var(b, at)
        elif tag == 3:
            t = b[at] & 0x7f; at += 1
            if t <= 2:
                for _ in range(3): _, at = var(b, at)
            elif t in (3, 4, 6, 7): at += 1
            elif t == 5: _, at = string(b, at)
            elif t == 8: at += 5
        elif tag == 4: _, at = var(b, at)
        elif tag == 5: checks.append(at); at += 8
        elif tag == 6: break
    return checks
# The same game as another build played it: its build id another, its state
# at the third second another, sealed again.
body = bytearray(good[:-8])
checks = records(body)
assert len(checks) > 20, len(checks)
body[checks[2]] ^= 1
old_build, after = string(body, 10)
def built_by(build):
    return body[:10] + bytes([len(build)]) + build + body[after:]
other = built_by(b"morvane 0.0")
# The same version built from other sources: the build names its sources too.
version, _, ident = old_build.rpartition(b" src ")
assert version.startswith(b"morvane ") and len(ident) == 12 and ident != b"0" * 12, old_build
same_version = built_by(version + b" src " + b"0" * 12)
same_build = bytes(body)
cases = {
    "cut short": (good[: len(good) // 2], 3, "This replay is damaged"),
    "a bit flipped": (good[:300] + bytes([good[300] ^ 4]) + good[301:], 3,
                      "This replay is damaged"),
    "a later format": (good[:8] + b"\x07\x00" + good[10:], 3,
                       "This replay was recorded by another version of the game"),
    "no replay": (b"\x89PNG\r\n\x1a\nnothing", 3, "This replay is damaged"),
    "another build's game": (sealed(bytes(other)), 4,
                             "This replay was recorded by another version of the game"),
    "the same version from other sources": (
        sealed(bytes(same_version)), 4, "This replay was recorded by another version of the game"),
    "a checksum changed and sealed again": (sealed(same_build), 4, "This replay is damaged"),
}
for name, (data, code, message) in cases.items():
    path = os.path.join(WORK, "bad.replay")
    with open(path, "wb") as f:
        f.write(data)
    r = replay(path)
    assert r.returncode == code and message in r.stderr, (name, r.returncode, r.stderr)
    if code == 4:
        assert "differs from second 3" in r.stdout, (name, r.stdout)
print("replays: cut, flipped and foreign files are refused with their messages")

# ---- stopped at a frame for a dump ----
dump = os.path.join(WORK, "at.json")
r = replay(game, "--frames", "300", "--dump", dump)
assert r.returncode == 0 and "frames 300" in r.stdout, r.stdout
with open(dump) as f:
    assert json.load(f)["screen"] == "VorovUvGame"
print("replays: --frames stops a replay where asked, for a dump")
shutil.rmtree(WORK)
PY
