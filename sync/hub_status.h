// SPDX-License-Identifier: GPL-3.0-or-later
// What an adult is told about the device's class hub: where it is, the class,
// when the hub last took every game that waited, how many wait now, and
// anything the adult must do (join again, a device removed from the class).
#pragma once

#include <string>

#include "base/outcome.h"

namespace suite {

// Lines, each ended by '\n', with "last sync: TIME" (the local time, or
// "never") and "waiting: N" among them. Reads; sends nothing.
Outcome<std::string> hubStatusText(const std::string& recordFile);

}  // namespace suite
