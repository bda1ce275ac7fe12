// SPDX-License-Identifier: GPL-3.0-or-later
// The count of problems: read digit by digit and held to the range the
// prompt announces.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

struct CountCase {
  int option;
  std::string keys;
  int count;
  std::string echo;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << "option " << c.option << " keys " << c.keys; }

class ProblemCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ProblemCount, TakesTheCountTheKeysGive) {
  const CountCase& c = GetParam();
  Bench bench(c.keys + "!");  // the last key must be left unread
  bench.lesson.state.option = c.option;
  readProblemCount(bench.lesson);
  EXPECT_EQ(bench.lesson.state.problemCount, c.count);
  const std::string prompt = c.option == 1 ? " How many problems? (1-5) " : " How many problems? (3-20) ";
  EXPECT_EQ(trimmed(bench.row(22)), prompt + c.echo);
  EXPECT_FALSE(bench.platform.scriptUsedUp());
  EXPECT_EQ(bench.console.readKey(), Key{'!'});
}

INSTANTIATE_TEST_SUITE_P(Cases, ProblemCount,
                         ::testing::Values(CountCase{1, "3", 3, "3"},               // one digit is the answer
                                           CountCase{1, "5", 5, "5"},               //
                                           CountCase{1, "0976x{esc}1", 1, "1"},     // nothing outside 1-5
                                           CountCase{2, "7", 7, "7"},               // 3-9 at once
                                           CountCase{3, "3", 3, "3"},               //
                                           CountCase{4, "14", 14, "14"},            // a 1 starts 10-19
                                           CountCase{2, "10", 10, "10"},            //
                                           CountCase{3, "19", 19, "19"},            //
                                           CountCase{4, "29", 20, "20"},            // 2 and any digit is 20
                                           CountCase{2, "20", 20, "20"},            //
                                           CountCase{3, "0{esc}{left}a 8", 8, "8"}  // no 0, no other keys
                                           ));

TEST(ProblemCount, TamsikAnnouncesTheRangeWithBlanksAroundTheDash) {
  Bench bench("5", tamsikProfile);
  bench.lesson.state.option = 2;
  readProblemCount(bench.lesson);
  EXPECT_EQ(trimmed(bench.row(22)), " How many problems? (3 - 20) 5");
}

}  // namespace
}  // namespace suite::testing
