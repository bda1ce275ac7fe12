// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/borrow_marks.h"

#include <string>

namespace suite {

// Marks borrows on the minuend, placing figures by text columns of 8 pixels, two to each 16-pixel
// digit. drawBorrowFigures writes and strikes the borrowing column, then its left neighbour,
// moving borrowColumnText along. repairSlash works from the layout instead, so that move does not
// affect it.
int borrowTextColumnOf(const ColumnLayout& layout, int c) { return 17 - layout.digitCount + 2 * c; }

void crossOut(Lesson& lesson, const ColumnLayout& layout, int t) {
  const int x = 8 * (t - 1);
  for (int i = 1; i <= 3; ++i) lesson.console.drawLine(x + 3 - i, layout.topY + 12, x + 13 - i, layout.topY + 2, 2);
}

void drawBorrowFigures(Lesson& lesson, SubtractionWork& work, int c) {
  const SubtractionProblem& p = work.problem;
  Console& console = lesson.console;
  console.moveCursor(work.layout.carryRow, work.borrowColumnText);
  console.printText(p.workingTexts[c]);
  crossOut(lesson, work.layout, work.borrowColumnText);
  // Column 1 has no neighbour to borrow from.
  if (c > 1) {
    work.borrowColumnText -= 2;
    console.moveCursor(work.layout.carryRow, work.borrowColumnText);
    // The text is indexed from 0, so c - 2 is column c - 1; for a '5' the character before it,
    // '4', is printed.
    console.printText(std::string{' ', static_cast<char>(p.minuendText[c - 2] - 1)});
    crossOut(lesson, work.layout, work.borrowColumnText);
  }
}

void repairSlash(Lesson& lesson, const SubtractionWork& work, int c) {
  // The column's own text column, wherever the borrow step left borrowColumnText.
  if (crossedOut(work.problem, c)) crossOut(lesson, work.layout, borrowTextColumnOf(work.layout, c));
}

}  // namespace suite
