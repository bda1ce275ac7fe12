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

  // Nothing when the address may try a code; else how long until it may. A
  // class's devices behind one address (a school's router) joining at once
  // with the right code are never held up; tries at once may pass the limit
  // by the tries being answered at that moment, which the store's few
  // threads bound.
  std::optional<std::chrono::seconds> waitBeforeTrying(const std::string& address, Clock::time_point now);
  void countWrong(const std::string& address, Clock::time_point now);

  std::size_t addressesKnown();

  // What tries are counted by: an IPv4 address as it is, an IPv6 address by
  // its /64 network, which one household, school or stranger holds whole.
  static std::string countedAs(const std::string& address);

 private:
  struct Tries {
    Clock::time_point first;  // the first wrong try of the window
    int wrong = 0;
  };
  void makeRoom(Clock::time_point now);

  std::mutex mutex_;
  std::unordered_map<std::string, Tries> tries_;
};

}  // namespace suite::hub
