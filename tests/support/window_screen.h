// SPDX-License-Identifier: GPL-3.0-or-later
// The 320 x 200 screen read back from a real window of any size: each screen
// pixel is sampled at the centre of the area the window scales it to, where
// the sharp scaling leaves its colour untouched.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/screen_pixels.h"
#include "tests/support/x_window.h"

namespace suite::testing {

using ScreenRgb = std::vector<Rgb>;  // 320 x 200, row after row

// Empty when the window has no picture yet.
ScreenRgb screenFromWindow(const WindowPixels& window);

// Each pixel as the index of the nearest colour of the palette.
FrameBuffer paletteIndices(const ScreenRgb& screen, DisplayMode mode);

struct ScreenDifference {
  int count = 0;        // pixels whose colour differs
  std::string example;  // the first few, as x,y got/wanted
};

// A channel may be off by `tolerance` (the smooth step of the scaling) and still agree.
ScreenDifference compareScreens(const ScreenRgb& got, const ScreenRgb& want, int tolerance = 8);

}  // namespace suite::testing
