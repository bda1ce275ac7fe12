// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window_screen.h"

#include <cstdio>
#include <cstdlib>

#include "platform/picture_layout.h"

namespace suite::testing {

namespace {

// Turns a window's pixels back into the 320 x 200 screen, and judges such screens by palette index
// or against an expected one. Sampling comes first and gives an empty screen when there is no
// usable picture; the other two functions work on its result. Colours are matched to the palette
// by the sum of their channel differences, while comparing two screens checks each channel by
// itself.
int distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

std::string describe(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

}  // namespace

ScreenRgb screenFromWindow(const WindowPixels& window) {
  if (window.width <= 0 || window.height <= 0 || window.rgb.size() < 3u * window.width * window.height) return {};
  // The same layout the real window draws with, so the samples land where it put each pixel.
  const PictureLayout layout = layoutPicture(window.width, window.height);
  // In a smaller picture some screen pixels would have no window pixel of their own to sample.
  if (layout.width < screenWidth || layout.height < screenHeight) return {};
  ScreenRgb screen;
  screen.reserve(screenWidth * screenHeight);
  const auto* bytes = reinterpret_cast<const unsigned char*>(window.rgb.data());
  for (int y = 0; y < screenHeight; ++y) {
    // The half aims at the middle of the scaled pixel. With a layout 960 wide, column 0 samples
    // offset 1 of 0 to 2, and column 1 offset 4 of 3 to 5.
    const int wy = layout.y + static_cast<int>((y + 0.5) * layout.height / screenHeight);
    for (int x = 0; x < screenWidth; ++x) {
      const int wx = layout.x + static_cast<int>((x + 0.5) * layout.width / screenWidth);
      const unsigned char* p = bytes + 3 * (static_cast<std::size_t>(wy) * window.width + wx);
      screen.push_back({p[0], p[1], p[2]});
    }
  }
  return screen;
}

FrameBuffer paletteIndices(const ScreenRgb& screen, DisplayMode mode) {
  const auto palette = paletteFor(mode);
  FrameBuffer frame{};
  for (std::size_t i = 0; i < frame.size() && i < screen.size(); ++i) {
    // Only a strictly nearer colour replaces the best, so a tie goes to the lower index.
    int best = 0;
    for (int c = 1; c < 4; ++c)
      if (distance(screen[i], palette[c]) < distance(screen[i], palette[best])) best = c;
    frame[i] = static_cast<std::uint8_t>(best);
  }
  return frame;
}

ScreenDifference compareScreens(const ScreenRgb& got, const ScreenRgb& want, int tolerance) {
  ScreenDifference difference;
  // Screens of different sizes, as when one is empty, count as differing in every pixel.
  if (got.size() != want.size()) {
    difference.count = screenWidth * screenHeight;
    difference.example = "no picture of 320 x 200 to compare";
    return difference;
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    const Rgb &a = got[i], &b = want[i];
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance)
      continue;
    // All differing pixels are counted, but only the first eight are described. Index 325 is
    // written as 5,1.
    if (++difference.count <= 8)
      difference.example += " " + std::to_string(i % screenWidth) + "," + std::to_string(i / screenWidth) + " " +
                            describe(a) + "/" + describe(b);
  }
  return difference;
}

}  // namespace suite::testing
