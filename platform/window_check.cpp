/*
 * Compares the window attributes held by the X server with the size SDL reports.
 */
#include "platform/window_check.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

bool windowHasBelievedSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version to know which layout of the struct the caller expects,
  // so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  XWindowAttributes a;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return a.width == w && a.height == h;
#else
  (void)window;
  return true;
#endif
}

}  // namespace platform
