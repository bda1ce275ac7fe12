// Random sources that make generateFact give chosen facts.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "lessons/facts/fact.h"

namespace suite::testing {

// Hands out the fractions given, in order; running out is a test error.
class FractionSequence : public RandomSource {
 public:
  explicit FractionSequence(std::vector<double> fractions) : fractions_(std::move(fractions)) {}
  double fraction() override {
    if (next_ >= fractions_.size()) throw std::logic_error("the fractions ran out");
    return fractions_[next_++];
  }
  std::size_t taken() const { return next_; }

 private:
  std::vector<double> fractions_;
  std::size_t next_ = 0;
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
