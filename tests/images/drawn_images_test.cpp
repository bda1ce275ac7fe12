// SPDX-License-Identifier: GPL-3.0-or-later
// The images drawn rather than loaded: the menu's hand and the lessons' key-cap
// banner from their draw strings, and the emblem from its lines and fill.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"

namespace suite::images {
namespace {

class DrawnImages : public ::testing::Test {
 protected:
  DrawnImages() { console.setGraphicsMode(true); }

  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
};

TEST_F(DrawnImages, MenuPointerCapturesAsTheHandsSixtyFourBytes) {
  ASSERT_EQ(menuPointerStrings().size(), 15u);
  for (std::string_view s : menuPointerStrings()) console.drawString(s);
  const ImageBlock hand = console.getImage(5, 34, 18, 48);
  const std::vector<std::uint8_t> expected = {
      0x1c, 0x00, 0x0f, 0x00,                          //
      0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x05, 0x40,  // rows 0-1
      0x00, 0x00, 0x15, 0x00, 0x00, 0x01, 0x50, 0x00,  // rows 2-3
      0x00, 0x00, 0x45, 0x00, 0x01, 0x55, 0x14, 0x40,  // rows 4-5
      0x01, 0x45, 0x41, 0x40, 0x05, 0x50, 0x05, 0x10,  // rows 6-7
      0x05, 0x51, 0x00, 0x50, 0x05, 0x51, 0x50, 0x00,  // rows 8-9
      0x15, 0x45, 0x55, 0x40, 0x15, 0x55, 0x55, 0x00,  // rows 10-11
      0x15, 0x51, 0x50, 0x00, 0x55, 0x55, 0x00, 0x00,  // rows 12-13
      0x55, 0x54, 0x00, 0x00,                          // row 14
  };
  EXPECT_EQ(hand.bytes(), expected);
}

TEST_F(DrawnImages, ContinueBannerStaysInsideItsStrip) {
  ASSERT_EQ(continueBannerStrings().size(), 22u);
  for (std::string_view s : continueBannerStrings()) {
    ASSERT_GE(s.size(), 2u);
    // Each string places its own pen, so none depends on where the last one stopped.
    EXPECT_EQ(std::tolower(static_cast<unsigned char>(s[0])), 'b') << s;
    EXPECT_EQ(std::tolower(static_cast<unsigned char>(s[1])), 'm') << s;
    console.drawString(s);
  }
  int inStrip = 0;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) {
      if (y < 177) {
        ASSERT_EQ(console.pixel(x, y), 0) << x << "," << y;
      } else if (console.pixel(x, y) != 0) {
        ++inStrip;
      }
    }
  EXPECT_GT(inStrip, 0);
  const ImageBlock banner = console.getImage(0, 177, 319, 199);
  EXPECT_EQ(banner.bytes().size(), 1844u);
  // The corners of the two key caps are white.
  EXPECT_EQ(console.pixel(7, 199), 3);
  EXPECT_EQ(console.pixel(291, 199), 3);
}

// Inside the triangle x runs from y-3 to 67-y; the stripes lie on x+y = 27, 28
// (down to y 15) and x+y = 49, 50.
int emblemPixel(int x, int y) {
  if (y < 3 || y > 35 || x < y - 3 || x > 67 - y) return 0;
  const int d = x + y;
  if ((d == 27 || d == 28) && y <= 15) return 0;
  if (d == 49 || d == 50) return 0;
  return 2;
}

TEST_F(DrawnImages, EmblemIsTheStripedTriangleAtEitherBase) {
  const struct { int bx, by; } bases[] = {{0, 0}, {40, 145}};
  for (const auto& base : bases) {
    console.clearScreen();
    drawEmblem(console, base.bx, base.by);
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x)
        ASSERT_EQ(console.pixel(x, y), emblemPixel(x - base.bx, y - base.by))
            << "base " << base.bx << "," << base.by << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace suite::images
