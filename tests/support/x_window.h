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

// The window as the X server holds it, as import or xwd would read it.
bool readWindow(const std::string& display, unsigned long window, WindowPixels& out);

}  // namespace suite::testing
