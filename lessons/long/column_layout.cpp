// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/column_layout.h"

namespace suite {

// Computes the screen positions of long problems: two functions fix a problem's measures, and the
// small ones turn a row or column number into a coordinate from them. With three addends topY is
// 104 - 24 = 80, the rows start at 80, 95 and 110, the answer at 130, and the carries go in text
// row 10. topY stays a multiple of 8, so topY / 8 is exact.
ColumnLayout additionLayout(int digitCount, int addendCount, int option) {
  const int topY = 104 - 8 * addendCount;
  return {
      .digitCount = digitCount,
      .rowCount = addendCount,
      .leftX = 148 - 8 * digitCount,
      .topY = topY,
      .answerY = topY + 15 * addendCount + 5,
      .carryRow = topY / 8,
      .messageRow = additionMessageRow(addendCount),
      .teacherX = option <= 2 ? 210 : 200,
      .teacherY = 70,
      .sign = OperatorSign::plus,
  };
}

ColumnLayout subtractionLayout(int digitCount) {
  constexpr int rowCount = 2;
  constexpr int topY = 88;
  return {
      .digitCount = digitCount,
      .rowCount = rowCount,
      .leftX = 144 - 8 * digitCount,
      .topY = topY,
      .answerY = topY + 15 * rowCount + 5,
      .carryRow = topY / 8,
      .messageRow = 8,
      .teacherX = 210,
      .teacherY = 70,
      .sign = OperatorSign::minus,
  };
}

int additionMessageRow(int addendCount) { return addendCount == 4 ? 7 : 8; }

int rowY(const ColumnLayout& layout, int row) { return layout.topY + 15 * (row - 1); }

int digitX(const ColumnLayout& layout, int position) { return layout.leftX + 16 * (position - 1); }

int lastRowY(const ColumnLayout& layout) { return rowY(layout, layout.rowCount); }

// Column 0 falls one cell left of the digits, at leftX - 15.
int answerCellX(const ColumnLayout& layout, int c) { return layout.leftX + 16 * c - 15; }

// With three digits, t = 1 gives text column 17, which starts at pixel 128, 4 right of the
// addition digit at 124.
int carryTextColumn(const ColumnLayout& layout, int t) { return 18 - layout.digitCount + 2 * t; }

// Counts the digits from k to the ones: in 12,345 position 3 has three, so the comma goes before
// it. Numbers of up to three digits get none.
bool commaBefore(const ColumnLayout& layout, int k) {
  const int d = layout.digitCount;
  return d > 3 && k < d && (d - k + 1) % 3 == 0;
}

}  // namespace suite
