// The small steps every facts loop is written in: a message at its place, and
// the end of a problem.
#pragma once

#include <string_view>

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void printAt(Lesson& lesson, int row, int column, std::string_view text);

// SPACE at the banner (ESC abandons the game there), then the work area
// cleared with the band in the problem's pattern.
void endProblem(Lesson& lesson, const Fact& fact);

}  // namespace suite
