// SPDX-License-Identifier: GPL-3.0-or-later
// X errors that are no reason to end the suite, and the loss of its window
// or its display, which is an ordinary end.
#pragma once

#include <SDL.h>

#include <functional>

namespace suite {

// When an event arrives during a wait, SDL wakes the wait by sending the
// window an event from a second connection to the X server. The server may
// take that after the window is gone (the close button's event, then the
// window destroyed at once), and answers with BadWindow, which Xlib's default
// handler turns into the end of the process with status 1. Such an error is
// let pass; every other goes to the handler there was. Before SDL starts;
// nothing without libX11.
void letLateWakeUpsPass();

// Once the window is there. A window destroyed from outside (xdotool
// windowclose) asks the suite to end, as the close button does. A connection
// the server has closed (xkill, a server that stopped) leaves nothing SDL can
// be called for again, not even to take the window down: `lastWords` is done
// and the process ends at once with status 0.
void endSuiteWhenLost(SDL_Window* window, std::function<void()> lastWords);
// Before the window and what `lastWords` needs are gone.
void stopWatchingForLoss();

}  // namespace suite
