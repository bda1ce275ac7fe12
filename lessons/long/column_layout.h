// SPDX-License-Identifier: GPL-3.0-or-later
// Where a long-arithmetic problem stands on the screen: the numbers one under
// the other in columns of large digits, centred whatever their length.
#pragma once

namespace suite {

enum class OperatorSign { plus, minus };

struct ColumnLayout {
  int digitCount;  // D
  int rowCount;    // R, the number rows
  int leftX;       // digit position 1 of every number row
  int topY;        // number row 1
  int answerY;
  int carryRow;    // text row of the figures above the numbers
  int messageRow;  // text row of the column prompts and the praise
  int teacherX, teacherY;
  OperatorSign sign;
};

// TAMBEL: addendCount rows centred on x 148; the teacher stands further right
// while the child only watches (options 1 and 2).
ColumnLayout additionLayout(int digitCount, int addendCount, int option);
// TAMSIK: two rows centred on x 144.
ColumnLayout subtractionLayout(int digitCount);

// TAMBEL's message row for a whole game: row 7 makes room for a fourth addend.
int additionMessageRow(int addendCount);

int rowY(const ColumnLayout& layout, int row);         // row 1..R
int digitX(const ColumnLayout& layout, int position);  // position 1..D
int lastRowY(const ColumnLayout& layout);
// The answer cell under column c (0..D) starts one pixel right of the digits above.
int answerCellX(const ColumnLayout& layout, int c);
// The text column of a carry written above column t (0..D-1).
int carryTextColumn(const ColumnLayout& layout, int t);
// Whether the thousands comma goes in front of digit position k.
bool commaBefore(const ColumnLayout& layout, int k);

}  // namespace suite
