// The small steps every facts loop is written in: a message at its place, a
// pause of a given length, and an answer digit.
#pragma once

#include <string_view>

#include "shell/lesson_state.h"

namespace suite {

void printAt(Lesson& lesson, int row, int column, std::string_view text);

// Sets delaySeconds, then pauses; the shell's pause puts it back to 2 after.
void pauseFor(Lesson& lesson, double seconds);

// Waits for a digit key and returns its value.
int readAnswerDigit(Lesson& lesson);

}  // namespace suite
