// Whether something on the desktop arranges the suite's window: a window
// manager on X11, the compositor itself on Wayland. A school's bare kiosk
// session has none, and there a window's full screen must be made by hand.
#pragma once

#include <SDL.h>

namespace suite {

bool windowIsManaged(SDL_Window* window);

}  // namespace suite
