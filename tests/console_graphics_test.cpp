// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace suite {
namespace {

// Googletest builds a new fixture for each TEST_F, so every test here starts from its own platform
// and an untouched black screen, and may draw without cleaning up.
struct GraphicsTest : ::testing::Test {
  HeadlessPlatform platform{HeadlessOptions{}};
  // Declared after the platform because it is built on it; members are constructed in the order
  // they are declared.
  Console console{platform};

  // Something on every part of the screen, so that a stray write shows.
  void drawBusyScreen() {
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x) console.setPixel(x, y, (x * 7 + y * 3 + x / 5) % 4);
  }
};

// --- image blocks ------------------------------------------------------------

TEST_F(GraphicsTest, BlockSizesFollowTheRowLength) {
  // A block is 4 bytes of header and then its rows, at two bits a pixel, each row rounded up to
  // whole bytes. For 14 x 14 a row is 28 bits, so 4 bytes, and the block is 4 + 14 * 4 = 60. For
  // 76 x 82 a row is exactly 19 bytes, which shows that rows are not padded to an even length: 4 +
  // 82 * 19 = 1562.
  const struct {
    int width, height;
    std::size_t bytes;
  } cases[] = {{8, 8, 20},     {14, 14, 60},   {14, 15, 64},    {31, 26, 212},  {38, 26, 264},
               {71, 87, 1570}, {76, 82, 1562}, {151, 41, 1562}, {320, 23, 1844}};
  for (const auto& c : cases) {
    // Both corners belong to the image, hence the - 1.
    const ImageBlock block = console.getImage(0, 0, c.width - 1, c.height - 1);
    EXPECT_EQ(block.bytes().size(), c.bytes) << c.width << " x " << c.height;
    // The first header word is the width in bits, not in pixels: 16 for an image 8 wide. The
    // second is the height in rows.
    EXPECT_EQ(block.word(0), 2 * c.width);
    EXPECT_EQ(block.word(1), c.height);
  }
}

// The whole screen is colour 3, so pixels from beyond the right edge would show as set bits.
// Columns 10 to 23 are 14 pixels or 28 bits: three full bytes and the upper half of a fourth,
// whose lower half must be zero.
TEST_F(GraphicsTest, RowsEndInZeroBitsBeyondTheWidth) {
  console.fillBox(0, 0, 319, 199, 3);
  const ImageBlock block = console.getImage(10, 10, 23, 23);
  ASSERT_EQ(block.rowBytes(), 4);
  ASSERT_EQ(block.bytes().size(), 60u);
  for (int row = 0; row < 14; ++row) {
    // Skips the 4 header bytes, then 4 bytes for each earlier row.
    const std::uint8_t* bytes = &block.bytes()[4 + 4 * row];
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xF0) << "row " << row;
  }
}

TEST_F(GraphicsTest, ExclusiveOrTwiceRestoresTheScreen) {
  drawBusyScreen();
  const FrameBuffer before = console.frame();
  const ImageBlock block = console.getImage(3, 5, 40, 30);
  console.putImage(17, 11, block, PutMode::exclusiveOr);
  // Without this check a putImage that drew nothing would pass the comparison below.
  EXPECT_NE(console.frame(), before);
  console.putImage(17, 11, block, PutMode::exclusiveOr);
  EXPECT_EQ(console.frame(), before);
}

TEST_F(GraphicsTest, ExclusiveOrOnBlackShowsTheBlock) {
  drawBusyScreen();
  const ImageBlock block = console.getImage(0, 0, 30, 20);
  // Exclusive-or with 0 leaves the block's own bits, so the place must be cleared first. The box
  // covers the whole target, columns 110 to 140 and rows 105 to 125.
  console.fillBox(100, 100, 200, 150, 0);
  console.putImage(110, 105, block, PutMode::exclusiveOr);
  EXPECT_EQ(console.getImage(110, 105, 140, 125), block);
}

