// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/backoff.h"

#include <algorithm>

namespace suite {

std::chrono::milliseconds retryDelay(int failures, std::optional<std::chrono::seconds> retryAfter,
                                     std::mt19937_64& random) {
  using std::chrono::milliseconds;
  const milliseconds shortest = shortestRetry, longest = longestRetry;
  milliseconds ceiling = shortest;
  for (int i = 1; i < failures && ceiling < longest; ++i) ceiling *= 2;
  ceiling = std::min(ceiling, longest);
  std::uniform_int_distribution<milliseconds::rep> draw(shortest.count(), ceiling.count());
  const milliseconds drawn(draw(random));
  // A hub that says when to come back knows its own load; still never past the longest wait.
  return retryAfter ? std::clamp(milliseconds(*retryAfter), drawn, longest) : drawn;
}

}  // namespace suite
