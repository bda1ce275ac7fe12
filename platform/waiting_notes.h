// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule of the tone queue, kept by every platform alike: the PC's
// background music buffer held 32 notes, and a note played while that many
// wait is dropped, so that a child hammering a key hears silence within a
// second of the last press and the program is never held up.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace suite {

inline constexpr std::size_t mostWaitingNotes = 32;

// The notes queued and not yet ended, each counted from when it is queued
// until its end, the one sounding included. Times in any one unit (seconds,
// samples), as long as they only grow.
class WaitingNotes {
 public:
  // Where a note of `length` queued at `now` starts: after every note still
  // waiting, or now; nothing when mostWaitingNotes wait, and it is dropped.
  std::optional<double> add(double now, double length) {
    while (!ends_.empty() && ends_.front() <= now) ends_.pop_front();
    if (ends_.size() >= mostWaitingNotes) return std::nullopt;
    const double start = ends_.empty() ? now : ends_.back();
    ends_.push_back(start + length);
    return start;
  }
  void clear() { ends_.clear(); }

 private:
  std::deque<double> ends_;  // oldest first
};

}  // namespace suite
