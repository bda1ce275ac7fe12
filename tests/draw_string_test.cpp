// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"

namespace suite {
namespace {

using Points = std::set<std::pair<int, int>>;

// Runs pen commands on a blank headless screen and compares the exact pixels they leave. litPixels
// scans the whole screen into a set of (x, y) pairs, so a test can state its expected points in
// whatever order is easiest, and a stray pixel fails as surely as a missing one.
struct DrawStringTest : ::testing::Test {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};

  Points litPixels(int colour) const {
    Points points;
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x)
        if (console.pixel(x, y) == colour) points.insert({x, y});
    return points;
  }
};

// Each call has its own console, so two command strings both start from a blank screen and a fresh
// pen.
FrameBuffer drawn(std::string_view commands) {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  console.drawString(commands);
  return console.frame();
}

TEST_F(DrawStringTest, ACornerOfTwoMovements) {
  console.drawString("BM287,195 C3 R10 U3");
  Points expected;
  // R10 includes its start, giving 11 pixels from 287 to 297. U3 then adds 3 more, as the corner
  // at (297, 195) is already counted.
  for (int x = 287; x <= 297; ++x) expected.insert({x, 195});
  for (int y = 192; y <= 194; ++y) expected.insert({297, y});
  EXPECT_EQ(litPixels(3), expected);
  // The screen has 320 * 200 = 64000 pixels; the rest being 0 rules out stray marks in colours 1
  // and 2.
  EXPECT_EQ(litPixels(0).size(), 64000u - expected.size());
  EXPECT_EQ(console.pen().x, 297);
  EXPECT_EQ(console.pen().y, 192);
  EXPECT_EQ(console.pen().colour, 3);
}

TEST_F(DrawStringTest, AnOctagonClosesOnItsStart) {
  console.drawString("BM5,0 C1 R309 F5 D12 G5 L309 H5 U12 E5");
  EXPECT_EQ(console.pen().x, 5);
  EXPECT_EQ(console.pen().y, 0);
  // Closed: a fill inside reaches neither the cut-off corners nor the row below.
  console.floodFill(160, 11, 2, 1);
  EXPECT_EQ(console.pixel(160, 11), 2);
  EXPECT_EQ(console.pixel(2, 12), 2);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {319, 0}, {0, 22}, {319, 22}, {160, 23}})
    EXPECT_EQ(console.pixel(x, y), 0) << x << "," << y;
  // Each movement of n adds n new pixels because joints are shared and the last one lands on the
  // start: 618 + 20 + 24 = 662.
  EXPECT_EQ(litPixels(1).size(), 2u * 309 + 4u * 5 + 2u * 12);
}

TEST(DrawStringSpellingTest, CaseAndSpacesDoNotMatter) {
  const std::pair<const char*, const char*> cases[] = {
      {"bm11,180c1r6c2r0", "BM11,180 C1 R6 C2 R0"},
      {"BM5,36 C0 R9  C1 R2", "BM5,36C0R9C1R2"},
      {"b m 20 , 30 c 2 d 4 e 3", "BM20,30C2D4E3"},
      {"BM100,100 C3 H7 G7 F7 E7", "bm100,100c3h7g7f7e7"},
  };
  for (const auto& [spaced, plain] : cases) {
    EXPECT_EQ(drawn(spaced), drawn(plain)) << spaced;
    // Two spellings that both drew nothing would also agree, so the plain one must leave a mark.
    EXPECT_NE(drawn(plain), FrameBuffer{}) << plain;
  }
}

TEST_F(DrawStringTest, MovementsShareTheirJointPixel) {
  console.fillBox(0, 0, 319, 199, 3);
  console.drawString("BM5,10 C0 R12 C1 R1");
  for (int x = 3; x <= 20; ++x) {
    // R12 blackens x 5 to 17, then R1 in colour 1 starts on 17 and ends on 18, so the later
    // movement owns the joint.
    const int expected = x < 5 || x > 18 ? 3 : x <= 16 ? 0 : 1;
    EXPECT_EQ(console.pixel(x, 10), expected) << x;
  }
}

TEST_F(DrawStringTest, AMovementOfNothingSetsThePenPixel) {
  // A movement includes its starting pixel, so R0 still lights one.
  console.drawString("BM40,50 C2 R0");
  EXPECT_EQ(litPixels(2), (Points{{40, 50}}));
}

// Commands outside the pen language are skipped with their number; a movement
// without its number does nothing.
TEST(DrawStringSpellingTest, UnknownCommandsAreSkipped) {
  // The final R3 lights x 10 to 13; a skipped command that swallowed it, or left its own number to
  // upset it, would change the frame.
  const FrameBuffer plain = drawn("BM10,10 C1 R3");
  for (const char* commands : {"BM10,10 C1 S4 R3", "BM10,10 C1 A2 R3", "BM10,10 C1 T90 R3", "BM10,10 C1 X R3",
                               "BM10,10 C1 R R3", "BM10,10 C1 ; R3", "BM10,10 C1 P2,3 R3"})
    EXPECT_EQ(drawn(commands), plain) << commands;
}

TEST_F(DrawStringTest, TheMenuPointerGivesItsBlock) {
  const std::vector<std::uint8_t> expected = {
      0x1c, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x05, 0x40, 0x00, 0x00, 0x15, 0x00,
      0x00, 0x01, 0x50, 0x00, 0x00, 0x00, 0x45, 0x00, 0x01, 0x55, 0x14, 0x40, 0x01, 0x45, 0x41, 0x40,
      0x05, 0x50, 0x05, 0x10, 0x05, 0x51, 0x00, 0x50, 0x05, 0x51, 0x50, 0x00, 0x15, 0x45, 0x55, 0x40,
      0x15, 0x55, 0x55, 0x00, 0x15, 0x51, 0x50, 0x00, 0x55, 0x55, 0x00, 0x00, 0x55, 0x54, 0x00, 0x00};
  // One console takes the strings in order, so they build up a single picture before it is read.
  for (std::string_view s : images::menuPointerStrings()) console.drawString(s);
  // Both corners are included, so the block is 14 pixels wide and 15 high.
  EXPECT_EQ(console.getImage(5, 34, 18, 48).bytes(), expected);
}

}  // namespace
}  // namespace suite
