// The questions that fix the size of a game's problems in the long lessons.
#pragma once

#include <string_view>

#include "shell/lesson_state.h"

namespace suite {

// Prints the prompt at the row, waits for a key from "2" to the highest, echoes
// it with a line end and returns its value.
int askProblemSize(Lesson& lesson, int row, std::string_view prompt, char highest);

// Asked by both long lessons.
int askDigitCount(Lesson& lesson);

}  // namespace suite
