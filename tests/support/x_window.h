// SPDX-License-Identifier: GPL-3.0-or-later
// Talking to a window on an X display the way a desktop would: reading its
// picture back and pressing its close button.
#pragma once

#include <string>

namespace suite::testing {

// Whether a client can connect to the display now.
bool acceptsClients(const std::string& display);

// What a window manager sends when the close button is pressed.
bool askWindowToClose(const std::string& display, unsigned long window);

struct WindowPixels {
  int width = 0, height = 0;
  std::string rgb;  // 8 bits a channel, row after row
};

// Holds the whole server for `seconds`, as a client that grabs it does: every
// other client waits until then. Returns once the grab is taken; the grab
// ends by itself.
bool grabServerFor(const std::string& display, double seconds);

// The window as the X server holds it, as import or xwd would read it.
bool readWindow(const std::string& display, unsigned long window, WindowPixels& out);

}  // namespace suite::testing
