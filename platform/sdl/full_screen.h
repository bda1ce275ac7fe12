// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen and back for the suite's window. A window manager (or a
// Wayland compositor) makes SDL's full screen; without one, as in a bare
// kiosk session, nothing would resize the window, so the window itself is
// made borderless and as large as its display, and put back afterwards.
#pragma once

#include <SDL.h>

namespace suite {

class FullScreen {
 public:
  explicit FullScreen(SDL_Window* window) : window_(window) {}

  bool on() const { return on_; }
  // Asks nothing and waits for no one: a toggle never hangs on a window
  // manager that is not there.
  void set(bool on);

 private:
  void fillDisplay();
  void restoreWindow();

  SDL_Window* window_;
  bool on_ = false;
  bool byHand_ = false;  // made without a window manager, so undone the same way
  SDL_Rect windowed_{};
};

}  // namespace suite
