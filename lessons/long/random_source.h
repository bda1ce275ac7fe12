// Where the problem generators take their chance from: the console's random
// fractions in a lesson, a fixed sequence in a test.
#pragma once

#include <functional>

namespace suite {

// Returns r with 0 <= r < 1 on every call.
using RandomFraction = std::function<double()>;

// A whole number from 0 to limit - 1, as the generators draw them: the whole
// part of r x limit.
int drawBelow(const RandomFraction& random, int limit);

}  // namespace suite
