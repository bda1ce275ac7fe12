// SPDX-License-Identifier: GPL-3.0-or-later
// The local time of day.
#pragma once

namespace suite {

// Seconds since local midnight, to the microsecond.
double localSecondsOfDay();

}  // namespace suite
