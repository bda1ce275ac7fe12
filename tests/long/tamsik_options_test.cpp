// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "lessons/long/borrow_marks.h"
#include "lessons/long/column_display.h"
#include "tamsik_rig.h"

namespace suite::testing {
namespace {

// Works fixed subtraction problems through the four option routines with scripted keys, then
// judges the result by the screen and the lesson state. A test builds its problem with difference,
// plays the rig until the script is used up and only then takes the layout to compare pixels,
// digits, text rows and counts. What it sees is the screen at the point where the routine waits
// for one more key. Digits are typed from the ones leftwards but answerRow lists them from the
// left, so the keys 632 read back as 2, 3, 6.
bool contains(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

SubtractionProblem difference(int digitCount, int minuend, int subtrahend) {
  return makeSubtractionProblem(digitCount, minuend, subtrahend);
}

// The slash through the minuend digit under text column t, pixel for pixel.
bool slashAt(const LessonRig& rig, const ColumnLayout& l, int t) {
  // Text columns count from 1 and are 8 pixels wide, so column 18 starts at x = 136.
  const int x = 8 * (t - 1);
  // Three lines side by side, each climbing 11 pixels to the right, cover x to x + 12 and so reach
  // 5 pixels into the next text column. One pixel in another colour gives false, so false means no
  // whole slash, not that nothing is left of one.
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j <= 10; ++j)
      if (rig.console.pixel(x + 3 - i + j, l.topY + 12 - j) != 2) return false;
  return true;
}

// The ones borrow for 13 - 7 = 6; the tens, lowered to 1, borrow in turn for 11 - 8 = 3; the
// hundreds are left with 4 - 2 = 2. The middle column is thus both lowered and raised.
TEST(TamsikDemonstration, TwoNeighbouringBorrows) {
  TamsikRig rig(1, {difference(3, 523, 287)}, "");
  rig.playUntilKeysRunOut();  // at the continue banner
  const ColumnLayout l = rig.layout();

  // The borrow message starts where the column message did.
  EXPECT_EQ(
      nonBlank(rig.platform.rowHistory(8)),
      (std::vector<std::string>{rowWith(12, "Subtract the ones column."), rowWith(12, "Borrow from the tens."),
                                rowWith(12, "Subtract the tens column."), rowWith(12, "Borrow from the hundreds."),
                                rowWith(8, "Subtract the hundreds column.")}));
  // 13 over the ones, 11 over the tens, 4 over the hundreds.
  // Right of the teacher with open arms.
  EXPECT_EQ(rig.row(11).substr(11), rowWith(17, "41113").substr(11));
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(slashAt(rig, l, borrowTextColumnOf(l, c))) << "column " << c;
  EXPECT_EQ(rig.countInRows(1), 0) << "every column is white again";
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{2, 3, 6}));
  EXPECT_EQ(rig.digitAt(digitX(l, 1), rowY(l, 2)), 2);
  EXPECT_TRUE(rig.samePixels(10, 70, rig.lesson.images.teacherArmsOpen));
  EXPECT_TRUE(rig.blank(210, 70, 280, 156));
}

// The ones become 12 - 7 = 5 and the tens 4 - 1 = 3. The tens lend but do not borrow, so a bare 4
// stands over them.
TEST(TamsikDemonstration, OneBorrowAndTheFirstColumnOnlyShowsItsLoweredValue) {
  TamsikRig rig(1, {difference(2, 52, 17)}, "");
  rig.playUntilKeysRunOut();
  const ColumnLayout l = rig.layout();
  EXPECT_EQ(rig.row(11).substr(11), rowWith(18, "412").substr(11));
  EXPECT_TRUE(slashAt(rig, l, borrowTextColumnOf(l, 1)));
  EXPECT_TRUE(slashAt(rig, l, borrowTextColumnOf(l, 2)));
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{3, 5}));
}

