/*
 * Swaps the teacher and praises a right answer, and clears a finished problem only once the
 * continue banner is done.
 */
#include "lessons/long/problem_end.h"

#include "lessons/long/column_display.h"
#include "shell/shell.h"

namespace suite {

void praiseRightAnswer(Lesson& lesson, const ColumnLayout& layout, int messageColumn) {
  showTeacherPleased(lesson, layout);
  rightAnswer(lesson, layout.messageRow, messageColumn);
}

void endProblem(Lesson& lesson) {
  showContinueBanner(lesson);
  clearFromRow(lesson, 7);
}

}  // namespace suite
