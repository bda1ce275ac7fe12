// SPDX-License-Identifier: GPL-3.0-or-later
// Word wrap, centring, pauses on the clock and the long lessons' blank line.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// The four numbers are first row, column, width and whether lines are set on alternate rows. Ten
// columns would reach into "three", so the line ends after the hyphen, which stays on it. The
// return value is the row of the last line, here 5.
TEST(PrintWrapped, BreaksAtTheLastBlankOrHyphenWithinTheWidth) {
  Bench bench;
  EXPECT_EQ(printWrapped(bench.lesson, "one two-three four fiv", {3, 4, 10, false}), 5);
  EXPECT_EQ(bench.row(3), "   one two-                             ");
  EXPECT_EQ(bench.row(4), "   three                                ");
  EXPECT_EQ(bench.row(5), "   four fiv                             ");
}

// Ten characters would fit a width of ten, yet the text is split at its blank. The true flag
// leaves a row between lines, so the second part lands on row 3, and 3 comes back.
TEST(PrintWrapped, ARestOfExactlyTheWidthIsStillBroken) {
  Bench bench;
  EXPECT_EQ(printWrapped(bench.lesson, "abcd efghi", {1, 1, 10, true}), 3);
  EXPECT_EQ(trimmed(bench.row(1)), "abcd");
  EXPECT_EQ(trimmed(bench.row(3)), "efghi");
}

// Eleven letters without a blank or hyphen cannot be broken to fit eight columns. Nothing of the
// word reaches row 5; the message goes on the row below.
TEST(PrintWrapped, AWordLongerThanTheLineStopsTheProgramWithTheMessage) {
  Bench bench;
  try {
    printWrapped(bench.lesson, "abcdefghijk", {5, 1, 8, false});
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_FALSE(end.startsAnother);
    EXPECT_NE(end.failure.find("WORD TOO LONG"), std::string::npos);
  }
  EXPECT_EQ(trimmed(bench.row(5)), "");
  EXPECT_EQ(trimmed(bench.row(6)), "WORD TOO LONG");
  EXPECT_EQ(bench.platform.log().back().event, "beep");
}

// From row 24 with alternate rows the second line would belong on row 26, beyond the 25 of the
// screen. It is left out without a "clamped" event, but the returned row still counts it.
TEST(PrintWrapped, PrintsNothingBelowTheLastRow) {
  Bench bench;
  EXPECT_EQ(printWrapped(bench.lesson, "Your score will be kept in this option.", {24, 1, 28, true}), 26);
  EXPECT_EQ(trimmed(bench.row(24)), "Your score will be kept in");
  EXPECT_EQ(trimmed(bench.row(25)), "");
  for (const LoggedEvent& e : bench.platform.log()) EXPECT_NE(e.event, "clamped");
}

// The count a page is laid out by must be the lines printWrapped prints.
TEST(WrappedLineCount, CountsTheLinesPrintWrappedPrints) {
  const struct {
    std::string_view text;
    int width;
  } texts[] = {{"one two-three four fiv", 10},
               {"abcd efghi", 10},
               {"short", 10},
               {"abcdefghi", 10},
               {"This option may be repeated as often as you wish.", 28}};
  for (const auto& t : texts) {
    Bench bench;
    // Starting at row 1 without blank rows makes the last row returned equal to the number of
    // lines.
    EXPECT_EQ(wrappedLineCount(t.text, t.width), printWrapped(bench.lesson, t.text, {1, 1, t.width, false})) << t.text;
  }
}

// Half the length is rounded down: 15 characters give 20 - 7 = 13, and 27 give 20 - 13 = 7.
TEST(PrintCentred, StartsHalfTheLengthLeftOfColumnTwenty) {
  Bench bench;
  EXPECT_EQ(printCentred(bench.lesson, 7, "Brontelisparku!").column, 13);
  EXPECT_EQ(bench.row(7).substr(11, 17), " Brontelisparku! ");
  EXPECT_EQ(printCentred(bench.lesson, 8, "Press <ESC> to start again.").column, 7);
  EXPECT_EQ(bench.console.cursorRow(), 9);
}

double timedPause(Bench& bench) {
  const double before = bench.platform.elapsedSeconds();
  pause(bench.lesson);
  return bench.platform.elapsedSeconds() - before;
}

// The half pause in between must not bring the shorter first length back.
TEST(Pause, LastsOneAndAHalfSecondsAfterStartUpThenTwo) {
  Bench bench;
  EXPECT_NEAR(timedPause(bench), 1.5, 0.12);
  EXPECT_NEAR(timedPause(bench), 2.0, 0.12);
  pauseHalf(bench.lesson);
  EXPECT_NEAR(timedPause(bench), 2.0, 0.12);
}

// The clock starts half a second before midnight, so the pause ends about one second into the new
// day.
TEST(Pause, APauseOverMidnightLastsItsLength) {
  Bench bench("", pivolenProfile, 86399.5);
  EXPECT_NEAR(timedPause(bench), 1.5, 0.12);
  EXPECT_LT(bench.console.secondsSinceMidnight(), 2);
}

// Only 36 of the 40 columns are blanked; the last four keep their x.
TEST(BlankLine, BlanksTheMessageRowAndReturnsToColumnTwoOrTamsiksMessageColumn) {
  for (const LessonProfile* profile : {&tambelProfile, &tamsikProfile}) {
    Bench bench("", *profile);
    bench.console.moveCursor(8, 1);
    bench.console.printText(std::string(40, 'x'));
    if (profile == &tamsikProfile)
      blankLine(bench.lesson, 8, 12);
    else
      blankLine(bench.lesson, 8);
    EXPECT_EQ(bench.row(8), std::string(36, ' ') + "xxxx");
    EXPECT_EQ(bench.console.cursorRow(), 8);
    EXPECT_EQ(bench.console.cursorColumn(), profile == &tamsikProfile ? 12 : 2);
  }
}

}  // namespace
}  // namespace suite::testing
