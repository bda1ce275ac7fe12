// The large digits every lesson draws its numbers with.
#pragma once

#include "shell/lesson_state.h"

namespace suite {

// Stamps digitGlyph d white at (x, y): put in replace mode, then painted.
void drawDigit(Lesson& lesson, int digit, int x, int y);
// Recolours the digit at (x, y) and anything drawn touching it.
void tintDigit(Lesson& lesson, int x, int y, int colour);

}  // namespace suite
