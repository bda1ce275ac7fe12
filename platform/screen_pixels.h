// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as the child sees it, in RGB: the palette and the cursor drawn
// over the frame. The real window and suite-sim's pictures both come from
// here, so they agree pixel for pixel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace suite {

struct Rgb {
  std::uint8_t r, g, b;
};

// The palette of the screen: black, cyan, magenta, white, and their greys for
// the colour-off and text screens.
std::array<Rgb, 4> paletteFor(DisplayMode mode);

// The palette indices the screen shows, 0-3, the cursor drawn in white.
FrameBuffer screenIndices(const FrameBuffer& frame, const CursorOverlay& cursor);

// 320 x 200, row after row, the cursor included.
std::vector<Rgb> screenPixels(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor);

}  // namespace suite
