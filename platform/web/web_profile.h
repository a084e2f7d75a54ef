#pragma once
// The profile folder kept in the browser's IndexedDB. The page's file system
// lives in memory; the stored copy is read back once at start and written after
// the app's files change, so settings and saves survive a reload.

#include <string>

namespace platform::web {

// Mounts dir on IndexedDB and starts reading the stored files back into it;
// the app may use dir once profileReady() is true.
void mountProfile(const std::string& dir);
bool profileReady();

// Frame loop, end of every frame: when a file in the folder changed since the
// last store, stores the folder. One store runs at a time; changes made while
// it runs are taken together by the next, so a burst of writes is one batch.
void storeProfileChanges();

}  // namespace platform::web
