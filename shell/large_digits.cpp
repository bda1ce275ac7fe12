#include "shell/large_digits.h"

namespace suite {

// Every glyph has stroke pixels at (4,3) and (5,3), so a fill from there
// always starts on the digit. A value that is no digit draws nothing: there
// is no glyph for it, and the cell keeps what it had.
void drawDigit(Lesson& lesson, int digit, int x, int y) {
  if (digit < 0 || digit > 9) return;
  lesson.console.putImage(x, y, lesson.images.digitGlyph[static_cast<std::size_t>(digit)], PutMode::replace);
  lesson.console.floodFill(x + 4, y + 3, 3, 0);
}

void tintDigit(Lesson& lesson, int x, int y, int colour) { lesson.console.floodFill(x + 4, y + 3, colour, 0); }

}  // namespace suite
