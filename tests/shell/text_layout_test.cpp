// Word wrap, centring, pauses on the clock and the long lessons' blank line.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

void wrapAt(Bench& bench, int width, int row, int column, int doubleSpacing) {
  TextLayout& layout = bench.lesson.state.layout;
  layout.wrapWidth = width;
  layout.textRow = row;
  layout.leftColumn = column;
  layout.doubleSpacing = doubleSpacing;
}

TEST(PrintWrapped, BreaksAtTheLastBlankOrHyphenWithinTheWidth) {
  Bench bench;
  wrapAt(bench, 10, 3, 4, 0);
  printWrapped(bench.lesson, "one two-three four fiv");
  EXPECT_EQ(bench.row(3), "   one two-                             ");
  EXPECT_EQ(bench.row(4), "   three                                ");
  EXPECT_EQ(bench.row(5), "   four fiv                             ");
  EXPECT_EQ(bench.lesson.state.layout.textRow, 5);
  EXPECT_EQ(bench.lesson.state.layout.textColumn, 4);
}

TEST(PrintWrapped, ARestOfExactlyTheWidthIsStillBroken) {
  Bench bench;
  wrapAt(bench, 10, 1, 1, 1);
  printWrapped(bench.lesson, "abcd efghi");
  EXPECT_EQ(trimmed(bench.row(1)), "abcd");
  EXPECT_EQ(trimmed(bench.row(3)), "efghi");
  EXPECT_EQ(bench.lesson.state.layout.doubleSpacing, 0);
  EXPECT_EQ(bench.lesson.state.layout.textRow, 3);
}

TEST(PrintWrapped, AWordLongerThanTheLineStopsTheProgramWithTheMessage) {
  Bench bench;
  wrapAt(bench, 8, 5, 1, 0);
  try {
    printWrapped(bench.lesson, "abcdefghijk");
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_FALSE(end.startsAnother);
    EXPECT_NE(end.failure.find("WORD TOO LONG"), std::string::npos);
  }
  EXPECT_EQ(trimmed(bench.row(5)), "");
  EXPECT_EQ(trimmed(bench.row(6)), "WORD TOO LONG");
  EXPECT_EQ(bench.platform.log().back().event, "beep");
}

TEST(PrintWrapped, PrintsNothingBelowTheLastRow) {
  Bench bench;
  wrapAt(bench, 28, 24, 1, 1);
  printWrapped(bench.lesson, "Your score will be kept in this option.");
  EXPECT_EQ(trimmed(bench.row(24)), "Your score will be kept in");
  EXPECT_EQ(trimmed(bench.row(25)), "");
  EXPECT_EQ(bench.lesson.state.layout.doubleSpacing, 0);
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
    wrapAt(bench, t.width, 1, 1, 0);
    printWrapped(bench.lesson, t.text);
    EXPECT_EQ(wrappedLineCount(t.text, t.width), bench.lesson.state.layout.textRow) << t.text;
  }
}

TEST(PrintCentred, StartsHalfTheLengthLeftOfColumnTwenty) {
  Bench bench;
  TextLayout& layout = bench.lesson.state.layout;
  layout.textRow = 7;
  layout.centreText = "Brontelisparku!";
  printCentred(bench.lesson);
  EXPECT_EQ(layout.textColumn, 13);
  EXPECT_EQ(bench.row(7).substr(11, 17), " Brontelisparku! ");
  layout.textRow = 8;
  layout.centreText = "Press <ESC> to start again.";
  printCentred(bench.lesson);
  EXPECT_EQ(layout.textColumn, 7);
  EXPECT_EQ(bench.console.cursorRow(), 9);
}

double timedPause(Bench& bench) {
  const double before = bench.platform.elapsedSeconds();
  pause(bench.lesson);
  return bench.platform.elapsedSeconds() - before;
}

TEST(Pause, LastsOneAndAHalfSecondsAfterStartUpThenTwo) {
  Bench bench;
  EXPECT_NEAR(timedPause(bench), 1.5, 0.12);
  EXPECT_NEAR(timedPause(bench), 2.0, 0.12);
  pauseHalf(bench.lesson);
  EXPECT_EQ(bench.lesson.state.delaySeconds, 2);
}

TEST(Pause, APauseOverMidnightLastsItsLength) {
  Bench bench("", pivolenProfile, 86399.5);
  EXPECT_NEAR(timedPause(bench), 1.5, 0.12);
  EXPECT_LT(bench.console.secondsSinceMidnight(), 2);
}

TEST(BlankLine, BlanksTheMessageRowAndReturnsToColumnTwoOrTamsiksTextColumn) {
  for (const LessonProfile* profile : {&tambelProfile, &tamsikProfile}) {
    Bench bench("", *profile);
    bench.lesson.state.blankRow = std::string(36, ' ');
    bench.lesson.state.layout.messageRow = 8;
    bench.lesson.state.layout.textColumn = 12;
    bench.console.moveCursor(8, 1);
    bench.console.printText(std::string(40, 'x'));
    blankLine(bench.lesson);
    EXPECT_EQ(bench.row(8), std::string(36, ' ') + "xxxx");
    EXPECT_EQ(bench.console.cursorRow(), 8);
    EXPECT_EQ(bench.console.cursorColumn(), profile == &tamsikProfile ? 12 : 2);
  }
}

}  // namespace
}  // namespace suite::testing
