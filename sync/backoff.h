// SPDX-License-Identifier: GPL-3.0-or-later
// How long a device waits before it tries the hub again: exponential, with
// full jitter, so that a class's thirty tablets that lost the network at the
// same moment do not all come back at the same moment either.
#pragma once

#include <chrono>
#include <optional>
#include <random>

namespace suite {

inline constexpr std::chrono::seconds shortestRetry{1};
inline constexpr std::chrono::seconds longestRetry{300};

// After `failures` failed tries in a row (1 for the first): a time drawn
// evenly from shortestRetry up to shortestRetry * 2^(failures - 1), that
// ceiling held to longestRetry; never sooner than the hub's own Retry-After.
std::chrono::milliseconds retryDelay(int failures, std::optional<std::chrono::seconds> retryAfter,
                                     std::mt19937_64& random);

}  // namespace suite
