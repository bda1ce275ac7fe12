// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_pixels.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// Checks the conversion of a frame to RGB pixels with the text cursor drawn on top, using pure
// white, which no frame pixel here has, to find the cursor.
bool isWhite(const Rgb& p) { return p.r == 0xFF && p.g == 0xFF && p.b == 0xFF; }

TEST(ScreenPixels, DrawsTheCursorOverTheFrameInItsScanLines) {
  FrameBuffer frame{};
  frame[0] = 1;
  frame[1] = 2;
  const auto pixels = screenPixels(frame, DisplayMode::colour, {true, 2, 3, 7, 7});
  EXPECT_EQ(pixels[0].r, 0x55);
  EXPECT_EQ(pixels[1].g, 0x55);
  for (int x = 16; x < 24; ++x) EXPECT_TRUE(isWhite(pixels[15 * screenWidth + x])) << x;
  EXPECT_FALSE(isWhite(pixels[15 * screenWidth + 24]));
  EXPECT_FALSE(isWhite(pixels[14 * screenWidth + 16]));
  EXPECT_FALSE(frame[15 * screenWidth + 16]) << "the cursor is never part of the frame";
}

TEST(ScreenPixels, KeepsACursorOffTheGridInsideThePicture) {
  const auto pixels = screenPixels(FrameBuffer{}, DisplayMode::grey, {true, 30, 45, 0, 12});
  // Clamped to the last cell, all eight lines.
  for (int y = 192; y < 200; ++y) EXPECT_TRUE(isWhite(pixels[y * screenWidth + 319])) << y;
  EXPECT_EQ(pixels.size(), static_cast<std::size_t>(screenWidth * screenHeight));
}

}  // namespace
}  // namespace suite
