// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/column_display.h"

#include "lessons/long/digits.h"
#include "shell/shell.h"

namespace suite {

namespace {

// Draws a long-arithmetic problem and the answer work under it, placing rows and cells from
// ColumnLayout. drawProblem puts up the teacher, rows, sign and rule; the answer functions then
// work on one column at a time. Digits replace what lies under them, but commas and teacher are
// put with exclusive-or, so a second put at the same place removes the first, and callers must
// keep track of what is standing.
void tintColumn(Lesson& lesson, const ColumnLayout& layout, int c, int colour) {
  // One pixel right of the usual start, and still on the stroke.
  for (int row = 1; row <= layout.rowCount; ++row) tintDigit(lesson, answerCellX(layout, c), rowY(layout, row), colour);
}

}  // namespace

void drawNumberRow(Lesson& lesson, const ColumnLayout& layout, const std::string& text, int row) {
  const int y = rowY(layout, row);
  for (int k = 1; k <= layout.digitCount; ++k) {
    // The digit's replace stamp then clears what of the comma falls in its cell.
    if (commaBefore(layout, k))
      lesson.console.putImage(digitX(layout, k) - 5, y + 9, lesson.images.commaMark, PutMode::exclusiveOr);
    drawDigit(lesson, digitAt(text, k), digitX(layout, k), y);
  }
}

void redrawNumberRow(Lesson& lesson, const ColumnLayout& layout, const std::string& text, int row) {
  const int y = rowY(layout, row);
  // The comma was put with exclusive-or and may have been lit with a slash it
  // touches; its place is emptied so that it comes back white.
  for (int k = 1; k <= layout.digitCount; ++k)
    if (commaBefore(layout, k)) lesson.console.fillBox(digitX(layout, k) - 5, y + 9, digitX(layout, k) + 2, y + 14, 0);
  // This puts the commas with exclusive-or again, which would erase them had their places not been
  // emptied first.
  drawNumberRow(lesson, layout, text, row);
}

void drawOperatorSign(Lesson& lesson, const ColumnLayout& layout) {
  const int px = layout.leftX - 20;
  // The bar lies 11 pixels below py, so starting 5 higher puts it 6 pixels below the top of the
  // last row.
  const int py = lastRowY(layout) - 5;
  lesson.console.fillBox(px + 2, py + 11, px + 13, py + 12, 3);
  if (layout.sign == OperatorSign::plus) lesson.console.fillBox(px + 7, py + 7, px + 8, py + 16, 3);
}

void drawRule(Lesson& lesson, const ColumnLayout& layout) {
  // The layouts set answerY 20 pixels below this y, so the rule, ending at y + 16, stays clear of
  // the answer cells.
  const int y = lastRowY(layout);
  lesson.console.fillBox(layout.leftX - 20, y + 15, layout.leftX + 18 * layout.digitCount, y + 16, 3);
}

void drawProblem(Lesson& lesson, const ColumnLayout& layout, std::span<const std::string> rows) {
  // The teacher must be off the screen here, since this put would otherwise remove it.
  toggleTeacher(lesson, layout);
  // Rows count from 1 but the span from 0, and it must hold at least rowCount texts.
  for (int row = 1; row < layout.rowCount; ++row) drawNumberRow(lesson, layout, rows[row - 1], row);
  drawOperatorSign(lesson, layout);
  drawNumberRow(lesson, layout, rows[layout.rowCount - 1], layout.rowCount);
  drawRule(lesson, layout);
}

void drawAnswerCursor(Lesson& lesson, const ColumnLayout& layout, int c) {
  const int x = answerCellX(layout, c);
  lesson.console.fillBox(x, layout.answerY + 12, x + 12, layout.answerY + 13, 3);
}

void drawAnswerDigit(Lesson& lesson, const ColumnLayout& layout, int c, int digit) {
  drawDigit(lesson, digit, answerCellX(layout, c), layout.answerY);
}

void placeComma(Lesson& lesson, const ColumnLayout& layout, int c) {
  // Answer cells start one pixel right of the digits above, so 6 here lines up with the 5 used in
  // the number rows.
  lesson.console.putImage(answerCellX(layout, c) - 6, layout.answerY + 9, lesson.images.commaMark,
                          PutMode::exclusiveOr);
}

void highlightColumn(Lesson& lesson, const ColumnLayout& layout, int c) { tintColumn(lesson, layout, c, 1); }

void restoreColumn(Lesson& lesson, const ColumnLayout& layout, int c) { tintColumn(lesson, layout, c, 3); }

void toggleTeacher(Lesson& lesson, const ColumnLayout& layout) { putTeacher(lesson, layout.teacherX, layout.teacherY); }

void showTeacherPleased(Lesson& lesson, const ColumnLayout& layout) {
  // The teacher must be standing: the same put would otherwise draw it.
  toggleTeacher(lesson, layout);
  lesson.console.putImage(10, 70, lesson.images.teacherArmsOpen, PutMode::exclusiveOr);
}

void clearAnswerArea(Lesson& lesson, const ColumnLayout& layout) {
  lesson.console.fillBox(0, layout.answerY, 320, 200, 0);
}

}  // namespace suite
