// SPDX-License-Identifier: GPL-3.0-or-later
// Chance for the generators under test: a fixed list of fractions, or a
// seeded engine that gives the same long run every time.
#pragma once

#include <cstddef>
#include <random>
#include <stdexcept>
#include <vector>

#include "lessons/long/random_source.h"

namespace suite::testing {

inline RandomFraction sequence(std::vector<double> fractions) {
  return [fractions, next = std::size_t{0}]() mutable {
    if (next >= fractions.size()) throw std::out_of_range("the generator drew more than the test gave it");
    return fractions[next++];
  };
}

inline RandomFraction seededFractions(unsigned seed) {
  return [engine = std::mt19937_64(seed)]() mutable { return static_cast<double>(engine() >> 11) * 0x1.0p-53; };
}

}  // namespace suite::testing
