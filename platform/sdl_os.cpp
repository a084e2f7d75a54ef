/*
 * Turns the engine's requests to the system into SDL calls: links go through a replaceable opener,
 * and failures to open or copy go to the log, while the on-screen notice is used only if one was
 * given.
 */
#include "platform/sdl_os.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define MORVANE_OPENS_WITH_XDG 1
namespace {

// Whether an executable of that name is on the PATH.
bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t from = 0;
  while (from <= dirs.size()) {
    // The last entry has no colon after it, so the end of the string stands in: "/usr/bin:/bin"
    // gives to = 8, then 13, and from = 14 ends the loop. An unset PATH gives one empty entry,
    // which is skipped.
    const size_t to = std::min(dirs.find(':', from), dirs.size());
    const std::string dir = dirs.substr(from, to - from);
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

}  // namespace
#endif

bool SdlOs::openWithSystem(const std::string& url, std::string& why) {
#if defined(MORVANE_OPENS_WITH_XDG)
  // SDL passes the link on to xdg-open; without one nothing opens, and SDL
  // need not say so.
  if (!onPath("xdg-open")) {
    why = "xdg-open is not installed";
    return false;
  }
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    why = SDL_GetError();
    return false;
  }
  return true;
}

void SdlOs::openUrl(const std::string& url) {
  std::string why;
  // The reason stays empty when there is no opener or it gave none; the log line then uses a
  // general one.
  if (opener_ && opener_(url, why)) return;
  log_.error("Cannot open " + url + ": " + (why.empty() ? "no way to open links" : why));
  if (notice_) notice_(kNoBrowserNotice);
}

void SdlOs::shareText(const std::string& /*subject*/, const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log_.error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
    // Returning here keeps the notice from announcing a copy that failed.
    return;
  }
  if (notice_) notice_(kCopiedNotice);
}

void SdlOs::setTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

std::string SdlOs::clipboardText() {
  if (!SDL_HasClipboardText()) return {};
  char* raw = SDL_GetClipboardText();
  // Copied before the free, since SDL hands over a buffer the caller must release.
  std::string text(raw ? raw : "");
  SDL_free(raw);
  return text;
}

}  // namespace platform
