// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart: Xlib's macros (None, Status, Bool) clash with everything else.
#include "bench/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include "platform/picture_layout.h"
#include "tests/support/x_image_colours.h"

namespace suite::bench {

namespace {

// XTEST is loaded when it is needed, so the benchmarks build without its
// development files; libXtst comes with xdotool.
using FakeKeyEvent = int (*)(Display*, unsigned int keycode, int isPress, unsigned long delay);

// Xlib's default handler ends the process. With this one, a window that vanishes between two
// requests only makes the call fail, and the caller sees that in its result.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Every member starts out null, so the destructor can tell how far open() got and release just
// that much.
struct XSession::Connection {
  Display* display = nullptr;
  void* xtest = nullptr;
  FakeKeyEvent fakeKey = nullptr;
  Atom pidAtom = 0;
};

std::unique_ptr<XSession> XSession::open(const std::string& display, std::string& why) {
  std::unique_ptr<XSession> session(new XSession);
  session->x_ = std::make_unique<Connection>();
  Connection& x = *session->x_;
  x.display = XOpenDisplay(display.c_str());
  if (!x.display) {
    why = "cannot open display " + display;
    return nullptr;
  }
  // The handler belongs to the whole process, not to this display, so it also covers other Xlib
  // connections.
  XSetErrorHandler(ignoreError);
  x.xtest = dlopen("libXtst.so.6", RTLD_NOW);
  // The pointer stays null whether the library or the symbol is missing, so one check covers both.
  if (x.xtest) x.fakeKey = reinterpret_cast<FakeKeyEvent>(dlsym(x.xtest, "XTestFakeKeyEvent"));
  if (!x.fakeKey) {
    why = "libXtst.so.6 (XTEST) is not installed";
    return nullptr;
  }
  x.pidAtom = XInternAtom(x.display, "_NET_WM_PID", False);
  return session;
}

XSession::~XSession() {
  if (!x_) return;
  // The display goes first: closing it runs hooks that libXtst may have registered, and their code
  // must still be loaded.
  if (x_->display) XCloseDisplay(x_->display);
  if (x_->xtest) dlclose(x_->xtest);
}

// Looks only at direct children of the root, bottom of the stack first, and stops at the first
// viewable one whose pid matches.
unsigned long XSession::windowOf(pid_t pid) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  unsigned long found = 0;
  if (!XQueryTree(x_->display, DefaultRootWindow(x_->display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x_->display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    // A window without the property still gives Success, but with no items. Xlib hands over 32-bit
    // items as longs, hence the cast to unsigned long even where that has 64 bits.
    if (XGetWindowProperty(x_->display, children[i], x_->pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &left, &data) == Success &&
        data && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
      found = children[i];
    // Freed outside the match, since a property that failed the checks may have been allocated
    // too.
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

bool XSession::size(unsigned long window, int& width, int& height) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(x_->display, window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

bool XSession::read(unsigned long window, testing::WindowPixels& out) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(x_->display, window, &attributes)) return false;
  return read(window, 0, 0, attributes.width, attributes.height, out);
}

// The area must lie inside a viewable window, or the server refuses it and the result is false
// with `out` untouched.
bool XSession::read(unsigned long window, int x, int y, int width, int height, testing::WindowPixels& out) {
  XImage* image = XGetImage(x_->display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (!image) return false;
  out.width = width;
  out.height = height;
  out.rgb.resize(3 * static_cast<std::size_t>(width) * height);
  const testing::ImageColours colours(*image);
  // Straight from the image's bytes where they are 32-bit words in our order;
  // a pixel at a time through Xlib otherwise.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  char* to = out.rgb.data();
  for (int row = 0; row < height; ++row) {
    // Rows may be padded, so each starts at a multiple of bytes_per_line, not of the width.
    const auto* words = reinterpret_cast<const std::uint32_t*>(image->data + row * image->bytes_per_line);
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = direct ? words[column] : XGetPixel(image, column, row);
      *to++ = static_cast<char>(colours.red(pixel));
      *to++ = static_cast<char>(colours.green(pixel));
      *to++ = static_cast<char>(colours.blue(pixel));
    }
  }
  XDestroyImage(image);
  return true;
}

testing::ScreenRgb XSession::readScreen(unsigned long window, int first, int last) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(x_->display, window, &attributes)) return {};
  const PictureLayout layout = layoutPicture(attributes.width, attributes.height);
  // Samples the middle of each screen row: with layout.y 40 and layout.height 600, row 10 gives 40
  // + int(10.5 * 3) = 71.
  auto windowY = [&](int y) { return layout.y + static_cast<int>((y + 0.5) * layout.height / screenHeight); };
  const int top = windowY(first), bottom = windowY(last);
  // Full width but only the rows needed, so wx indexes the image directly while y must have `top`
  // taken off.
  XImage* image = XGetImage(x_->display, window, 0, top, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(bottom - top + 1), AllPlanes, ZPixmap);
  if (!image) return {};
  const testing::ImageColours colours(*image);
  testing::ScreenRgb screen;
  screen.reserve(static_cast<std::size_t>(screenWidth) * (last - first + 1));
  for (int y = first; y <= last; ++y)
    for (int x = 0; x < screenWidth; ++x) {
      const int wx = layout.x + static_cast<int>((x + 0.5) * layout.width / screenWidth);
      const unsigned long pixel = XGetPixel(image, wx, windowY(y) - top);
      screen.push_back({colours.red(pixel), colours.green(pixel), colours.blue(pixel)});
    }
  XDestroyImage(image);
  return screen;
}

void XSession::focus(unsigned long window) {
  XSetInputFocus(x_->display, window, RevertToParent, CurrentTime);
  // Waits until the server has handled the focus change, so a following tap goes to the new
  // window.
  XSync(x_->display, False);
}

bool XSession::tap(const std::string& key) {
  const KeySym symbol = XStringToKeysym(key.c_str());
  // Code 0 means that no key on the current keyboard map carries the symbol. No modifier is
  // pressed, so "N" would press the same key as "n".
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(x_->display, symbol);
  if (!code) return false;
  // The last argument is a delay in milliseconds; CurrentTime is 0, so both events happen at once.
  x_->fakeKey(x_->display, code, True, CurrentTime);
  x_->fakeKey(x_->display, code, False, CurrentTime);
  // Sends the events now instead of leaving them in Xlib's buffer, without waiting for a reply.
  XFlush(x_->display);
  return true;
}

}  // namespace suite::bench
