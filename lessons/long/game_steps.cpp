// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/game_steps.h"

#include "lessons/long/column_display.h"
#include "shell/shell.h"

namespace suite {

// Asks the size questions on the console and closes each problem. The key is echoed only after it
// has been read, so the digit lands behind the prompt.
int askProblemSize(Lesson& lesson, int row, std::string_view prompt, char highest) {
  lesson.console.moveCursor(row, 2);
  lesson.console.printText(tr(prompt));
  const int value = readDigitInRange(lesson, highest);
  lesson.console.printLine(std::to_string(value));
  return value;
}

// With up to four addends, five digits keep every sum within six: 4 x 99999 = 399996.
int askDigitCount(Lesson& lesson) {
  // TRANSLATORS: at column 2, the digit typed after it: at most 37 characters.
  return askProblemSize(lesson, 13, marked("How many digits do you want? (2-5) "), '5');
}

void praiseRightAnswer(Lesson& lesson, const ColumnLayout& layout, int messageColumn) {
  showTeacherPleased(lesson, layout);
  rightAnswer(lesson, layout.messageRow, messageColumn);
}

// The worked problem stays in view until the banner has been answered.
void endProblem(Lesson& lesson) {
  showContinueBanner(lesson);
  clearFromRow(lesson, 7);
}

}  // namespace suite
