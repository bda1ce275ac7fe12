/*
 * Prints messages at a text position and closes a problem, keeping the finished work visible until
 * the banner is answered.
 */
#include "lessons/facts/drill_steps.h"

#include "shell/shell.h"

namespace suite {

void printAt(Lesson& lesson, int row, int column, std::string_view text) {
  lesson.console.moveCursor(row, column);
  lesson.console.printLine(text);
}

void endProblem(Lesson& lesson, const Fact& fact) {
  showContinueBanner(lesson);
  clearWorkArea(lesson, fact.frameTile);
}

}  // namespace suite
