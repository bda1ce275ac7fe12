// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/catalogue.h"

namespace suite::images {

void drawEmblem(Console& console, int bx, int by) {
  constexpr int magenta = 2;
  constexpr int black = 0;
  console.drawLine(bx, by + 3, bx + 32, by + 35, magenta);
  console.drawLine(bx + 32, by + 35, bx + 64, by + 3, magenta);
  console.drawLine(bx + 64, by + 3, bx, by + 3, magenta);
  // The seed must lie inside the closed outline: 17 rows below the top edge, the interior lies
  // between bx + 17 and bx + 47. The stripes come afterwards so that the fill cannot cover them.
  console.floodFill(bx + 37, by + 20, magenta, magenta);
  // Two passes one pixel apart make each stripe two pixels wide.
  for (int i = 1; i <= 2; ++i) {
    console.drawLine(bx + 11 + i, by + 15, bx + 23 + i, by + 3, black);
    console.drawLine(bx + 8 + i, by + 40, bx + 45 + i, by + 3, black);
  }
}

}  // namespace suite::images
