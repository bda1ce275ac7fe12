// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/join_throttle.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace suite::hub {

// Holds back an address after too many wrong join codes, counting them in one table under one
// mutex. A window starts at an address's first wrong try and does not slide with later ones. The
// caller asks here before trying a code and reports a wrong one to countWrong; both drop an entry
// whose window has passed.
std::optional<std::chrono::seconds> JoinThrottle::waitBeforeTrying(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const auto found = tries_.find(address);
  if (found == tries_.end() || found->second.wrong < wrongTriesAllowed) return std::nullopt;
  // Rounded up, so 0.2 seconds left is told as 1 and a wait still running never as 0.
  const auto left = std::chrono::ceil<std::chrono::seconds>(found->second.first + window - now);
  if (left.count() <= 0) {
    tries_.erase(found);
    return std::nullopt;
  }
  return left;
}

void JoinThrottle::countWrong(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto found = tries_.find(address);
  if (found != tries_.end() && now - found->second.first >= window) {
    tries_.erase(found);
    found = tries_.end();
  }
  if (found == tries_.end()) {
    // Only a new address needs room. makeRoom takes no lock itself: the mutex is already held here
    // and is not recursive.
    if (tries_.size() >= mostAddresses) makeRoom(now);
    tries_.emplace(address, Tries{now, 1});
    return;
  }
  ++found->second.wrong;
}

std::string JoinThrottle::countedAs(const std::string& address) {
  std::array<unsigned char, 16> bytes{};
  if (::inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) return address;
  constexpr std::array<unsigned char, 12> v4Mapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::equal(v4Mapped.begin(), v4Mapped.end(), bytes.begin()))
    return std::to_string(bytes[12]) + "." + std::to_string(bytes[13]) + "." + std::to_string(bytes[14]) + "." +
           std::to_string(bytes[15]);
  char network[32];
  // "2001:db8:1:2::7" becomes "2001:0db8:0001:0002::/64"; the last eight bytes are left out.
  std::snprintf(network, sizeof network, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
  return network;
}

std::size_t JoinThrottle::addressesKnown() {
  std::lock_guard lock(mutex_);
  return tries_.size();
}

void JoinThrottle::makeRoom(Clock::time_point now) {
  std::erase_if(tries_, [&](const auto& entry) { return now - entry.second.first >= window; });
  if (tries_.size() < mostAddresses) return;
  // Reached only when no window had passed: the entry with the oldest first try goes.
  tries_.erase(std::min_element(tries_.begin(), tries_.end(),
                                [](const auto& a, const auto& b) { return a.second.first < b.second.first; }));
}

}  // namespace suite::hub
