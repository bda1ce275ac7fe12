// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/random_source.h"

#include <algorithm>

namespace suite {

int drawBelow(const RandomFraction& random, int limit) {
  // An injected source may hand back 1 or more; a draw must still stay below the limit.
  return std::clamp(static_cast<int>(random() * limit), 0, limit - 1);
}

}  // namespace suite
