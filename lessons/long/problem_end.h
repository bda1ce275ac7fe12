// How every problem of the long lessons ends: the teacher pleased after a
// right answer, and the continue banner before the next problem.
#pragma once

#include "lessons/long/column_layout.h"
#include "shell/lesson_state.h"

namespace suite {

// A right answer in the scored options: the pleased teacher, then the praise
// along the message row (in TAMSIK blanked back to its message column) and the score.
void praiseRightAnswer(Lesson& lesson, const ColumnLayout& layout, int messageColumn = 2);

// SPACE at the banner (ESC abandons the game there), then the work area cleared.
void endProblem(Lesson& lesson);

}  // namespace suite
