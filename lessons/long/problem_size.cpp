/*
 * Asks for a number on a lesson's console and returns the value of the one key typed.
 */
#include "lessons/long/problem_size.h"

#include "shell/shell.h"

namespace suite {

int askProblemSize(Lesson& lesson, int row, std::string_view prompt, std::string_view rangeHigh) {
  lesson.console.moveCursor(row, 2);
  lesson.console.printText(prompt);
  // readDigitInRange is handed only the lesson, so the upper limit must be in its state before the
  // call.
  lesson.state.rangeHigh = rangeHigh;
  readDigitInRange(lesson);
  lesson.console.printLine(std::string(1, lesson.state.lastKey.character()));
  return lesson.state.lastKey.digitValue();
}

int askDigitCount(Lesson& lesson) { return askProblemSize(lesson, 13, "How many digits do you want? (2-5) ", "5"); }

}  // namespace suite
