// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/fact.h"

#include <gtest/gtest.h>

#include "tests/facts/scripted_facts.h"

namespace suite {
namespace {

using testing::FractionSequence;

// Checks how generateFact turns random fractions into a fact, and how expectedDigit reads the
// total's digits. A scripted sequence stands in for the random source, so each fraction can be
// traced to the field it decides. A fraction is multiplied by the number of choices, cut to a
// whole number and raised by one, which makes the order of the draws part of what is tested.
TEST(GenerateFact, DrawsFirstSecondPictureAndTileInThatOrder) {
  // The fifth fraction is a spare: taking it would show in the count below. 0.999 * 9 = 8.99 gives
  // 9, and 0.5 * 7 = 3.5 gives kind 4.
  FractionSequence random({0.0, 0.999, 0.5, 0.61, 0.0});
  const Fact fact = generateFact(random);
  EXPECT_EQ(random.taken(), 4u);
  EXPECT_EQ(fact.first, 1);
  EXPECT_EQ(fact.second, 9);
  EXPECT_EQ(fact.total, 10);
  EXPECT_EQ(fact.firstText, "1");
  EXPECT_EQ(fact.secondText, "9");
  EXPECT_EQ(fact.totalText, "10");
  EXPECT_EQ(fact.pictureKind, 4);
  EXPECT_EQ(fact.frameTile, TileString("\x66\x56"));
}

struct Draw {
  double fraction;
  int digit;  // of nine
  int kind;   // of seven
  int tile;   // of five
};

class GenerateFactBands : public ::testing::TestWithParam<Draw> {};

TEST_P(GenerateFactBands, EachDrawIsTheWholePartOfItsShareOfTheBand) {
  const Draw d = GetParam();
  // One fraction feeds all four draws, so a single row checks three band widths: 0.2 gives 1.8 of
  // nine, 1.4 of seven and 1.0 of five, which is choice 2 in each.
  FractionSequence random({d.fraction, d.fraction, d.fraction, d.fraction});
  const Fact fact = generateFact(random);
  EXPECT_EQ(fact.first, d.digit);
  EXPECT_EQ(fact.second, d.digit);
  EXPECT_EQ(fact.pictureKind, d.kind);
  EXPECT_EQ(fact.frameTile, frameTiles[static_cast<std::size_t>(d.tile - 1)]);
}

// 0.1111 and 0.1112 lie on either side of 1/9: times nine they are 0.9999 and 1.0008, so the digit
// goes from 1 to 2.
INSTANTIATE_TEST_SUITE_P(Bands, GenerateFactBands,
                         ::testing::Values(Draw{0.0, 1, 1, 1}, Draw{0.1111, 1, 1, 1}, Draw{0.1112, 2, 1, 1},
                                           Draw{0.2, 2, 2, 2}, Draw{0.5, 5, 4, 3}, Draw{0.8, 8, 6, 5},
                                           Draw{0.9999999, 9, 7, 5},
                                           // A source that breaks its promise stays inside the tables.
                                           Draw{1.0, 9, 7, 5}));

struct Answer {
  int first;
  int second;
  std::string totalText;
  std::vector<int> digits;
};

class ExpectedDigits : public ::testing::TestWithParam<Answer> {};

TEST_P(ExpectedDigits, AreTheTotalsDigitsLeftToRight) {
  const Answer a = GetParam();
  // fractionFor aims at the middle of a band, clear of rounding at its edges: 4 of nine is 3.5 /
  // 9, which comes back as 4.
  FractionSequence random({testing::fractionFor(a.first, 9), testing::fractionFor(a.second, 9), 0.0, 0.0});
  const Fact fact = generateFact(random);
  EXPECT_EQ(fact.totalText, a.totalText);
  ASSERT_EQ(fact.totalText.size(), a.digits.size());
  // Digit places count from 1 at the left: in 18, place 1 is 1 and place 2 is 8.
  for (std::size_t i = 0; i < a.digits.size(); ++i)
    EXPECT_EQ(expectedDigit(fact, static_cast<int>(i) + 1), a.digits[i]);
}

INSTANTIATE_TEST_SUITE_P(Totals, ExpectedDigits,
                         ::testing::Values(Answer{9, 9, "18", {1, 8}}, Answer{1, 1, "2", {2}},
                                           Answer{4, 6, "10", {1, 0}}, Answer{4, 5, "9", {9}}));

}  // namespace
}  // namespace suite
