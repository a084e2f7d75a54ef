#include "platform/web/web_profile.h"

#include <emscripten.h>

// State lives on the JS side (Module.morvaneProfile) beside the file system it
// watches. The stored entry is {"dirs": [...], "files": {path: {data: base64,
// mtime: ms}}} with paths below the folder; a file keeps its time, which the
// game compares with a save's date key.
// The C++ formatter leaves the JavaScript below alone.
// clang-format off
EM_JS(void, morvane_profile_mount, (const char* dir), {
  const path = UTF8ToString(dir);
  const KEY = "morvane-profile";
  const p = Module.morvaneProfile = {
    path : path, ready : false, stored : "", retryAt : 0, stores : 0, key : KEY
  };
  const walk = function(visit) {
    const go = function(d) {
      for (const name of FS.readdir(d)) {
        if (name === "." || name === "..") continue;
        const q = d + "/" + name;
        const st = FS.stat(q);
        visit(q, st);
        if (FS.isDir(st.mode)) go(q);
      }
    };
    go(p.path);
  };
  // A cheap fingerprint of the folder: every entry's path, node, size and time.
  p.fingerprint = function() {
    let s = "";
    walk(function(q, st) { s += q + ":" + st.ino + ":" + st.size + ":" + st.mtime.getTime() + ";"; });
    return s;
  };
  p.snapshot = function() {
    const snap = {dirs : [], files : {}};
    walk(function(q, st) {
      const rel = q.substring(p.path.length + 1);
      if (FS.isDir(st.mode)) {
        snap.dirs.push(rel);
      } else if (FS.isFile(st.mode)) {
        const bytes = FS.readFile(q);
        let bin = "";
        for (let i = 0; i < bytes.length; i += 0x8000)
          bin += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        snap.files[rel] = {data : btoa(bin), mtime : st.mtime.getTime()};
      }
    });
    return snap;
  };
  // Names that could leave the folder are skipped: the entry is outside input.
  const inside = function(rel) {
    return typeof rel === "string" && rel !== "" && rel.split("/").every(function(part) {
      return part !== "" && part !== "." && part !== "..";
    });
  };
  p.restore = function(snap) {
    for (const rel of snap.dirs || [])
      if (inside(rel)) FS.mkdirTree(p.path + "/" + rel);
    const files = snap.files || {};
    for (const rel of Object.keys(files)) {
      const f = files[rel];
      if (!inside(rel) || !f || typeof f.data !== "string") continue;
      const bin = atob(f.data);
      const bytes = new Uint8Array(bin.length);
      for (let i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
      const slash = rel.lastIndexOf("/");
      if (slash > 0) FS.mkdirTree(p.path + "/" + rel.substring(0, slash));
      FS.writeFile(p.path + "/" + rel, bytes);
      if (Number.isFinite(f.mtime)) FS.utime(p.path + "/" + rel, f.mtime, f.mtime);
    }
  };
  // Stores the folder if it changed. localStorage writes the entry whole or
  // not at all: a store that fails (storage full or refused) keeps the last one.
  p.store = function() {
    if (!p.ready || Module.morvaneGiven || performance.now() < p.retryAt) return;
    const now = p.fingerprint();
    if (now === p.stored) return;
    try {
      localStorage.setItem(KEY, JSON.stringify(p.snapshot()));
    } catch (e) {
      console.warn("morvane: the profile cannot be stored (" + e + ")");
      p.retryAt = performance.now() + 5000;
      return;
    }
    p.stored = now;
    p.stores++;
  };
  const ready = function(storeNow) {
    p.stored = storeNow ? "" : p.fingerprint();
    p.ready = true;
    p.store();
  };
  // Older pages kept the folder in IndexedDB (emscripten's IDBFS, the folder's
  // name as its database): read once, then kept in localStorage.
  const fromIndexedDb = function() {
    try {
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      ready(false);
      return;
    }
    FS.syncfs(true, function(err) {
      let snap = null;
      if (err) console.warn("morvane: the profile kept by an older page cannot be read (" + err + ")");
      else snap = p.snapshot();
      FS.unmount(path);
      if (snap) p.restore(snap);
      ready(snap !== null && snap.dirs.length + Object.keys(snap.files).length > 0);
    });
  };
  const begin = function() {
    if (Module.morvaneGiven) return;
    FS.mkdirTree(path);
    let text = null;
    try {
      text = localStorage.getItem(KEY);
    } catch (e) {
      // Storage refused (some private windows): the game runs, forgetting at reload.
      console.warn("morvane: the stored profile cannot be read (" + e + ")");
      ready(false);
      return;
    }
    if (text === null) {
      fromIndexedDb();
      return;
    }
    try {
      p.restore(JSON.parse(text));
    } catch (e) {
      // A damaged entry: kept aside as it was, and the game starts afresh.
      console.warn("morvane: the stored profile is damaged (" + e + "); kept as " + KEY + ".damaged");
      try {
        localStorage.setItem(KEY + ".damaged", text);
      } catch (e2) {
      }
    }
    ready(false);
  };
  // The page's script grants the profile to one tab at a time.
  (Module.morvaneHeld || Promise.resolve()).then(begin);
});

EM_JS(int, morvane_profile_ready, (), {
  const p = Module.morvaneProfile;
  return p && p.ready ? 1 : 0;
});

EM_JS(void, morvane_profile_store, (), {
  if (Module.morvaneProfile) Module.morvaneProfile.store();
});
// clang-format on

namespace platform::web {

void mountProfile(const std::string& dir) {
  morvane_profile_mount(dir.c_str());
}

bool profileReady() {
  return morvane_profile_ready() != 0;
}

void storeProfileChanges() {
  morvane_profile_store();
}

}  // namespace platform::web
