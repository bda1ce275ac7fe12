// SPDX-License-Identifier: GPL-3.0-or-later
// Random sources that make generateFact give chosen facts.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "lessons/facts/fact.h"

namespace suite::testing {

// Hands out the fractions given, in order; running out is a test error.
// Copies, such as the RandomFraction a generator is given, share the place
// in the sequence.
class FractionSequence {
 public:
  explicit FractionSequence(std::vector<double> fractions)
      : state_(std::make_shared<State>(State{std::move(fractions), 0})) {}
  double operator()() const {
    if (state_->next >= state_->fractions.size()) throw std::logic_error("the fractions ran out");
    return state_->fractions[state_->next++];
  }
  std::size_t taken() const { return state_->next; }

 private:
  struct State {
    std::vector<double> fractions;
    std::size_t next;
  };
  std::shared_ptr<State> state_;
};

struct WantedFact {
  int first;
  int second;
  int pictureKind = 1;
  int tileChoice = 1;
};

// The middle of the fraction band that draws value v of n.
inline double fractionFor(int v, int n) { return (v - 0.5) / n; }

inline FractionSequence scriptedFacts(const std::vector<WantedFact>& facts) {
  std::vector<double> fractions;
  for (const WantedFact& f : facts) {
    fractions.push_back(fractionFor(f.first, 9));
    fractions.push_back(fractionFor(f.second, 9));
    fractions.push_back(fractionFor(f.pictureKind, 7));
    fractions.push_back(fractionFor(f.tileChoice, 5));
  }
  return FractionSequence(fractions);
}

}  // namespace suite::testing
