#!/usr/bin/env python3
"""Seals the page after the game is linked:

    seal_page.py GAME_DIR SOURCE_DIR OUT [STATIC...]

GAME_DIR holds emscripten's morvane.js, morvane.wasm and morvane.data; SOURCE_DIR
the page's index.html and sw.js templates; STATIC are files copied beside them as
they are (the page's script, manifest, icons, pages). In OUT it writes:
- the game's files and the page's script named by their content
  (morvane.HASH.wasm, ...), so that a browser never pairs an old piece with a
  new one, and removes the ones of earlier builds;
- index.html naming them with their sizes (the loading bar counts every byte);
- sw.js, the service worker, keeping exactly this set for offline play under
  the set's version;
- NAME.gz beside each file that packs smaller, for servers that send it;
- .page-files: the names of the page, one a line (what a server may serve).
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

PACKED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".css"}
NAMED = re.compile(r"^(morvane|morvane-page)\.[0-9a-f]{16}\.(js|wasm|data)(\.gz)?$")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def write(path, data):
    """Writes through a new file put in place, so a server never sends half."""
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    game_dir, source_dir, out = sys.argv[1:4]
    statics = sys.argv[4:]
    os.makedirs(out, exist_ok=True)
    page = []  # names in OUT, in the order the worker fetches them
    named = {}
    sizes = {}
    for key, src in [("page", os.path.join(source_dir, "morvane-page.js")),
                     ("js", os.path.join(game_dir, "morvane.js")),
                     ("wasm", os.path.join(game_dir, "morvane.wasm")),
                     ("data", os.path.join(game_dir, "morvane.data"))]:
        with open(src, "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(os.path.basename(src))
        name = f"{stem}.{digest(data)}{ext}"
        write(os.path.join(out, name), data)
        named[key] = name
        sizes[key] = len(data)
        page.append(name)
    for src in statics:
        name = os.path.basename(src)
        shutil.copyfile(src, os.path.join(out, name) + ".tmp")
        os.replace(os.path.join(out, name) + ".tmp", os.path.join(out, name))
        page.append(name)

    with open(os.path.join(source_dir, "index.html"), encoding="utf-8") as f:
        html = f.read()
    game = {"js": named["js"], "wasm": named["wasm"], "data": named["data"],
            "sizes": {k: sizes[k] for k in ("js", "wasm", "data")}}
    html = html.replace("@GAME_FILES@", json.dumps(game)).replace("@PAGE_SCRIPT@", named["page"])
    write(os.path.join(out, "index.html"), html.encode("utf-8"))
    page.insert(0, "index.html")

    version = hashlib.sha256()
    for name in page:
        with open(os.path.join(out, name), "rb") as f:
            version.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(source_dir, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(page))
    write(os.path.join(out, "sw.js"), worker.encode("utf-8"))
    page.append("sw.js")

    listed = list(page)
    for name in page:
        path = os.path.join(out, name)
        if os.path.splitext(name)[1] not in PACKED:
            continue
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data):
            write(path + ".gz", packed)
            listed.append(name + ".gz")
        elif os.path.exists(path + ".gz"):
            os.remove(path + ".gz")
    for name in os.listdir(out):
        if NAMED.match(name) and name not in listed:
            os.remove(os.path.join(out, name))
    write(os.path.join(out, ".page-files"), ("\n".join(listed) + "\n").encode())


if __name__ == "__main__":
    main()
