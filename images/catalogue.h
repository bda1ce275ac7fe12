// SPDX-License-Identifier: GPL-3.0-or-later
// The image catalogue: every picture of the suite as data. Table-built images
// come with their fixed size and their image table; the menu's hand and the
// drills' key-cap banner come as the draw strings they are drawn with; the
// emblem is drawn with lines and a fill.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/console.h"

namespace suite::images {

struct TableImage {
  std::string_view name;
  int width;
  int height;
  std::span<const std::int16_t> table;  // height first, then the block's words
};

const TableImage& digitGlyph(int digit);     // 0-9, 14 x 14, 30 numbers each
const TableImage& teacherPointing();         // 71 x 87, 765 numbers
const TableImage& teacherArmsOpen();         // 76 x 82, 750 numbers
const TableImage& countPicture(int number);  // 1-7: 31 x 26 (7: 38 x 26)
const TableImage& creditsBanner();           // 151 x 41, 496 numbers

// The comma's seven numbers, which the drills read among their text tables.
std::span<const std::int16_t> commaMarkValues();

// Drawn at (5,34) on black, then captured from (5,34) to (18,48).
std::span<const std::string_view> menuPointerStrings();  // 15 strings
// Drawn in order onto a black strip, then captured from (0,177) to (319,199).
std::span<const std::string_view> continueBannerStrings();  // 22 strings

// The inverted magenta triangle with its two black stripes, at base (bx, by).
void drawEmblem(Console& console, int bx, int by);

// Loads a table image over a blank block of its size.
ImageBlock buildImage(const TableImage& image);

}  // namespace suite::images
