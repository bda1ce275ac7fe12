// SPDX-License-Identifier: GPL-3.0-or-later
// Where the problems of every lesson take their chance from: the console's
// random fractions in a lesson, a fixed sequence in a test.
#pragma once

#include <functional>

namespace suite {

// Returns r with 0 <= r < 1 on every call.
using RandomFraction = std::function<double()>;

}  // namespace suite
