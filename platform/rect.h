// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of output pixels that knows its own hit test, so that no caller
// writes the four comparisons (and gets one edge wrong) again.
#pragma once

namespace suite {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  constexpr bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  constexpr bool intersects(const Rect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace suite