// The 4 typed for the ones is wrong and gives way to 5; the 3 for the tens is right, so row 22 has
// held one explanation and no second.
TEST(TamsikExamplesWithHelp, ExplainsAWrongDigitAndWritesTheRightOne) {
  TamsikRig rig(2, {difference(2, 52, 17)}, "43");
  rig.playUntilKeysRunOut();
  EXPECT_EQ(nonBlank(rig.platform.rowHistory(22)), (std::vector<std::string>{rowWith(2, "12 - 7 = 5")}));
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{3, 5}));
  EXPECT_TRUE(contains(rig.platform.rowHistory(8), rowWith(16, "Borrow from the tens.")));
}

// Of the keys 6, 0, 2 only the 0 for the tens is wrong, yet the whole problem counts as a try that
// is not right. The message has 26 characters, so from column 11 it ends in column 36.
TEST(TamsikStepByStep, AWrongDigitStaysAndTheCorrectAnswerEndsInColumn36) {
  TamsikRig rig(3, {difference(3, 523, 287)}, "602");
  rig.playUntilKeysRunOut();
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{2, 0, 6}));
  EXPECT_EQ(rig.row(8), rowWith(11, "The correct answer is 236."));
  EXPECT_EQ(rig.lesson.state.rightCount, 0);
  EXPECT_EQ(rig.lesson.state.tryCount, 1);
  EXPECT_EQ(rig.platform.log().back().detail, std::string(wrongTune));
}

TEST(TamsikStepByStep, EscStartsTheAnswerAgainOnTheSameProblem) {
  TamsikRig rig(3, {difference(3, 523, 287)}, "6{esc}");
  rig.playUntilKeysRunOut();  // waiting for the ones again
  const ColumnLayout l = rig.layout();
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, -1, -1}));
  // Left of the teacher: only the ones column's borrow figures, written afresh.
  EXPECT_EQ(rig.row(11).substr(0, 26), rowWith(19, "113").substr(0, 26));
  // The hundreds are slashed when the tens borrow from them, and after ESC only the ones have been
  // reached again.
  EXPECT_FALSE(slashAt(rig, l, borrowTextColumnOf(l, 1))) << "the slashes of the first try are wiped";
  EXPECT_TRUE(rig.samePixels(l.teacherX, l.teacherY, rig.lesson.images.teacherPointing));
}

// 9137 - 3088: the slash through the hundreds' 1 touches the minuend comma,
// so lighting the hundreds turns the comma cyan too. ESC there starts the
// answer again, and the number rows are as the first try found them.
TEST(TamsikRestart, TheNumberRowsComeBackWhiteCommasIncluded) {
  for (int option : {3, 4}) {
    SCOPED_TRACE(option);
    TamsikRig fresh(option, {difference(4, 9137, 3088)}, "");
    fresh.playUntilKeysRunOut();
    // The answer is 6049, so 9 and 4 are right and ESC comes while the hundreds are lit.
    TamsikRig again(option, {difference(4, 9137, 3088)}, "94{esc}");
    again.playUntilKeysRunOut();
    const ColumnLayout l = fresh.layout();
    int differing = 0;
    for (int y = l.topY; y < l.answerY; ++y)
      for (int x = 0; x < l.teacherX; ++x) differing += fresh.console.pixel(x, y) != again.console.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Two runs that both left the comma cyan would also give equal pictures, so its place is
    // checked against colour 1 directly.
    for (int y = 99; y <= 102; ++y)
      for (int x = 125; x <= 127; ++x) EXPECT_NE(again.console.pixel(x, y), 1) << x << "," << y;
  }
}

// The 0 for the tens is wrong, but ESC drops that try; 632 then gives 236, the one answer that is
// judged.
TEST(TamsikRestart, NothingIsCountedForTheAbandonedTry) {
  for (int option : {3, 4}) {
    TamsikRig rig(option, {difference(3, 523, 287)}, "60{esc}632");
    rig.playUntilKeysRunOut();
    EXPECT_EQ(rig.answerRow(), (std::vector<int>{2, 3, 6})) << option;
    EXPECT_EQ(rig.lesson.state.rightCount, 1) << option;
    EXPECT_EQ(rig.lesson.state.tryCount, 1) << option;
  }
}

