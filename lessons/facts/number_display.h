// The equation line: large white digits and drawn signs, in colour 3.
#pragma once

#include <string_view>

#include "shell/lesson_state.h"

namespace suite {

void showNumber(Lesson& lesson, std::string_view text, int x, int y, int step);
void drawPlus(Lesson& lesson, int x, int y);
void drawMinus(Lesson& lesson, int x, int y);
void drawEquals(Lesson& lesson, int x, int y);
// The underline of the digit cell at (x, y), drawn while a digit is awaited.
void drawFactCursor(Lesson& lesson, int x, int y);
// Removes a typed digit and the cursor under it.
void eraseDigitCell(Lesson& lesson, int x, int y);

}  // namespace suite
