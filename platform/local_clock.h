// The local time of day, and how long to sleep until the PC clock ticks next.
#pragma once

namespace suite {

// Seconds since local midnight, to the microsecond.
double localSecondsOfDay();

// Whole milliseconds from `seconds` (of the day) until the next 1/18.2 s tick
// boundary, at least 1, so that a wake-up always lands in the next tick.
int millisecondsToNextTick(double seconds);

}  // namespace suite
