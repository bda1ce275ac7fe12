// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart: Xlib's macros (None, Status, Bool) clash with everything else.
#include "platform/sdl/x11_desktop.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SUITE_WITH_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace suite {

bool windowIsManaged(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(SUITE_WITH_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // A window manager that follows the desktop's rules names its own window on the root.
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &value);
  const bool named = status == Success && type == XA_WINDOW && count == 1;
  if (value) XFree(value);
  return named;
#else
  (void)window;
  return true;
#endif
}

bool x11DisplayTakesClients(const char* display) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(SUITE_WITH_X11)
  Display* x = XOpenDisplay(display);
  if (x) XCloseDisplay(x);
  return x != nullptr;
#else
  (void)display;
  return true;
#endif
}

}  // namespace suite
