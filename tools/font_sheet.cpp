// SPDX-License-Identifier: GPL-3.0-or-later
// font-sheet: the 256 characters of the PC font on one PNG, sixteen a row in
// code order (row n holds codes 16n to 16n+15), four times their size, white on
// black with a cyan grid between the cells, so a look-alike shows at a glance.
//   font-sheet OUT.png
#include <cstdio>
#include <vector>

#include "platform/font.h"
#include "tools/png_writer.h"

using namespace suite;

namespace {

constexpr int scale = 4;
constexpr int cell = 8 * scale + 1;  // a glyph and one grid line
constexpr int side = 16 * cell + 1;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font-sheet OUT.png\n");
    return 2;
  }
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(side) * side, 1);
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = glyphFor(static_cast<unsigned char>(code));
    const int left = (code % 16) * cell + 1, top = (code / 16) * cell + 1;
    for (int y = 0; y < 8 * scale; ++y)
      for (int x = 0; x < 8 * scale; ++x)
        canvas[static_cast<std::size_t>(top + y) * side + left + x] =
            (glyph[y / scale] & (0x80 >> (x / scale))) ? 3 : 0;
  }
  return writeIndexedPng(argv[1], side, side, canvas, paletteFor(DisplayMode::colour)) ? 0 : 1;
}
