// SPDX-License-Identifier: GPL-3.0-or-later
// How the long lessons' problem generators draw their numbers.
#pragma once

#include "lessons/random_fraction.h"

namespace suite {

// A whole number from 0 to limit - 1, as the generators draw them: the whole
// part of r x limit.
int drawBelow(const RandomFraction& random, int limit);

}  // namespace suite
