// The routines that wait for one acceptable key and drop the others.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

TEST(AskYesNo, IgnoresOtherKeysAndEchoesTheAnswerWithALineEnd) {
  Bench bench("x{enter}{esc}{left}n");
  bench.console.moveCursor(9, 2);
  askYesNo(bench.lesson);
  EXPECT_EQ(bench.lesson.state.lastKey, Key{'n'});
  EXPECT_FALSE(lastKeyIsYes(bench.lesson));
  EXPECT_EQ(trimmed(bench.row(9)), " n");
  EXPECT_EQ(bench.console.cursorRow(), 10);
  EXPECT_EQ(bench.console.cursorColumn(), 1);
}

TEST(AskYesNo, TakesCapitalAndSmallYAsYes) {
  for (const std::string key : {"Y", "y"}) {
    Bench bench(key);
    askYesNo(bench.lesson);
    EXPECT_TRUE(lastKeyIsYes(bench.lesson));
  }
}

TEST(ReadDigit, DropsExtendedKeysAndLetters) {
  Bench bench("{up}{left}{del}a 7");
  readDigit(bench.lesson);
  EXPECT_EQ(bench.lesson.state.lastKey, Key{'7'});
  EXPECT_EQ(bench.lesson.state.digitValue, 7);
  EXPECT_TRUE(bench.platform.scriptUsedUp());
}

TEST(ReadDigitOrEsc, EscEndsTheWaitAndKeepsTheDigitValue) {
  Bench bench("5x{esc}");
  readDigitOrEsc(bench.lesson);
  EXPECT_EQ(bench.lesson.state.digitValue, 5);
  readDigitOrEsc(bench.lesson);
  EXPECT_TRUE(lastKeyIsEsc(bench.lesson));
  EXPECT_EQ(bench.lesson.state.digitValue, 5);
}

TEST(ReadDigitInRange, TakesTwoUpToTheHighestOnly) {
  Bench bench("0156{home}4");
  bench.lesson.state.rangeHigh = "4";
  readDigitInRange(bench.lesson);
  EXPECT_EQ(bench.lesson.state.lastKey, Key{'4'});
  bench.type("3");
  readDigitInRange(bench.lesson);
  EXPECT_EQ(bench.lesson.state.lastKey, Key{'3'});
  bench.type("2");
  readDigitInRange(bench.lesson);
  EXPECT_EQ(bench.lesson.state.lastKey, Key{'2'});
}

TEST(ReadOption, TakesOneToFourOnly) {
  Bench bench("0596a{esc}{enter}3");
  readOption(bench.lesson);
  EXPECT_EQ(bench.lesson.state.option, 3);
  EXPECT_TRUE(bench.platform.scriptUsedUp());
}

TEST(WaitSpaceOrEsc, SpaceReturnsAndEscAbandonsTheGame) {
  Bench bench("x{enter} ");
  waitSpaceOrEsc(bench.lesson);
  EXPECT_TRUE(bench.platform.scriptUsedUp());
  bench.type("a{esc}");
  EXPECT_THROW(waitSpaceOrEsc(bench.lesson), GameAbandoned);
}

}  // namespace
}  // namespace suite::testing