// The block is 6 x 4 and black but for one pixel at (2, 1), which lands at (52, 61). The loops
// look two pixels beyond the block on each side. On the right that takes in columns 56 and 57,
// where the unused bits of each two-byte row would fall if they were drawn as pixels.
TEST_F(GraphicsTest, ReplaceClearsTheDrawingWhereTheBlockIsBlack) {
  console.setPixel(2, 1, 2);
  const ImageBlock block = console.getImage(0, 0, 5, 3);
  console.fillBox(0, 0, 319, 199, 3);
  console.putImage(50, 60, block, PutMode::replace);
  for (int y = 58; y < 66; ++y) {
    for (int x = 48; x < 58; ++x) {
      const bool inside = x >= 50 && x <= 55 && y >= 60 && y <= 63;
      const int expected = !inside ? 3 : (x == 52 && y == 61) ? 2 : 0;
      EXPECT_EQ(console.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(GraphicsTest, FillBoxToTheFarCornerClearsTheBottomRows) {
  console.fillBox(0, 0, 319, 199, 2);
  // The corner (320, 200) lies one past the last pixel in both directions. It must be clipped,
  // neither refusing the box nor wrapping into other rows.
  console.fillBox(0, 168, 320, 200, 0);
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) ASSERT_EQ(console.pixel(x, y), y >= 168 ? 0 : 2) << x << "," << y;
}

// The comma: height 8, then rows of two bytes each.
const std::vector<std::int16_t> commaTable = {8, 0, 0, -4096, -4096, -16381, 15};
// The expected picture, one character a pixel: "#" is colour 3 and "." is black.
const char* const commaArt[8] = {"........", "........", "....##..", "....##..",
                                 "...##...", "..##....", "........", "........"};

// The table holds the height and six rows, while the image has eight. The block still gets its
// full size, 4 + 8 * 2 = 20 bytes, and rows 6 and 7 read as black.
TEST(ImageTableTest, AShortTableLeavesTheRemainingRowsBlack) {
  const ImageBlock comma = loadImageTable(8, 8, commaTable);
  ASSERT_EQ(comma.bytes().size(), 20u);
  EXPECT_EQ(comma.width(), 8);
  EXPECT_EQ(comma.height(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(comma.pixel(x, y), commaArt[y][x] == '#' ? 3 : 0) << x << "," << y;
}

TEST(ImageTableTest, AWordPastTheEndIsIgnored) {
  std::vector<std::int16_t> longer = commaTable;
  // The two zeros supply the rows the short table leaves out, and the last number would be a ninth
  // row. Equality therefore shows both that missing rows count as zero and that the surplus word
  // is dropped.
  longer.insert(longer.end(), {0, 0, 0x7FFF});
  EXPECT_EQ(loadImageTable(8, 8, longer), loadImageTable(8, 8, commaTable));
}

// A table whose first number disagrees with the image's height must not let
// the block be read or written beyond its bytes.
TEST(ImageTableTest, AWrongHeightInTheTableStaysWithinTheBlock) {
  ImageBlock block = loadImageTable(8, 2, std::vector<std::int16_t>{100, 0x5555, 0x5555});
  // The size comes from the width and height passed in, 4 + 2 * 2 bytes, and not from the 100 in
  // the table.
  ASSERT_EQ(block.bytes().size(), 8u);
  // Row 50 is within the height the table claims but past the two rows stored. Reading there gives
  // 0 and writing there does nothing; the block must not grow to make room.
  EXPECT_EQ(block.pixel(0, 50), 0);
  block.setPixel(0, 50, 3);
  EXPECT_EQ(block.bytes().size(), 8u);
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  console.putImage(0, 0, block, PutMode::replace);
  EXPECT_EQ(console.pixel(0, 1), 1);
  EXPECT_EQ(console.pixel(0, 2), 0);
}

TEST_F(GraphicsTest, OffScreenArgumentsClipAndNeverCrash) {
  // Taken from the untouched screen, so the block is all black. Further down, black on a screen of
  // colour 2 marks where it lands.
  const ImageBlock block = console.getImage(0, 0, 9, 9);
  console.fillBox(400, 0, 500, 10, 1);
  console.fillBox(-50, 0, -10, 10, 1);
  console.fillBox(0, -50, 10, -10, 1);
  console.fillBox(0, 250, 10, 260, 1);
  console.putImage(-1000, -1000, block, PutMode::replace);
  console.putImage(1000, 1000, block, PutMode::exclusiveOr);
  // The line spans all the columns but runs above the screen, so clipping by column alone would
  // not keep it off.
  console.drawLine(-500, -20, 900, -20, 1);
  console.drawBox(-40000, -40000, 40000, -30000, 1);
  console.floodFill(-1, 0, 1);
  console.floodFill(320, 0, 1, 2);
  console.floodFill(5, 200, TileString("\x66\x56"), 3);
  EXPECT_EQ(console.frame(), FrameBuffer{}) << "nothing off the screen may show on it";

  // Places off the screen read as black, and the block keeps the size asked for instead of
  // shrinking to the visible part.
  EXPECT_EQ(console.getImage(400, 400, 409, 409), block);
  EXPECT_EQ(console.getImage(-5, -5, 4, 4).width(), 10);

  console.fillBox(-100, -100, 1000, 1000, 2);
  EXPECT_EQ(console.pixel(0, 0), 2);
  EXPECT_EQ(console.pixel(319, 199), 2);
  // Of the 10 x 10 block, columns 315 to 319 and rows 195 to 199 are on the screen; column 314
  // must keep its colour.
  console.putImage(315, 195, block, PutMode::replace);
  EXPECT_EQ(console.pixel(319, 199), 0);
  EXPECT_EQ(console.pixel(314, 199), 2);
  // Here the block's lower right quarter is what shows, at (0, 0) to (4, 4), so clipping must skip
  // the block's first five rows and columns rather than shift it.
  console.putImage(-5, -5, block, PutMode::replace);
  EXPECT_EQ(console.pixel(4, 4), 0);
  EXPECT_EQ(console.pixel(5, 5), 2);
  console.drawLine(-10, 100, 330, 100, 1);
  EXPECT_EQ(console.pixel(0, 100), 1);
  EXPECT_EQ(console.pixel(319, 100), 1);
}

// --- lines -------------------------------------------------------------------

TEST_F(GraphicsTest, StraightLinesAreExactlyTheSteppedPixels) {
  // Horizontal, vertical and 45-degree lines, run in both directions, and a single point. Each
  // step on these moves by whole pixels, so the expected set needs no rounding rule; other slopes
  // would.
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {{10, 20, 30, 20}, {30, 20, 10, 20}, {7, 5, 7, 60},     {7, 60, 7, 5},     {40, 40, 40, 40},
               {0, 0, 50, 50},   {50, 50, 0, 0},   {100, 10, 80, 30}, {80, 30, 100, 10}, {200, 199, 319, 80}};
  for (const auto& l : lines) {
    console.clearScreen();
    console.drawLine(l.x1, l.y1, l.x2, l.y2, 2);
    // The sign of each distance, -1, 0 or 1, is the step per pixel. For the single point both are
    // 0 and the loop below adds one pixel.
    const int sx = (l.x2 > l.x1) - (l.x2 < l.x1), sy = (l.y2 > l.y1) - (l.y2 < l.y1);
    const int steps = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1));
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i <= steps; ++i) expected.insert({l.x1 + i * sx, l.y1 + i * sy});
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x)
        if (console.pixel(x, y)) drawn.insert({x, y});
    // Comparing whole sets catches a stray pixel as well as a missing one.
    EXPECT_EQ(drawn, expected) << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
  }
}

// --- flood fill --------------------------------------------------------------

TEST_F(GraphicsTest, FillInsideADiagonalTriangleStaysInside) {
  // The slanted sides are pixels that touch at their corners alone. A fill that also moved
  // diagonally would leak out between them; one that moves up, down, left and right stays in.
  console.drawLine(50, 50, 100, 100, 1);
  console.drawLine(50, 50, 0, 100, 1);
  console.drawLine(0, 100, 100, 100, 1);
  console.floodFill(50, 80, 2, 1);
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      // At row 80, for example, the outline is at columns 20 and 80 and the fill covers 21 to 79.
      const bool outline = (y >= 50 && y <= 100 && std::abs(x - 50) == y - 50) || (y == 100 && x <= 100);
      const bool inside = y > 50 && y < 100 && std::abs(x - 50) < y - 50;
      ASSERT_EQ(console.pixel(x, y), outline ? 1 : inside ? 2 : 0) << x << "," << y;
    }
  }
}

