// SPDX-License-Identifier: GPL-3.0-or-later
// The size the window opens at, from the desktop's work area.
#pragma once

#include <utility>

namespace suite {

// A whole multiple of the 320 x 240 of a 4:3 picture, so its pixels are
// sharp from the start: the largest that takes at most 85% of the work
// area's width and height, and never less than 960 x 720 where that fits
// in 90% of it; on a smaller desktop, the largest that does, down to
// 320 x 240. Nothing known of the desktop: 960 x 720.
std::pair<int, int> firstWindowSize(int usableWidth, int usableHeight);

}  // namespace suite