TEST(TamsikAnswersOnly, TheCommaNoticeStaysUntilTheNextDigit) {
  // 98765 - 43521 = 55244: the hundreds digit is the third typed.
  TamsikRig rig(4, {difference(5, 98765, 43521)}, "442");
  rig.playUntilKeysRunOut();
  const ColumnLayout l = rig.layout();
  EXPECT_EQ(rig.row(8), rowWith(20, "Put in the comma."));
  // Column 3 is the hundreds of five digits, so the comma goes between it and the thousands in
  // column 2.
  EXPECT_TRUE(rig.answerCommaBefore(l, 3));

  TamsikRig next(4, {difference(5, 98765, 43521)}, "4425");
  next.playUntilKeysRunOut();
  EXPECT_EQ(next.row(8), blankRow);
}

TEST(TamsikAnswersOnly, EscAfterTwoDigitsStartsAgainUnderTheOnes) {
  TamsikRig rig(4, {difference(3, 523, 287)}, "63{esc}");
  rig.playUntilKeysRunOut();
  const ColumnLayout l = rig.layout();
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, -1, -1}));
  EXPECT_TRUE(rig.blank(0, l.answerY, l.teacherX - 1, l.answerY + 11));
  EXPECT_EQ(rig.console.pixel(answerCellX(l, 3), l.answerY + 12), 3);
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(rig.console.pixel(answerCellX(l, 3) + 4, rowY(l, row) + 3), 1) << "the ones are lit again";
    EXPECT_NE(rig.digitAt(digitX(l, 2), rowY(l, row)), -1) << "the tens are white";
  }
  EXPECT_TRUE(rig.samePixels(l.teacherX, l.teacherY, rig.lesson.images.teacherPointing));
}

TEST(TamsikAnswersOnly, AWrongAnswerIsCorrectedOnRow20) {
  TamsikRig rig(4, {difference(3, 523, 287)}, "000");
  rig.playUntilKeysRunOut();
  EXPECT_EQ(rig.row(20).substr(0, 27), rowWith(2, "The correct answer is 236.").substr(0, 27));
  EXPECT_EQ(rig.lesson.state.tryCount, 1);
  EXPECT_EQ(rig.countInRows(2), 0) << "no slashes in this option";
}

// Right, wrong, then ESC at the second banner.
class TamsikScoredCounting : public ::testing::TestWithParam<int> {};

// The answer 35 is typed 5 then 3; the blank after a pair answers the banner before the next
// problem.
TEST_P(TamsikScoredCounting, CountsEachJudgedAnswer) {
  const std::vector<SubtractionProblem> posed = {difference(2, 52, 17), difference(2, 52, 17), difference(2, 52, 17)};
  TamsikRig rig(GetParam(), posed, "53 00 53");
  rig.playUntilKeysRunOut();
  EXPECT_EQ(rig.lesson.state.rightCount, 2);
  EXPECT_EQ(rig.lesson.state.tryCount, 3);
}

// play is called directly so that the exception reaches EXPECT_THROW. The third problem is never
// worked.
TEST_P(TamsikScoredCounting, EscAtABannerKeepsTheCountsReached) {
  const std::vector<SubtractionProblem> posed = {difference(2, 52, 17), difference(2, 52, 17), difference(2, 52, 17)};
  TamsikRig rig(GetParam(), posed, "53 00{esc}");
  EXPECT_THROW(rig.play(), GameAbandoned);
  EXPECT_EQ(rig.lesson.state.rightCount, 1);
  EXPECT_EQ(rig.lesson.state.tryCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Options, TamsikScoredCounting, ::testing::Values(3, 4));

}  // namespace
}  // namespace suite::testing