// The starting pixel is itself of the border colour, so there is no region to fill, whether with a
// plain colour or a tile.
TEST_F(GraphicsTest, FillWithBorderBlackFromABlackPixelChangesNothing) {
  drawBusyScreen();
  console.setPixel(60, 60, 0);
  const FrameBuffer before = console.frame();
  console.floodFill(60, 60, 2, 0);
  console.floodFill(60, 60, TileString("\xAA\xEE"), 0);
  EXPECT_EQ(console.frame(), before);
}

TEST_F(GraphicsTest, RecolouringTurnsTheFourConnectedPieceIntoTheFill) {
  console.drawBox(20, 20, 30, 28, 1);
  console.setPixel(25, 29, 3);  // touches the box from below: part of the piece
  console.setPixel(31, 29, 1);  // touches a corner only: not part of it
  console.setPixel(40, 20, 1);  // a piece of its own
  // Starts on the box's left edge with black as the border, so the region is the connected pixels
  // that are not black, whatever their colours: the 1s of the box and the 3 below it.
  console.floodFill(20, 24, 2, 0);
  for (int x = 20; x <= 30; ++x) EXPECT_EQ(console.pixel(x, 20), 2);
  for (int y = 20; y <= 28; ++y) EXPECT_EQ(console.pixel(30, y), 2);
  EXPECT_EQ(console.pixel(25, 29), 2);
  EXPECT_EQ(console.pixel(25, 24), 0) << "the black inside is not the glyph";
  EXPECT_EQ(console.pixel(31, 29), 1);
  EXPECT_EQ(console.pixel(40, 20), 1);
}

