/*
 * Compares the window size SDL reports with the one the X server holds, and looks for a running
 * window manager. On other systems, or when SDL runs on another video driver, the question can't
 * be asked and the answers lean towards believing SDL.
 */
#include "platform/window_check.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace platform {

bool realWindowSize(SDL_Window* window, int& w, int& h) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // SDL reads the version to learn which layout the caller has, so it must be filled in before the
  // call. A build with X11 support can still run on another driver, so the x11 members count only
  // after the subsystem test.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
  w = a.width;
  h = a.height;
  return true;
#else
  (void)window, (void)w, (void)h;
  return false;
#endif
}

bool windowHasBelievedSize(SDL_Window* window) {
  int realW = 0, realH = 0;
  if (!realWindowSize(window, realW, realH)) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return realW == w && realH == h;
}

bool windowManagerMayRun(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  // A running window manager (any that carries out fullscreen requests) names
  // its check window on the root window.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;  // never named by anyone on this server
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int rc = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
  // A missing property also returns Success, but with type None and count 0, which means no
  // manager; a failed read proves nothing and yields true.
  const bool named = rc == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return rc != Success || named;
#else
  (void)window;
  return true;
#endif
}

}  // namespace platform
