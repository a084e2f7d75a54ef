#include "platform/web/web_profile.h"

#include <emscripten.h>

// State lives on the JS side (Module.morvaneProfile) beside the file system it watches.
// The C++ formatter leaves the JavaScript below alone.
// clang-format off
EM_JS(void, morvane_profile_mount, (const char* dir), {
  const path = UTF8ToString(dir);
  const p =
      Module.morvaneProfile = {path : path, ready : false, busy : false, stored : "", retryAt : 0};
  // A cheap fingerprint of the folder: every entry's path, node, size and time.
  p.fingerprint = function() {
    let s = "";
    const walk = function(d) {
      for (const name of FS.readdir(d)) {
        if (name === "." || name === "..") continue;
        const q = d + "/" + name;
        const st = FS.stat(q);
        s += q + ":" + st.ino + ":" + st.size + ":" + st.mtime.getTime() + ";";
        if (FS.isDir(st.mode)) walk(q);
      }
    };
    walk(p.path);
    return s;
  };
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(
      true, function(err) {
        // Without IndexedDB (some private windows) the game runs, forgetting at reload.
        if (err) console.warn("morvane: the stored profile cannot be read (" + err + ")");
        p.stored = p.fingerprint();
        p.ready = true;
      });
});

EM_JS(int, morvane_profile_ready, (), {
  const p = Module.morvaneProfile;
  return p && p.ready ? 1 : 0;
});

EM_JS(void, morvane_profile_store, (), {
  const p = Module.morvaneProfile;
  if (!p || !p.ready || p.busy || performance.now() < p.retryAt) return;
  const now = p.fingerprint();
  if (now === p.stored) return;
  p.busy = true;
  FS.syncfs(
      false, function(err) {
        p.busy = false;
        if (err) {
          console.warn("morvane: the profile cannot be stored (" + err + ")");
          p.retryAt = performance.now() + 5000;
          return;
        }
        p.stored = now;
      });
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
