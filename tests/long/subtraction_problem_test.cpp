// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/subtraction_problem.h"

#include <gtest/gtest.h>

#include "lessons/long/digits.h"
#include "random_sequence.h"

namespace suite {
namespace {

// Checks how subtraction problems work out their borrowing and which numbers the generator
// accepts. Working digits are the minuend's digits after borrowing, from the left, with an unused
// 0 at index 0. Two problems are worked by hand, a scripted run follows the generator through its
// refusals, and a seeded run checks the rules for every length from two to five.
TEST(MakeSubtractionProblem, OneBorrowFromTheTens) {
  const SubtractionProblem p = makeSubtractionProblem(2, 52, 17);
  // 2 is less than 7, so the ones become 12 and the tens drop from 5 to 4.
  EXPECT_EQ(p.workingDigits, (std::vector<int>{0, 4, 12}));
  EXPECT_EQ(p.workingTexts, (std::vector<std::string>{"0", "4", "12"}));
  EXPECT_TRUE(borrows(p, 2));
  EXPECT_FALSE(borrows(p, 1));
  EXPECT_TRUE(crossedOut(p, 1));
  EXPECT_EQ(answerDigit(p, 1), 3);
  EXPECT_EQ(answerDigit(p, 2), 5);
}

TEST(MakeSubtractionProblem, TwoNeighbouringBorrows) {
  const SubtractionProblem p = makeSubtractionProblem(3, 523, 287);
  // The ones borrow and become 13, leaving 1 in the tens. That is less than 8, so the tens borrow
  // as well and become 11, and the hundreds drop to 4.
  EXPECT_EQ(p.workingDigits, (std::vector<int>{0, 4, 11, 13}));
  EXPECT_EQ(p.differenceText, "236");
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(crossedOut(p, c)) << c;
  EXPECT_FALSE(borrows(p, 1));
}

TEST(GenerateSubtractionProblem, ThrowsAwayAllThreeNumbersWhenARuleFails) {
  using testing::sequence;
  // 305 has a 0; 512 - 498 leaves one digit; 345 - 7 takes away one digit;
  // 0.05 gives 50 of 1000, too short, and is drawn again at once.
  const SubtractionProblem p = generateSubtractionProblem(
      3, sequence({0.305, 0.5, 0.512, 498.5 / 512, 0.345, 7.5 / 345, 0.05, 0.523, 287.5 / 523}));
  // The second fraction of a pair is scaled by the minuend: 287.5 / 523 gives 287.5, cut to 287. A
  // refused pair uses up both its fractions, while 0.05 uses only its own, so the nine fractions
  // end exactly at this problem.
  EXPECT_EQ(p.minuend, 523);
  EXPECT_EQ(p.subtrahend, 287);
}

TEST(GenerateSubtractionProblem, KeepsEveryBorrowSimpleOverManyDraws) {
  const RandomFraction random = testing::seededFractions(99);
  for (int d = 2; d <= 5; ++d) {
    for (int draw = 0; draw < 2000; ++draw) {
      const SubtractionProblem p = generateSubtractionProblem(d, random);
      // Without a 0 in the minuend, a column that has to lend always has at least 1 of its own to
      // give.
      ASSERT_EQ(p.minuendText.find('0'), std::string::npos) << p.minuendText;
      for (const std::string* text : {&p.minuendText, &p.subtrahendText, &p.differenceText})
        ASSERT_EQ(text->size(), static_cast<std::size_t>(d)) << p.minuend << " - " << p.subtrahend;
      ASSERT_LT(p.subtrahend, p.minuend);
      ASSERT_EQ(p.difference, p.minuend - p.subtrahend);
      ASSERT_EQ(p.workingDigits[0], 0);
      // The first column has no neighbour on its left to borrow from.
      ASSERT_FALSE(borrows(p, 1));
      for (int c = 1; c <= d; ++c) {
        ASSERT_GE(p.workingDigits[c], 0);
        // A column borrows only when it holds less than the digit taken away, so at most 8, and 8
        // + 10 = 18.
        ASSERT_LE(p.workingDigits[c], 18);
        ASSERT_EQ(answerDigit(p, c), p.workingDigits[c] - subtrahendDigit(p, c));
      }
    }
  }
}

}  // namespace
}  // namespace suite
