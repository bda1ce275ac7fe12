// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/work_screen.h"

#include "shell/shell.h"

namespace suite {

namespace {
// Builds a facts problem's equation line from stamped digits and filled boxes, each placed from
// the corner the caller passes, so no position is kept between calls.
constexpr int signColour = 3;
}

void showNumber(Lesson& lesson, std::string_view text, int x, int y, int step) {
  for (const char digit : text) {
    // The text must hold digits only: "12" at x 40 with step 16 puts the 1 at 40 and the 2 at 56.
    drawDigit(lesson, digit - '0', x, y);
    x += step;
  }
}

void drawPlus(Lesson& lesson, int x, int y) {
  lesson.console.fillBox(x + 2, y + 11, x + 13, y + 12, signColour);
  lesson.console.fillBox(x + 7, y + 7, x + 8, y + 16, signColour);
}

void drawMinus(Lesson& lesson, int x, int y) { lesson.console.fillBox(x + 2, y + 11, x + 13, y + 12, signColour); }

void drawEquals(Lesson& lesson, int x, int y) {
  lesson.console.fillBox(x + 10, y + 4, x + 21, y + 5, signColour);
  lesson.console.fillBox(x + 10, y + 8, x + 21, y + 9, signColour);
}

void drawFactCursor(Lesson& lesson, int x, int y) { lesson.console.fillBox(x, y + 12, x + 10, y + 13, signColour); }

// Reaching down to y + 13, as the cursor does, lets one fill clear digit and underline together.
void eraseDigitCell(Lesson& lesson, int x, int y) { lesson.console.fillBox(x, y, x + 10, y + 13, 0); }

void printAt(Lesson& lesson, int row, int column, std::string_view text) {
  lesson.console.moveCursor(row, column);
  lesson.console.printLine(text);
}

void endProblem(Lesson& lesson, const Fact& fact) {
  showContinueBanner(lesson);
  clearWorkArea(lesson, fact.frameTile);
}

}  // namespace suite
