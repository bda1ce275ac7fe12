// SPDX-License-Identifier: GPL-3.0-or-later
// Our own drawings, held to what the lessons do with them: the animals are put
// with exclusive-or side by side and taken away inside an outline, the
// teachers and the banner keep to their colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"

namespace suite::images {
namespace {

std::set<int> coloursOf(const ImageBlock& block, int firstRow = 0, int lastRow = -1) {
  if (lastRow < 0) lastRow = block.height() - 1;
  std::set<int> colours;
  for (int y = firstRow; y <= lastRow; ++y)
    for (int x = 0; x < block.width(); ++x)
      if (block.pixel(x, y) != 0) colours.insert(block.pixel(x, y));
  return colours;
}

TEST(CountPictures, EachAnimalComesInItsColourWithAWhiteOutline) {
  const std::set<int> magenta{2, 3}, cyan{1, 3};
  for (int n = 1; n <= 7; ++n)
    EXPECT_EQ(coloursOf(buildImage(countPicture(n))), n % 2 == 1 ? magenta : cyan) << "picture " << n;
}

// 1 and 2 are the dog, 3 and 4 the elephant, 5 and 6 the horse.
TEST(CountPictures, CyanTwinIsTheSameDrawing) {
  for (int n = 1; n <= 5; n += 2) {
    const ImageBlock magenta = buildImage(countPicture(n));
    const ImageBlock cyan = buildImage(countPicture(n + 1));
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 31; ++x) {
        const int m = magenta.pixel(x, y);
        ASSERT_EQ(cyan.pixel(x, y), m == 2 ? 1 : m) << "pictures " << n << " and " << n + 1 << " at " << x << "," << y;
      }
  }
}

// The lessons place pictures 32 across and 25 down with exclusive-or; where two
// drawn pixels met they would mix into a third colour.
TEST(CountPictures, NeighboursInAGroupNeverOverlap) {
  const std::pair<int, int> neighbours[] = {{32, 0}, {0, 25}, {32, 25}, {32, -25}};
  for (int n = 1; n <= 7; ++n) {
    const ImageBlock block = buildImage(countPicture(n));
    for (const auto& [dx, dy] : neighbours)
      for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x)
          ASSERT_FALSE(block.pixel(x, y) != 0 && block.pixel(x - dx, y - dy) != 0)
              << "picture " << n << " meets its neighbour at +" << dx << "," << dy << " in " << x << "," << y;
  }
}

// The subtraction lesson outlines a picture from (1,1) to (29,24) and puts it
// again; an animal inside the outline leaves only the outline behind.
TEST(CountPictures, TakingAwayLeavesOnlyTheOutline) {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console(platform);
  console.setGraphicsMode(true);
  for (int n = 1; n <= 6; ++n) {
    console.clearScreen();
    const ImageBlock block = buildImage(countPicture(n));
    console.putImage(50, 58, block, PutMode::exclusiveOr);
    console.drawBox(51, 59, 79, 82, n % 2 == 1 ? 1 : 2);
    console.putImage(50, 58, block, PutMode::exclusiveOr);
    for (int y = 50; y < 100; ++y)
      for (int x = 40; x < 100; ++x) {
        const bool onOutline =
            ((x == 51 || x == 79) && y >= 59 && y <= 82) || ((y == 59 || y == 82) && x >= 51 && x <= 79);
        ASSERT_EQ(console.pixel(x, y), onOutline ? (n % 2 == 1 ? 1 : 2) : 0)
            << "picture " << n << " at " << x << "," << y;
      }
  }
}

// Third in a row of the addition lesson's second group the turtle starts at
// x 204, and the work frame runs down x 240.
TEST(CountPictures, TurtleKeepsOffTheWorkFrame) {
  const ImageBlock turtle = buildImage(countPicture(7));
  for (int y = 0; y < turtle.height(); ++y)
    for (int x = 240 - 204; x < turtle.width(); ++x) ASSERT_EQ(turtle.pixel(x, y), 0) << x << "," << y;
}

TEST(Teachers, KeepToTheirColours) {
  EXPECT_EQ(coloursOf(buildImage(teacherPointing())), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(coloursOf(buildImage(teacherArmsOpen())), (std::set<int>{1, 3}));
}

TEST(CreditsBanner, ThreeLinesInTheirColoursAndBlankBelow) {
  const ImageBlock banner = buildImage(creditsBanner());
  EXPECT_EQ(coloursOf(banner, 0, 1), std::set<int>{});
  EXPECT_EQ(coloursOf(banner, 2, 9), std::set<int>{1});
  EXPECT_EQ(coloursOf(banner, 10, 17), std::set<int>{2});
  EXPECT_EQ(coloursOf(banner, 18, 25), std::set<int>{1});
  EXPECT_EQ(coloursOf(banner, 26, 40), std::set<int>{});
}

}  // namespace
}  // namespace suite::images
