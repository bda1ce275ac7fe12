// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/join_throttle.h"

#include <algorithm>

namespace suite::hub {

std::optional<std::chrono::seconds> JoinThrottle::begin(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto found = tries_.find(address);
  if (found != tries_.end() && now - found->second.first >= window) {
    tries_.erase(found);
    found = tries_.end();
  }
  if (found == tries_.end()) {
    if (tries_.size() >= mostAddresses) makeRoom(now);
    tries_[address] = Tries{now, 1};
    return std::nullopt;
  }
  Tries& tries = found->second;
  if (tries.counted >= wrongTriesAllowed) {
    const auto left = std::chrono::ceil<std::chrono::seconds>(tries.first + window - now);
    return std::max(left, std::chrono::seconds(1));
  }
  ++tries.counted;
  return std::nullopt;
}

void JoinThrottle::right(const std::string& address) {
  std::lock_guard lock(mutex_);
  const auto found = tries_.find(address);
  if (found != tries_.end() && --found->second.counted <= 0) tries_.erase(found);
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
