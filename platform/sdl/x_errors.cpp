#include "platform/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace suite {

namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

XErrorHandler before = nullptr;

int passLateWakeUps(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return before ? before(display, error) : 0;
}

}  // namespace

// Looked up rather than linked, and before SDL starts: SDL keeps the handler
// it finds and puts it back when it closes its connections, which is when
// such an error is read. The same libX11 SDL uses, loaded here if SDL would
// load it later.
void letLateWakeUpsPass() {
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
  if (!x11) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  if (!set) return;
  const XErrorHandler previous = set(passLateWakeUps);
  if (previous != passLateWakeUps) before = previous;
}

}  // namespace suite
