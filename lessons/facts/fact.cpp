// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/fact.h"

#include "console/spoken_words.h"
#include "record/mistakes.h"

namespace suite {

namespace {

// A generator that ever returned 1 would give a tenth digit or a sixth tile;
// the clamp keeps such a source inside the tables.
int draw(const RandomFraction& random, int choices) {
  const int value = static_cast<int>(random() * choices) + 1;
  return value < 1 ? 1 : value > choices ? choices : value;
}

}  // namespace

Fact generateFact(const RandomFraction& random) {
  Fact fact;
  fact.first = draw(random, 9);
  fact.second = draw(random, 9);
  fact.total = fact.first + fact.second;
  fact.firstText = std::to_string(fact.first);
  fact.secondText = std::to_string(fact.second);
  fact.totalText = std::to_string(fact.total);
  fact.pictureKind = draw(random, 7);
  fact.frameTile = frameTiles[static_cast<std::size_t>(draw(random, 5) - 1)];
  return fact;
}

std::string additionWords(const Fact& fact) { return spoken(SpokenWords::sum, {fact.firstText, fact.secondText}); }

std::string subtractionWords(const Fact& fact) {
  return spoken(SpokenWords::difference, {fact.totalText, fact.secondText});
}

int expectedDigit(const Fact& fact, int i) { return fact.totalText[static_cast<std::size_t>(i - 1)] - '0'; }

bool additionCrossesTen(const Fact& fact) { return factSeen(fact.first, fact.second, Operation::addition).crossesTen; }

bool subtractionCrossesTen(const Fact& fact) {
  return factSeen(fact.total, fact.second, Operation::subtraction).crossesTen;
}

}  // namespace suite
