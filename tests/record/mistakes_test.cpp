// SPDX-License-Identifier: GPL-3.0-or-later
// The named mistakes of long arithmetic, each case worked by hand from what
// the mistake does to each column, ones first.
#include "record/mistakes.h"

#include <gtest/gtest.h>

#include <set>

namespace suite {
namespace {

struct Case {
  std::vector<int> numbers;  // top to bottom
  Operation operation;
  std::string answer;  // as typed, leftmost column first
  std::vector<std::string_view> named;
};

std::string shown(const Case& c) {
  std::string text;
  for (const int n : c.numbers)
    text += (text.empty() ? "" : c.operation == Operation::addition ? " + " : " - ") + std::to_string(n);
  return text + " -> '" + c.answer + "'";
}

constexpr Operation add = Operation::addition;
constexpr Operation subtract = Operation::subtraction;

TEST(LongMistakes, EachAnswerNamesTheMistakesThatGiveItsDigits) {
  const std::vector<Case> cases = {
      // Each column writes the ones of its own sum: 8+6=14 -> 4, 7+5=12 -> 2, 4+3 -> 7 (right 834).
      {{478, 356}, add, "724", {"forgot-carry"}},
      // 5+8+9=22 -> 2, 4+7+1=12 -> 2, 3+2+1 -> 6 (right 742).
      {{345, 278, 119}, add, "622", {"forgot-carry"}},
      // 22 passes on 1: 2; 4+7+1+1=13 -> 3, passes 1; 3+2+1+1 -> 7.
      {{345, 278, 119}, add, "732", {"carry-one-for-two"}},
      // 3+6=9; 2+5+1 -> 8; 1+4+1 -> 6 (right 579).
      {{123, 456}, add, "689", {"carry-not-due"}},
      // 8; 1+2+4+1 -> 8; 1+2+3+1 -> 7 (right 678).
      {{111, 222, 345}, add, "788", {"carry-not-due"}},
      // A carry that was due is added as it came: 8+9+9=26 -> 6, carries 2; 1+1+1+2 -> 5,
      // where none came; 1+1+1 and the 1 never due -> 4 (right 356).
      {{118, 119, 119}, add, "456", {"carry-not-due"}},
      // Right 1056; without the carry 956, and the thousands column is whatever was typed.
      {{275, 781}, add, "0956", {"forgot-carry"}},
      {{275, 781}, add, "1956", {"forgot-carry"}},
      // 5+1=6; 7+8+1=16 -> 6; 2+7+1=10 -> 0; the 1 carried out.
      {{275, 781}, add, "1066", {"carry-not-due"}},
      // Without the carry 500 + 600 writes 100, the right digits: only the thousands
      // differ, and they tell nothing of the carry, so it is one column's slip.
      {{500, 600}, add, "0100", {"slip"}},
      // The tens alone are off (right 834), which no way of working gives.
      {{478, 356}, add, "844", {"slip"}},
      {{478, 356}, add, "999", {"none"}},
      {{478, 356}, add, "834", {}},
      // Left unfinished: the hundreds are empty.
      {{478, 356}, add, "34", {"none"}},
      {{478, 356}, add, " 34", {"none"}},
      {{478, 356}, add, "10834", {"none"}},
      {{478, 356}, add, "0834", {"none"}},

      // Each column the difference of its digits: |3-7|=4, |2-8|=6, 5-2=3 (right 236).
      {{523, 287}, subtract, "364", {"smaller-from-larger"}},
      // 13-7=6, 12-8=4 (the tens' 2 not made 1), 5-2=3.
      {{523, 287}, subtract, "346", {"borrow-not-taken"}},
      {{713, 242}, subtract, "531", {"smaller-from-larger"}},
      {{713, 242}, subtract, "571", {"borrow-not-taken"}},
      // 3-2=1; 1-1=0 borrows: 10-4=6; 7-1=6, 6-2=4 (right 471).
      {{713, 242}, subtract, "461", {"borrow-not-due"}},
      {{962, 358}, subtract, "616", {"smaller-from-larger"}},
      {{962, 358}, subtract, "614", {"borrow-not-taken"}},
      // 12-8=4; 6-1=5, 5-5=0; 9-1=8, 8-3=5 (right 604).
      {{962, 358}, subtract, "504", {"borrow-not-due"}},
      // 7-4=3; 8-1=7, 7-3=4; 5-1=4, 4-2=2 (right 353).
      {{587, 234}, subtract, "243", {"borrow-not-due"}},
      // Where the borrowing column's digits are 5 apart, |1-6| = 11-6: two mistakes give 65 (right 55).
      {{81, 26}, subtract, "65", {"smaller-from-larger", "borrow-not-taken"}},
      // 6-1=5; |1-6| = 11-6 = 5; 7-2=5 (right 455).
      {{716, 261}, subtract, "555", {"smaller-from-larger", "borrow-not-taken"}},
      {{713, 242}, subtract, "481", {"slip"}},
      {{713, 242}, subtract, "999", {"none"}},
      {{713, 242}, subtract, "471", {}},

      // Problems no lesson poses.
      {{478}, add, "478", {"none"}},
      {{242, 713}, subtract, "471", {"none"}},
      {{478, -356}, add, "122", {"none"}},
      {{713, 242, 1}, subtract, "470", {"none"}},
  };
  for (const Case& c : cases) EXPECT_EQ(longMistakes(c.numbers, c.operation, c.answer), c.named) << shown(c);
}

// Over every two-digit subtraction a lesson may pose and every answer of two
// digits: a right answer names nothing, a wrong one something, and a slip or
// "none" is named alone.
TEST(LongMistakes, EveryWrongAnswerIsNamedOnceForAllAndARightOneNever) {
  for (int minuend = 11; minuend <= 99; ++minuend) {
    for (int subtrahend = 10; subtrahend < minuend; ++subtrahend) {
      if (minuend - subtrahend < 10 || minuend % 10 == 0) continue;
      for (int typed = 0; typed <= 99; ++typed) {
        const std::string answer = std::string(typed < 10 ? "0" : "") + std::to_string(typed);
        const std::vector<int> numbers = {minuend, subtrahend};
        const std::vector<std::string_view> named = longMistakes(numbers, subtract, answer);
        const std::string problem = std::to_string(minuend) + " - " + std::to_string(subtrahend) + " -> " + answer;
        ASSERT_EQ(named.empty(), typed == minuend - subtrahend) << problem;
        for (const std::string_view alone : {"slip", "none"}) {
          if (std::find(named.begin(), named.end(), alone) != named.end()) {
            ASSERT_EQ(named.size(), 1u) << problem;
          }
        }
      }
    }
  }
}

TEST(LongMistakes, EveryCodeIsKnownOnceWithItsSentence) {
  std::set<std::string_view> codes;
  for (const Mistake& mistake : knownMistakes()) {
    EXPECT_TRUE(codes.insert(mistake.code).second) << mistake.code;
    EXPECT_EQ(mistakeSentence(mistake.code), mistake.sentence);
    EXPECT_FALSE(mistake.sentence.empty()) << mistake.code;
  }
  EXPECT_EQ(mistakeSentence("smaller-from-larger"), "takes the smaller digit from the larger instead of borrowing");
  EXPECT_EQ(mistakeSentence("no-such-mistake"), "");
}

TEST(FactSeen, TheFactAndWhetherItsAnswerCrossesTen) {
  struct FactCase {
    int first, second;
    Operation operation;
    std::string fact;
    bool crossesTen;
  };
  const std::vector<FactCase> cases = {
      {9, 6, add, "9+6", true},         {4, 7, add, "4+7", true},        {3, 4, add, "3+4", false},
      {5, 5, add, "5+5", false},        {9, 1, add, "9+1", false},       {0, 0, add, "0+0", false},
      {13, 5, subtract, "13-5", true},  {18, 9, subtract, "18-9", true}, {10, 3, subtract, "10-3", false},
      {12, 2, subtract, "12-2", false}, {7, 3, subtract, "7-3", false},
  };
  for (const FactCase& c : cases) {
    const FactSeen seen = factSeen(c.first, c.second, c.operation);
    EXPECT_EQ(seen.fact, c.fact);
    EXPECT_EQ(seen.crossesTen, c.crossesTen) << c.fact;
  }
}

}  // namespace
}  // namespace suite
