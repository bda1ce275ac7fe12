// SPDX-License-Identifier: GPL-3.0-or-later
// The routines that wait for one acceptable key and drop the others.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// Scripts a run of keys on a Bench, calls one waiting routine and checks what it returns, with
// unwanted keys placed ahead of the good one in nearly all cases. Where scriptUsedUp is checked as
// well, the routine must have read the whole script. A later bench.type feeds more keys to a
// further call on the same bench.
TEST(AskYesNo, IgnoresOtherKeysAndEchoesTheAnswerWithALineEnd) {
  Bench bench("x{enter}{esc}{left}n");
  bench.console.moveCursor(9, 2);
  EXPECT_FALSE(askYesNo(bench.lesson));
  EXPECT_EQ(trimmed(bench.row(9)), " n");
  // The answer was echoed on row 9, so a cursor at the start of row 10 shows that a line end
  // followed it.
  EXPECT_EQ(bench.console.cursorRow(), 10);
  EXPECT_EQ(bench.console.cursorColumn(), 1);
}

TEST(AskYesNo, TakesCapitalAndSmallYAsYes) {
  for (const std::string key : {"Y", "y"}) {
    Bench bench(key);
    EXPECT_TRUE(askYesNo(bench.lesson));
  }
}

TEST(ReadDigit, DropsExtendedKeysAndLetters) {
  Bench bench("{up}{left}{del}a 7");
  EXPECT_EQ(readDigit(bench.lesson), 7);
  EXPECT_TRUE(bench.platform.scriptUsedUp());
}

TEST(ReadDigitOrEsc, EscEndsTheWaitWithNoDigit) {
  // The first call stops at the 5, so the x is left for the second call to drop before it meets
  // Esc.
  Bench bench("5x{esc}");
  EXPECT_EQ(readDigitOrEsc(bench.lesson), 5);
  EXPECT_EQ(readDigitOrEsc(bench.lesson), std::nullopt);
}

TEST(ReadDigitInRange, TakesTwoUpToTheHighestOnly) {
  // With '4' as the highest, 0, 1, 5, 6 and Home all lie outside 2 to 4.
  Bench bench("0156{home}4");
  EXPECT_EQ(readDigitInRange(bench.lesson, '4'), 4);
  bench.type("3");
  EXPECT_EQ(readDigitInRange(bench.lesson, '4'), 3);
  bench.type("2");
  EXPECT_EQ(readDigitInRange(bench.lesson, '4'), 2);
}

TEST(ReadOption, TakesOneToFourOnly) {
  Bench bench("0596a{esc}{enter}3");
  EXPECT_EQ(readOption(bench.lesson), 3);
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
