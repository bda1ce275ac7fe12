// SPDX-License-Identifier: GPL-3.0-or-later
// What a run notes for the headless runner's log, one kind of event each.
#pragma once

#include <string_view>

namespace suite {

enum class TraceEvent {
  key,       // a key the program read, by its name
  tap,       // a tap the program took, by its text row
  tune,      // a tune played, as the program wrote it
  beep,      // the bell of a printed character 7
  run,       // a program asked to start another, by name
  end,       // the suite ended
  clamped,   // the cursor was moved off the screen and held to its edge
  scrolled,  // printing ran off the last row and the screen moved up
  report,    // a game's right answers, tries and percentage
};

// The event's name in the log: "key", "tune", ...
constexpr std::string_view traceEventName(TraceEvent event) {
  switch (event) {
    case TraceEvent::key: return "key";
    case TraceEvent::tap: return "tap";
    case TraceEvent::tune: return "tune";
    case TraceEvent::beep: return "beep";
    case TraceEvent::run: return "run";
    case TraceEvent::end: return "end";
    case TraceEvent::clamped: return "clamped";
    case TraceEvent::scrolled: return "scrolled";
    case TraceEvent::report: return "report";
  }
  return "?";
}

}  // namespace suite
