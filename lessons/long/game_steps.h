// SPDX-License-Identifier: GPL-3.0-or-later
// The steps both long lessons take around their problems: the questions that
// fix the size of a game's problems, and how every problem ends (the teacher
// pleased after a right answer, the continue banner before the next problem).
#pragma once

#include <string_view>

#include "lessons/long/column_layout.h"
#include "shell/lesson_state.h"

namespace suite {

// Prints the prompt at the row, waits for a key from "2" to the highest, echoes
// it with a line end and returns its value.
int askProblemSize(Lesson& lesson, int row, std::string_view prompt, char highest);

// Asked by both long lessons.
int askDigitCount(Lesson& lesson);

// A right answer in the scored options: the pleased teacher, then the praise
// along the message row (in TAMSIK blanked back to its message column) and the score.
void praiseRightAnswer(Lesson& lesson, const ColumnLayout& layout, int messageColumn = 2);

// SPACE at the banner (ESC abandons the game there), then the work area cleared.
void endProblem(Lesson& lesson);

}  // namespace suite
