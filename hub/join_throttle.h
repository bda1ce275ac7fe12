// SPDX-License-Identifier: GPL-3.0-or-later
// Join codes tried from one network address, so that a code cannot be found
// by trying them all: a few wrong tries a minute, then the address waits.
// Safe from several threads at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace suite::hub {

class JoinThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int wrongTriesAllowed = 5;
  static constexpr std::chrono::seconds window{60};
  // A stranger with many addresses fills the table; it stays this size, the
  // longest-known addresses making way.
  static constexpr std::size_t mostAddresses = 10000;

  // A try from the address, counted as wrong until `right` says otherwise (so
  // that tries at once cannot all slip in before any is counted); or, when the
  // address has tried too many wrong codes, how long until it may try again.
  std::optional<std::chrono::seconds> begin(const std::string& address, Clock::time_point now);
  // The try begun was a right code: it does not count.
  void right(const std::string& address);

  std::size_t addressesKnown();

 private:
  struct Tries {
    Clock::time_point first;  // the first counted try of the window
    int counted = 0;
  };
  void makeRoom(Clock::time_point now);

  std::mutex mutex_;
  std::unordered_map<std::string, Tries> tries_;
};

}  // namespace suite::hub
