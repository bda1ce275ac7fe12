// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/column_layout.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// Fixes the screen positions that the column layouts work out from the number of digits, the
// number of addends and the chosen option. Pixel positions of digits and answer cells are checked
// beside the text rows and columns used for carries and messages, since both must line up on one
// screen. The last test covers which digit positions take a comma in front.
TEST(AdditionLayout, FourDigitsThreeAddends) {
  const ColumnLayout l = additionLayout(4, 3, 1);
  EXPECT_EQ(l.leftX, 116);
  EXPECT_EQ(l.topY, 80);
  EXPECT_EQ((std::vector{rowY(l, 1), rowY(l, 2), rowY(l, 3)}), (std::vector{80, 95, 110}));
  EXPECT_EQ((std::vector{digitX(l, 1), digitX(l, 2), digitX(l, 3), digitX(l, 4)}), (std::vector{116, 132, 148, 164}));
  EXPECT_EQ(l.answerY, 130);
  // Each answer cell lies one pixel right of the digits above it, and cell 0 is one step of 16
  // further left for a carry out.
  EXPECT_EQ(
      (std::vector{answerCellX(l, 0), answerCellX(l, 1), answerCellX(l, 2), answerCellX(l, 3), answerCellX(l, 4)}),
      (std::vector{101, 117, 133, 149, 165}));
  EXPECT_EQ(l.carryRow, 10);
  // Text columns are 8 pixels wide, so two of them match the 16 pixels from digit to digit.
  EXPECT_EQ((std::vector{carryTextColumn(l, 0), carryTextColumn(l, 1), carryTextColumn(l, 2), carryTextColumn(l, 3)}),
            (std::vector{14, 16, 18, 20}));
  EXPECT_EQ(l.messageRow, 8);
}

TEST(AdditionLayout, FiveDigitsFourAddendsMoveUpAndTakeMessageRowSeven) {
  const ColumnLayout l = additionLayout(5, 4, 3);
  // A fifth digit moves the start left by 8, half a digit step, which keeps the middle at 148: 116
  // + 4 x 8 = 108 + 5 x 8.
  EXPECT_EQ(l.leftX, 108);
  EXPECT_EQ((std::vector{rowY(l, 1), rowY(l, 2), rowY(l, 3), rowY(l, 4)}), (std::vector{72, 87, 102, 117}));
  // The answer stays 20 pixels below the last addend: 117 + 20 here, 110 + 20 with three addends.
  EXPECT_EQ(l.answerY, 137);
  EXPECT_EQ(l.carryRow, 9);
  EXPECT_EQ(l.messageRow, 7);
}

TEST(AdditionLayout, TheTeacherStandsCloserWhileTheChildWorksAlone) {
  for (int option = 1; option <= 4; ++option) {
    const ColumnLayout l = additionLayout(3, 2, option);
    EXPECT_EQ(l.teacherX, option <= 2 ? 210 : 200) << option;
    EXPECT_EQ(l.teacherY, 70);
  }
}

TEST(SubtractionLayout, TwoRowsCentredOn144) {
  // Each start is 144 less 8 pixels per digit, for example 144 - 5 x 8 = 104.
  const int leftXs[] = {128, 120, 112, 104};
  for (int d = 2; d <= 5; ++d) {
    const ColumnLayout l = subtractionLayout(d);
    EXPECT_EQ(l.leftX, leftXs[d - 2]);
    EXPECT_EQ(l.topY, 88);
    EXPECT_EQ(l.answerY, 123);
    EXPECT_EQ(l.carryRow, 11);
    EXPECT_EQ(l.messageRow, 8);
    EXPECT_EQ(l.sign, OperatorSign::minus);
  }
}

TEST(CommaBefore, MarksTheThousandsOnlyInNumbersOfFourOrFiveDigits) {
  // Digit positions 1..D that take a comma in front.
  const std::vector<std::vector<int>> expected = {{}, {}, {2}, {3}};
  // The comma goes where exactly three digits are left, counting position k itself, and never
  // before the first: positions 3, 4 and 5 follow it in a number of five digits.
  for (int d = 2; d <= 5; ++d) {
    const ColumnLayout l = additionLayout(d, 2, 1);
    std::vector<int> positions;
    for (int k = 1; k <= d; ++k)
      if (commaBefore(l, k)) positions.push_back(k);
    EXPECT_EQ(positions, expected[d - 2]) << d << " digits";
  }
}

}  // namespace
}  // namespace suite
