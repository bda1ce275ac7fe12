// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_pixels.h"

#include <algorithm>

namespace suite {

std::array<Rgb, 4> paletteFor(DisplayMode mode) {
  if (mode == DisplayMode::colour) return {{{0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};
  // The same indices as a monochrome screen shows them, by their brightness.
  return {{{0, 0, 0}, {0xCC, 0xCC, 0xCC}, {0x9B, 0x9B, 0x9B}, {0xFF, 0xFF, 0xFF}}};
}

FrameBuffer screenIndices(const FrameBuffer& frame, const CursorOverlay& cursor) {
  FrameBuffer shown;
  for (std::size_t i = 0; i < frame.size(); ++i) shown[i] = frame[i] & 3;
  if (cursor.visible) {
    // Clamped here too: a cursor off the grid must not write outside the picture.
    const int left = 8 * (std::clamp(cursor.column, 1, screenWidth / 8) - 1);
    const int top = 8 * (std::clamp(cursor.row, 1, screenHeight / 8) - 1);
    const int first = std::clamp(cursor.firstLine, 0, 7), last = std::clamp(cursor.lastLine, 0, 7);
    for (int line = first; line <= last; ++line)
      for (int x = 0; x < 8; ++x) shown[(top + line) * screenWidth + left + x] = 3;
  }
  return shown;
}

std::vector<Rgb> screenPixels(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) {
  const auto palette = paletteFor(mode);
  const FrameBuffer shown = screenIndices(frame, cursor);
  std::vector<Rgb> pixels(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) pixels[i] = palette[shown[i]];
  return pixels;
}

}  // namespace suite
