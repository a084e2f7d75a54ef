#pragma once
// The profile folder of the page. The page's file system lives in memory; its
// files are stored in the browser's localStorage as one entry, written whole and
// at once at the end of every frame that changed a file. A store either replaces
// the entry or leaves the previous one as it was, and it is done before the
// frame ends: whenever the page dies (reload, tab closed, browser gone) what is
// stored is what the game last wrote. Profiles kept by older pages in IndexedDB
// are brought over once.
//
// One tab of a profile plays at a time (the page's script holds the profile's
// lock, see morvane-page.js); the folder is read once that tab holds it.

#include <string>

namespace platform::web {

// Starts reading the stored profile into dir once this tab holds the profile;
// the app may use dir once profileReady() is true.
void mountProfile(const std::string& dir);
bool profileReady();

// Frame loop, end of every frame: when a file in the folder changed since the
// last store, stores the folder, unless this tab gave the profile away.
void storeProfileChanges();

}  // namespace platform::web
