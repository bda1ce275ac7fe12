// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart: Xlib's macros (None, Status, Bool) clash with everything else.
#include "tests/support/x_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "tests/support/x_image_colours.h"

namespace suite::testing {

namespace {

// A failed request (say, reading a window not yet mapped) must not end the test program.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Opening a connection is the test itself: it succeeds only if a server answers at that display
// and lets this client in.
bool acceptsClients(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (x) XCloseDisplay(x);
  return x != nullptr;
}

// Sends the message a window manager sends when the user clicks the close button. The program
// decides what to do with it, so true means only that the event was sent, not that the window is
// gone.
bool askWindowToClose(const std::string& display, unsigned long window) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  // Format 32 means the data is read as longs, which is why data.l is filled.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
  XSync(x, False);
  XCloseDisplay(x);
  return sent;
}

// Holds up the other clients of the display for the given time, while the caller goes on at once.
bool grabServerFor(const std::string& display, double seconds) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  XGrabServer(x);
  // Waits until the server has handled the grab, so it is in force when this returns.
  XSync(x, False);
  // The connection belongs to the thread from here on, which lets go of the grab and closes it.
  std::thread([x, seconds] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    XUngrabServer(x);
    XCloseDisplay(x);
  }).detach();
  return true;
}

bool readWindow(const std::string& display, unsigned long window, WindowPixels& out) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  // The handler is shared by the whole process, so the earlier one is kept and put back at the
  // end.
  auto* previous = XSetErrorHandler(ignoreError);
  XWindowAttributes attributes{};
  XImage* image = nullptr;
  if (XGetWindowAttributes(x, window, &attributes))
    image = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  // Without an image `out` stays as it was, and the result is false.
  if (image) {
    out.width = attributes.width;
    out.height = attributes.height;
    out.rgb.clear();
    out.rgb.reserve(3 * static_cast<std::size_t>(out.width) * out.height);
    const ImageColours colours(*image);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        // Here x is the column and hides the connection of the same name.
        const unsigned long pixel = XGetPixel(image, x, y);
        out.rgb.push_back(static_cast<char>(colours.red(pixel)));
        out.rgb.push_back(static_cast<char>(colours.green(pixel)));
        out.rgb.push_back(static_cast<char>(colours.blue(pixel)));
      }
    XDestroyImage(image);
  }
  // Lets outstanding errors arrive while they are still ignored, before the earlier handler
  // returns.
  XSync(x, False);
  XSetErrorHandler(previous);
  XCloseDisplay(x);
  return image != nullptr;
}

}  // namespace suite::testing
