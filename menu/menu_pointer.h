// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing hand beside the lessons and the arrow keys that move it. The
// selection runs from 1 to the count of lessons, then jumps to the exit line.
#pragma once

#include <array>

#include "console/console.h"

namespace suite {

inline constexpr int exitSelection = 8;

struct MenuPointer {
  int count = 1;
  int selection = 1;
  std::array<int, 10> positions{};  // top pixel row of the hand for selection i is positions[i - 1]
  ImageBlock hand;
};

// Draws the hand beside lesson 1, where it stays, and captures it.
MenuPointer startPointer(Console& console, int count);

void moveUp(Console& console, MenuPointer& pointer);
void moveDown(Console& console, MenuPointer& pointer);

}  // namespace suite
