// SPDX-License-Identifier: GPL-3.0-or-later
// What only the X server can say: whether a window manager arranges the
// suite's window (a school's bare kiosk session has none, and there full
// screen must be made by hand; on Wayland the compositor always does it),
// and whether a display takes clients at all.
#pragma once

#include <SDL.h>

namespace suite {

bool windowIsManaged(SDL_Window* window);

// Connects and lets go: while another client holds the server grabbed this
// waits for it, as every client must. False when no X server answers there
// or it refuses the suite; true, too, where the suite is built without X.
bool x11DisplayTakesClients(const char* display);

}  // namespace suite
