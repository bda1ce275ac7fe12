// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing up SDL's video on a desktop that may be odd: a display held up
// for a while by another client's grab, or a session with no message bus.
#pragma once

#include <string>

#include "base/outcome.h"

namespace suite {

// With no session bus, a program that asks for one gets a bus daemon
// started for it (D-Bus autolaunch) that outlives it; SDL asks only to
// find an input method, which such a session has none of. Told there is
// no bus, nothing is started. Before SDL starts.
void startNoSessionBus();

// SDL's video on the display the environment names, waiting for it while
// it answers; when there is none, a failure in the one line an adult reads
// (the display and the reason that really stopped it).
Outcome<> startVideo();

}  // namespace suite
