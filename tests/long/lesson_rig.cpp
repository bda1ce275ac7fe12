// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_rig.h"

namespace suite::testing {

// Reads the screen back pixel by pixel to tell which digit, image or empty area stands at a place.
// A digit is compared with each glyph in turn, any pixel of the glyph that is not 0 counting as
// white, and the first full match wins.
int digitInCell(const Console& console, const LessonImages& images, int x, int y) {
  for (int d = 0; d <= 9; ++d) {
    const ImageBlock& glyph = images.digitGlyph[d];
    bool same = true;
    for (int gy = 0; gy < glyph.height() && same; ++gy)
      for (int gx = 0; gx < glyph.width() && same; ++gx)
        same = console.pixel(x + gx, y + gy) == (glyph.pixel(gx, gy) == 0 ? 0 : 3);
    if (same) return d;
  }
  return -1;
}

// Here the colours must agree exactly, unlike in the digit search.
bool LessonRig::samePixels(int x, int y, const ImageBlock& block) const {
  for (int by = 0; by < block.height(); ++by)
    for (int bx = 0; bx < block.width(); ++bx)
      if (console.pixel(x + bx, y + by) != block.pixel(bx, by)) return false;
  return true;
}

// Skips the part that the left neighbour's cell may cover. With the cell at 133 and answerY 130,
// the comma starts at (127, 139), and x up to 130 is ignored in rows 139 to 143.
bool LessonRig::answerCommaBefore(const ColumnLayout& layout, int c) const {
  const int x = answerCellX(layout, c) - 6, y = layout.answerY + 9;
  const ImageBlock& comma = lesson.images.commaMark;
  for (int by = 0; by < comma.height(); ++by)
    for (int bx = 0; bx < comma.width(); ++bx) {
      const bool inLeftCell = x + bx <= answerCellX(layout, c) - 3 && by <= 4;
      if (!inLeftCell && console.pixel(x + bx, y + by) != comma.pixel(bx, by)) return false;
    }
  return true;
}

bool LessonRig::blank(int x1, int y1, int x2, int y2) const {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (console.pixel(x, y) != 0) return false;
  return true;
}

}  // namespace suite::testing
