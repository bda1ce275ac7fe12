// SPDX-License-Identifier: GPL-3.0-or-later
// One-digit facts: the addition drill asks first + second, the subtraction
// drill total - second, so one generator serves both.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "lessons/random_fraction.h"

namespace suite {

struct Fact {
  int first = 1;
  int second = 1;
  int total = 2;
  std::string firstText;
  std::string secondText;
  std::string totalText;
  int pictureKind = 1;  // 1-7
  TileString frameTile;
};

// The patterns the frame band takes when a problem ends.
inline const std::array<TileString, 5> frameTiles = {TileString{"\xCC"}, TileString{"\xFF"}, TileString{"\x22"},
                                                     TileString{"\x66\x56"}, TileString{"\xAA\xEE"}};

Fact generateFact(const RandomFraction& random);

// The fact as a reader hears it asked: "4 plus 7", "12 minus 5".
std::string additionWords(const Fact& fact);
std::string subtractionWords(const Fact& fact);

// Digit i (from 1, left to right) of totalText.
int expectedDigit(const Fact& fact, int i);

// For the adult's record: the addition fact first + second, and whether its
// answer lies on the other side of ten (9 + 6; 4 + 6 reaches ten, and does not
// cross it).
bool additionCrossesTen(const Fact& fact);
// The subtraction fact total - second, likewise (13 - 5; not 10 - 3).
bool subtractionCrossesTen(const Fact& fact);

}  // namespace suite
