#include "lessons/facts/drill_steps.h"

#include "shell/shell.h"

namespace suite {

void printAt(Lesson& lesson, int row, int column, std::string_view text) {
  lesson.console.moveCursor(row, column);
  lesson.console.printLine(text);
}

void pauseFor(Lesson& lesson, double seconds) {
  lesson.state.delaySeconds = seconds;
  pause(lesson);
}

// ESC while an answer digit is awaited is dropped like any other key: the
// child leaves at the continue banner, and no loop ever draws or judges the
// digit typed before.
int readAnswerDigit(Lesson& lesson) {
  readDigit(lesson);
  return lesson.state.digitValue;
}

}  // namespace suite