// Pixels already of the fill colour do not stop the fill: the region is the
// screen as it was before.
TEST_F(GraphicsTest, TheRegionIsJudgedBeforeTheFill) {
  console.drawBox(10, 10, 60, 40, 3);
  // This line cuts the inside in two from top to bottom. A fill that took colour 2 for ground
  // already covered would stop at column 34 and leave the right half black.
  console.drawLine(35, 11, 35, 39, 2);
  console.floodFill(20, 20, 2, 3);
  for (int y = 11; y <= 39; ++y)
    for (int x = 11; x <= 59; ++x) ASSERT_EQ(console.pixel(x, y), 2) << x << "," << y;
  EXPECT_EQ(console.pixel(5, 5), 0);
}

// The pattern is fixed to screen coordinates, not to the box or the starting point. The inside
// begins at (14, 8), so its first pixel takes entry 14 % 4 = 2 of the even row.
TEST_F(GraphicsTest, TilesFollowTheScreenGrid) {
  const struct {
    TileString tile;
    std::array<std::array<int, 4>, 2> rows;  // even rows, odd rows; x mod 4
  } cases[] = {
      {"\x33", {{{0, 3, 0, 3}, {0, 3, 0, 3}}}},     {"\xCC", {{{3, 0, 3, 0}, {3, 0, 3, 0}}}},
      {"\xFF", {{{3, 3, 3, 3}, {3, 3, 3, 3}}}},     {"\x22", {{{0, 2, 0, 2}, {0, 2, 0, 2}}}},
      {"\xAA", {{{2, 2, 2, 2}, {2, 2, 2, 2}}}},     {"\x66\x56", {{{1, 2, 1, 2}, {1, 1, 1, 2}}}},
      {"\xAA\xEE", {{{2, 2, 2, 2}, {3, 2, 3, 2}}}},  // holds the border colour itself
  };
  for (const auto& c : cases) {
    console.clearScreen();
    console.drawBox(13, 7, 42, 30, 3);
    // Several tiles paint colour 3, which is also the border. The region must come from the screen
    // as it was before the fill, or the freshly painted pixels would fence it in.
    console.floodFill(27, 19, c.tile, 3);
    for (int y = 8; y <= 29; ++y)
      for (int x = 14; x <= 41; ++x)
        ASSERT_EQ(console.pixel(x, y), c.rows[y % 2][x % 4])
            << "tile " << int(c.tile[0] & 0xFF) << " at " << x << "," << y;
    // Column 13 is the box's left edge and 12 lies just outside it: the tile must neither
    // overwrite the border nor pass it.
    EXPECT_EQ(console.pixel(12, 19), 0);
    EXPECT_EQ(console.pixel(13, 19), 3);
  }
}

}  // namespace
}  // namespace suite
