// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/join_throttle.h"

#include <algorithm>

namespace suite::hub {

std::optional<std::chrono::seconds> JoinThrottle::waitBeforeTrying(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const auto found = tries_.find(address);
  if (found == tries_.end() || found->second.wrong < wrongTriesAllowed) return std::nullopt;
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
    if (tries_.size() >= mostAddresses) makeRoom(now);
    tries_.emplace(address, Tries{now, 1});
    return;
  }
  ++found->second.wrong;
}

std::size_t JoinThrottle::addressesKnown() {
  std::lock_guard lock(mutex_);
  return tries_.size();
}

void JoinThrottle::makeRoom(Clock::time_point now) {
  std::erase_if(tries_, [&](const auto& entry) { return now - entry.second.first >= window; });
  if (tries_.size() < mostAddresses) return;
  tries_.erase(std::min_element(tries_.begin(), tries_.end(),
                                [](const auto& a, const auto& b) { return a.second.first < b.second.first; }));
}

}  // namespace suite::hub
