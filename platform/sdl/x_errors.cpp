// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/x_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace suite {

namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);

XErrorHandler before = nullptr;
XIOErrorHandler beforeOnLostConnection = nullptr;
std::atomic<unsigned long> watchedWindow{0};
std::atomic<bool> windowLost{false};
std::function<void()> lastWordsOnLostDisplay;  // empty: no window watched

bool aboutTheWatchedWindow(const XErrorEvent& error) {
  const unsigned long window = watchedWindow;
  return window != 0 && error.resourceid == window &&
         (error.error_code == BadWindow || error.error_code == BadDrawable);
}

// Called from inside Xlib, which must not be called again from here; SDL's
// event queue may be. The main thread's wait takes the event as it takes the
// close button's; once the window is gone, whatever SDL still does with it
// fails too, and passes.
int passLateWakeUps(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if (windowLost || aboutTheWatchedWindow(*error)) {
    if (!windowLost.exchange(true)) {
      SDL_Event event{};
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    }
    return 0;
  }
  return before ? before(display, error) : 0;
}

// Xlib ends the process once this returns; SDL, asked to go on, would wait
// for the server's answers forever. So the end is made here.
int endOnLostConnection(Display* display) {
  if (!lastWordsOnLostDisplay) return beforeOnLostConnection ? beforeOnLostConnection(display) : 0;
  lastWordsOnLostDisplay();
  std::fflush(nullptr);
  std::_Exit(0);
}

void* libX11() { return dlopen("libX11.so.6", RTLD_LAZY); }

}  // namespace

// Looked up rather than linked, and before SDL starts: SDL keeps the handler
// it finds and puts it back when it closes its connections, which is when
// such an error is read. The same libX11 SDL uses, loaded here if SDL would
// load it later.
void letLateWakeUpsPass() {
  void* x11 = libX11();
  if (!x11) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  if (!set) return;
  const XErrorHandler previous = set(passLateWakeUps);
  if (previous != passLateWakeUps) before = previous;
}

void endSuiteWhenLost(SDL_Window* window, std::function<void()> lastWords) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  void* x11 = libX11();
  auto set = x11 ? reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler")) : nullptr;
  if (!set) return;
  lastWordsOnLostDisplay = std::move(lastWords);
  const XIOErrorHandler previous = set(endOnLostConnection);
  if (previous != endOnLostConnection) beforeOnLostConnection = previous;
  watchedWindow = info.info.x11.window;
  windowLost = false;
#else
  (void)window;
  (void)lastWords;
#endif
}

void stopWatchingForLoss() {
  watchedWindow = 0;
  lastWordsOnLostDisplay = nullptr;
}

}  // namespace suite
