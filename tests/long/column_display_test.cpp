// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/column_display.h"

#include <gtest/gtest.h>

#include "lesson_rig.h"

namespace suite::testing {
namespace {

// Draws column problems on the headless console and reads the pixels back. SetUp puts a problem of
// four digits and three addends on the screen before each fixture test, so the tests only add a
// cursor, an answer digit, a highlight or a comma and look at what changed. The rig recognises
// digits and images, while white() checks solid areas. The last test builds its own rig for the
// larger layout.
class ColumnDisplay : public ::testing::Test {
 protected:
  LessonRig rig{tambelProfile, ""};
  const ColumnLayout l = additionLayout(4, 3, 1);  // leftX 116, topY 80
  const std::vector<std::string> rows = {"1234", "5678", "9012"};

  void SetUp() override { drawProblem(rig.lesson, l, rows); }
  // Both corners belong to the area, so x 96 to 188 and y 125 to 126 cover 93 by 2 pixels.
  bool white(int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (rig.console.pixel(x, y) != 3) return false;
    return true;
  }
};

TEST_F(ColumnDisplay, DrawsTheNumbersSignAndRuleWhereTheLayoutSays) {
  for (int row = 1; row <= 3; ++row)
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(rig.digitAt(digitX(l, k), rowY(l, row)), rows[row - 1][k - 1] - '0') << row << "," << k;
  // The comma in front of position 2 shows left of its digit cell, at (127, y + 9).
  for (int row = 1; row <= 3; ++row) {
    const int y = rowY(l, row);
    EXPECT_EQ(rig.console.pixel(131, y + 11), 3);
    EXPECT_EQ(rig.console.pixel(129, y + 14), 3);
  }
  // Plus sign about (96, 105), rule from (96, 125) to (188, 126).
  EXPECT_TRUE(white(98, 116, 109, 117));
  EXPECT_TRUE(white(103, 112, 104, 121));
  // This point lies beside the upright bar and above the level one, so a black pixel here tells a
  // plus sign from a filled block.
  EXPECT_EQ(rig.console.pixel(102, 112), 0);
  EXPECT_TRUE(white(96, 125, 188, 126));
  // The pixels just past both ends and just below must stay black, which fixes the exact size of
  // the rule.
  EXPECT_EQ(rig.console.pixel(95, 125), 0);
  EXPECT_EQ(rig.console.pixel(189, 126), 0);
  EXPECT_EQ(rig.console.pixel(96, 127), 0);
  EXPECT_TRUE(rig.samePixels(210, 70, rig.lesson.images.teacherPointing));
}

TEST_F(ColumnDisplay, AnswerDigitCoversItsCursorCompletely) {
  drawAnswerCursor(rig.lesson, l, 4);
  // The cursor starts at the left edge of answer cell 4 and lies 12 pixels below answerY, 130.
  EXPECT_TRUE(white(165, 142, 177, 143));
  EXPECT_EQ(rig.console.pixel(178, 142), 0);
  drawAnswerDigit(rig.lesson, l, 4, 6);
  EXPECT_EQ(rig.digitAt(165, 130), 6);
  EXPECT_TRUE(rig.blank(165, 142, 178, 143));
}

TEST_F(ColumnDisplay, HighlightTurnsOneColumnCyanAndRestoreGivesBackTheSameScreen) {
  const FrameBuffer before = rig.frame();
  highlightColumn(rig.lesson, l, 2);
  for (int row = 1; row <= 3; ++row) {
    // Colour 1 marks the highlighted column. The digits on either side must still read as white
    // ones, which shows that the highlight stayed inside its column.
    EXPECT_EQ(rig.console.pixel(answerCellX(l, 2) + 4, rowY(l, row) + 3), 1);
    EXPECT_EQ(rig.digitAt(digitX(l, 1), rowY(l, row)), rows[row - 1][0] - '0');
    EXPECT_EQ(rig.digitAt(digitX(l, 3), rowY(l, row)), rows[row - 1][2] - '0');
  }
  restoreColumn(rig.lesson, l, 2);
  // Comparing whole frames also catches a pixel changed outside the column.
  EXPECT_EQ(rig.frame(), before);
}

TEST_F(ColumnDisplay, TheAnswerCommaStandsUnderTheCommasOfTheRows) {
  drawAnswerDigit(rig.lesson, l, 2, 9);
  placeComma(rig.lesson, l, 2);
  // Answer cell 2 starts at 133 and the comma 6 pixels before it, at 127, the same x as the commas
  // in the rows above.
  EXPECT_TRUE(rig.samePixels(127, l.answerY + 9, rig.lesson.images.commaMark));
  placeComma(rig.lesson, l, 2);
  EXPECT_TRUE(rig.blank(127, l.answerY + 9, 131, l.answerY + 16)) << "a second comma takes the first away";
}

TEST(ColumnDisplayFourAddends, FiveDigitsMoveTheRuleAndAnswerRowDown) {
  LessonRig rig{tambelProfile, ""};
  const ColumnLayout l = additionLayout(5, 4, 3);
  const std::vector<std::string> rows = {"12345", "23456", "34567", "45678"};
  drawProblem(rig.lesson, l, rows);
  // The rule starts 20 pixels left of leftX, 108, and 5 above answerY, 137, the same distances as
  // in the smaller layout.
  for (int x : {88, 198}) EXPECT_EQ(rig.console.pixel(x, 132), 3);
  EXPECT_EQ(rig.console.pixel(150, 133), 3);
  EXPECT_EQ(rig.console.pixel(150, 134), 0);
  EXPECT_EQ(rig.digitAt(digitX(l, 5), 117), 8);
  EXPECT_TRUE(rig.samePixels(200, 70, rig.lesson.images.teacherPointing));
}

}  // namespace
}  // namespace suite::testing
