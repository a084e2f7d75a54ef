#!/usr/bin/env python3
"""Fails when a folder includes a header of a folder above it or beside it.

Layers, top down: app -> games (vorovuv, block, breaker) -> gamekit -> screens
-> shell -> sound, ads -> layout, mode -> engine; art (the drawn pictures and
sounds) stands on the engine alone, and platform implements the engine with
art. Folders on one level (the games; sound and ads; layout and mode) never
include each other, and the games skip the start screen's shell: what they
need of it reaches them through gamekit and screens.
tests/<dir> may include what <dir> may, plus tests/support and (above the
engine, art aside) the platform and art, to draw headless.

Also kept out of the engine's headers: SDL, Box2D (engine/physics.cpp alone
includes it) and the full JSON header (json_fwd.hpp is enough for a header);
art includes no SDL at all.

  check_layers.py ROOT     check the tree at ROOT
  check_layers.py --self   check that a tree with each forbidden include fails
"""

import os
import re
import sys
import tempfile

RANK = {
    "engine": 1,
    "mode": 2,
    "layout": 2,
    "sound": 3,
    "ads": 3,
    "shell": 4,
    "screens": 5,
    "gamekit": 6,
    "vorovuv": 7,
    "block": 7,
    "breaker": 7,
    "app": 8,
    "bench": 9,
}
PLATFORM_MAY = {"engine", "art"}
ART_MAY = {"engine"}
SIDE = ("platform", "art")  # beside the layers: reached from app and bench only
GAMES = {"vorovuv", "block", "breaker"}
SKIPPED = {(game, "shell") for game in GAMES}  # below, yet out of reach

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def may_include(src, dst):
    if src == dst:
        return True
    if src == "platform":
        return dst in PLATFORM_MAY
    if src == "art":
        return dst in ART_MAY
    if dst in SIDE:
        return src in ("app", "bench")
    if src not in RANK or dst not in RANK:
        return True  # not a layered folder (resources, scripts)
    if (src, dst) in SKIPPED:
        return False
    return RANK[dst] < RANK[src]


def folder_of(rel):
    parts = rel.split("/")
    if parts[0] == "tests":
        if len(parts) < 3 or parts[1] in ("fuzz", "layers"):
            return None, None  # fuzz targets build on their own
        return parts[1], True
    return parts[0], False


def check(root):
    problems = []
    folders = set(RANK) | set(SIDE) | {"tests"}
    for top in sorted(folders):
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                src, is_test = folder_of(rel)
                if src is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for kind, inc in INCLUDE.findall(text):
                    problems += check_include(rel, src, is_test, kind, inc)
    return problems


def check_include(rel, src, is_test, kind, inc):
    if kind == "<":
        if src == "art" and not is_test and inc.startswith("SDL"):
            return [f"{rel}: art draws without SDL: <{inc}>"]
        if src != "engine" or is_test:
            return []
        if inc.startswith("SDL"):
            return [f"{rel}: the engine knows no SDL: <{inc}>"]
        if inc.startswith("box2d/") and rel != "engine/physics.cpp":
            return [f"{rel}: Box2D stays inside engine/physics.cpp: <{inc}>"]
        if inc == "nlohmann/json.hpp" and rel.endswith(".h"):
            return [f"{rel}: engine headers take <nlohmann/json_fwd.hpp>"]
        return []
    parts = inc.split("/")
    if len(parts) < 2:
        return []
    dst = parts[0]
    if dst == "tests":
        other = parts[1] if len(parts) > 2 else None
        if is_test and (other in ("support", src) or (other and may_include(src, other))):
            return []
        return [f"{rel}: includes test code of another folder: {inc}"]
    if may_include(src, dst):
        return []
    if is_test and dst in SIDE and src not in ("engine", "art"):
        return []  # tests above the engine may draw with the headless platform
    return [f"{rel}: {src} may not include {dst}: {inc}"]


def self_test():
    forbidden = [
        ("vorovuv/a.cpp", "block/b.h"),
        ("block/a.h", "vorovuv/b.h"),
        ("engine/a.cpp", "mode/b.h"),
        ("engine/a.h", "platform/b.h"),
        ("ads/a.cpp", "vorovuv/b.h"),
        ("ads/a.cpp", "shell/b.h"),
        ("sound/a.cpp", "ads/b.h"),
        ("screens/a.cpp", "block/b.h"),
        ("gamekit/a.cpp", "breaker/b.h"),
        ("mode/a.cpp", "shell/b.h"),
        ("shell/a.cpp", "screens/b.h"),
        ("platform/a.cpp", "shell/b.h"),
        ("vorovuv/a.cpp", "shell/b.h"),
        ("breaker/a.h", "shell/b.h"),
        ("tests/block/a_test.cpp", "shell/b.h"),
        ("layout/a.cpp", "mode/b.h"),
        ("mode/a.h", "layout/b.h"),
        ("layout/a.cpp", "sound/b.h"),
        ("layout/a.cpp", "platform/b.h"),
        ("tests/screens/a_test.cpp", "vorovuv/b.h"),
        ("tests/vorovuv/a_test.cpp", "tests/block/b.h"),
        ("tests/engine/a_test.cpp", "platform/b.h"),
        ("art/a.cpp", "platform/b.h"),
        ("art/a.cpp", "mode/b.h"),
        ("art/a.h", "shell/b.h"),
        ("engine/a.cpp", "art/b.h"),
        ("gamekit/a.cpp", "art/b.h"),
        ("tests/art/a_test.cpp", "platform/b.h"),
        ("tests/engine/a_test.cpp", "art/b.h"),
    ]
    allowed = [
        ("block/a.cpp", "gamekit/b.h"),
        ("block/a.cpp", "layout/b.h"),
        ("gamekit/a.h", "shell/b.h"),
        ("shell/a.cpp", "layout/b.h"),
        ("layout/a.cpp", "engine/b.h"),
        ("ads/a.cpp", "mode/b.h"),
        ("app/a.cpp", "platform/b.h"),
        ("tests/block/a_test.cpp", "tests/support/b.h"),
        ("tests/breaker/a_test.cpp", "platform/b.h"),
        ("art/a.cpp", "engine/b.h"),
        ("platform/a.cpp", "art/b.h"),
        ("app/a.cpp", "art/b.h"),
        ("tests/art/a_test.cpp", "engine/b.h"),
        ("tests/platform/a_test.cpp", "art/b.h"),
    ]
    failures = []
    for src, dst in forbidden + allowed:
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, src)
            os.makedirs(os.path.dirname(path))
            with open(path, "w") as f:
                f.write(f'#include "{dst}"\n')
            found = bool(check(root))
            if found != ((src, dst) in forbidden):
                failures.append(f"{src} -> {dst}: {'reported' if found else 'not reported'}")
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "engine"))
        for name, line in [("a.h", "<SDL.h>"), ("b.cpp", "<box2d/box2d.h>"),
                           ("c.h", "<nlohmann/json.hpp>")]:
            with open(os.path.join(root, "engine", name), "w") as f:
                f.write(f"#include {line}\n")
        if len(check(root)) != 3:
            failures.append("engine's outside headers not all reported")
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "art"))
        with open(os.path.join(root, "art", "a.cpp"), "w") as f:
            f.write("#include <SDL.h>\n#include <vector>\n")
        if len(check(root)) != 1:
            failures.append("SDL in art not reported")
    for f in failures:
        print("self test:", f)
    return 1 if failures else 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self":
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
