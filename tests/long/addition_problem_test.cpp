// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/addition_problem.h"

#include <gtest/gtest.h>

#include <numeric>

#include "lessons/long/digits.h"
#include "random_sequence.h"

namespace suite {
namespace {

using testing::sequence;

// Checks how addition problems are generated from fractions and how sums, column sums and carries
// are derived from their addends. Scripted fractions fix the redraw and the upper end of the
// range, a seeded stream sweeps two to five digits with two to four addends, and hand-picked
// addends give exact figures to compare. Columns count from 1 at the left; column 0 stands before
// the addends and holds only what column 1 carries out.
TEST(GenerateAdditionProblem, DrawsAgainBelowTheLowestNumberOfTheLength) {
  // 0.09 gives 9, which has one digit too few; 0.10 gives 10, which is kept.
  const AdditionProblem p = generateAdditionProblem(2, 2, sequence({0.09, 0.10, 0.0, 0.105}));
  EXPECT_EQ(p.addends, (std::vector<int>{10, 10}));
  EXPECT_EQ(p.sumText, "20");
}

TEST(GenerateAdditionProblem, LargestTwoDigitProblem) {
  // A fraction is scaled by 100 and cut down to a whole number: 0.995 gives 99.5 and so 99, never
  // 100.
  const AdditionProblem p = generateAdditionProblem(2, 2, sequence({0.9999999, 0.995}));
  EXPECT_EQ(p.addends, (std::vector<int>{99, 99}));
  EXPECT_EQ(p.sum, 198);
  // The columns come in working order, ones first; 99 + 99 = 198 has a carry out, so column 0
  // comes last.
  EXPECT_EQ(answerColumns(p), (std::vector<int>{2, 1, 0}));
}

TEST(GenerateAdditionProblem, KeepsItsInvariantsOverManyDraws) {
  const RandomFraction random = testing::seededFractions(1234);
  for (int d = 2; d <= 5; ++d) {
    for (int n = 2; n <= 4; ++n) {
      // Both start outside the range or at its far side, so the first addend replaces them; for
      // two digits lowestSeen starts at 100.
      int lowestSeen = powerOfTen(d), highestSeen = 0;
      for (int draw = 0; draw < 3000; ++draw) {
        const AdditionProblem p = generateAdditionProblem(d, n, random);
        ASSERT_EQ(static_cast<int>(p.addends.size()), n);
        ASSERT_EQ(p.sum, std::accumulate(p.addends.begin(), p.addends.end(), 0));
        ASSERT_EQ(p.sumText, std::to_string(p.sum));
        for (std::size_t i = 0; i < p.addends.size(); ++i) {
          ASSERT_GE(p.addends[i], powerOfTen(d - 1));
          ASSERT_LT(p.addends[i], powerOfTen(d));
          ASSERT_EQ(p.addendTexts[i].size(), static_cast<std::size_t>(d));
          lowestSeen = std::min(lowestSeen, p.addends[i]);
          highestSeen = std::max(highestSeen, p.addends[i]);
        }
        // The digit under column c sits at the same distance from the right
        // end of the sum as column c from the ones.
        const int extra = static_cast<int>(p.sumText.size()) - d;
        // Even 4 x 99999 = 399996 is only one digit longer than its addends.
        ASSERT_TRUE(extra == 0 || extra == 1);
        for (int c = 1; c <= d; ++c) {
          // Four nines and a carry of 3 make 39, the most a column can hold.
          ASSERT_LE(p.columnSums[c], 39);
          ASSERT_EQ(digitAt(p.sumText, c + extra), answerDigit(p, c));
          ASSERT_EQ(p.carries[c - 1], p.columnSums[c] / 10);
          ASSERT_EQ(p.carryTexts[c - 1], std::to_string(p.carries[c - 1]));
        }
        // carries[c - 1] is what column c passes to its left neighbour, so the ones, column d,
        // receive nothing.
        ASSERT_EQ(p.carries[d], 0);
        ASSERT_EQ(p.carries[0], extra == 1 ? digitAt(p.sumText, 1) : 0);
        ASSERT_EQ(p.columnSums[0], p.carries[0]);
        ASSERT_EQ(answerColumns(p).size(), p.sumText.size());
      }
      // Both ends of the range turn up when enough numbers are drawn.
      if (d == 2) {
        // Two digits leave just 90 possible numbers, so 3000 draws reach both ends; with five
        // digits there are 90000 and the ends could be missed.
        EXPECT_EQ(lowestSeen, 10);
        EXPECT_EQ(highestSeen, 99);
      }
    }
  }
}

TEST(MakeAdditionProblem, FourLargestFiveDigitAddendsCarryThreeOutOfEveryColumn) {
  const AdditionProblem p = makeAdditionProblem(5, {99999, 99999, 99999, 99999});
  EXPECT_EQ(p.sum, 399996);
  EXPECT_EQ(p.sumText, "399996");
  // The ones make 4 x 9 = 36 and carry 3; each further column makes 36 + 3 = 39, writes 9 and
  // carries 3 again, until column 0 holds the bare 3.
  EXPECT_EQ(p.columnSums, (std::vector<int>{3, 39, 39, 39, 39, 36}));
  EXPECT_EQ(p.carries, (std::vector<int>{3, 3, 3, 3, 3, 0}));
  EXPECT_EQ(answerDigit(p, 0), 3);
  EXPECT_EQ(answerDigit(p, 2), 9);
  EXPECT_EQ(answerColumns(p), (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

TEST(MakeAdditionProblem, NoColumnZeroWithoutACarryOut) {
  const AdditionProblem p = makeAdditionProblem(2, {12, 34});
  EXPECT_EQ(answerColumns(p), (std::vector<int>{2, 1}));
  EXPECT_EQ(answerDigit(p, 2), 6);
  EXPECT_EQ(answerDigit(p, 1), 4);
}

TEST(CommaText, PutsTheThousandsCommaIntoLongerNumbers) {
  const std::pair<const char*, const char*> cases[] = {{"82", "82"},      {"999", "999"},      {"1998", "1,998"},
                                                       {"4607", "4,607"}, {"12345", "12,345"}, {"399996", "399,996"}};
  for (const auto& [digits, expected] : cases) EXPECT_EQ(commaText(digits), expected) << digits;
}

}  // namespace
}  // namespace suite
