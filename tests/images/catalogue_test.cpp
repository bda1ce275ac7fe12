// SPDX-License-Identifier: GPL-3.0-or-later
// The table images whose pixels the lessons depend on, against the figures
// they were taken from, and every table image against its fixed size.
#include "images/catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace suite::images {
namespace {

// Row y of digit d, '#' colour 1.
constexpr std::array<std::array<const char*, 10>, 14> digitRows = {{
    {"..............", "..............", "..............", "..............", "..............", "..............",
     "..............", "..............", "..............", ".............."},
    {"..............", "..............", "..............", "..............", "..............", "..............",
     "..............", "..............", "..............", ".............."},
    {"......####....", "......###.....", "....######....", "....######....", "...###..###...", "...#######....",
     ".....#####....", "...########...", "....######....", "....######...."},
    {"....########..", "....#####.....", "...########...", "...########...", "...###..###...", "...#######....",
     "....######....", "...########...", "...########...", "...########..."},
    {"...####..####.", "....#####.....", "...###..###...", "...###..###...", "...###..###...", "...###........",
     "...####.......", "........###...", "...###..###...", "...###..###..."},
    {"...###....###.", "......###.....", "........###...", "........###...", "...###..###...", "...###........",
     "...###........", ".......###....", "...###..###...", "...###..###..."},
    {"...###....###.", "......###.....", ".......###....", "......####....", "...########...", "...#######....",
     "...#######....", "......###.....", "....######....", "...########..."},
    {"...###....###.", "......###.....", "......###.....", "......####....", "...########...", "...########...",
     "...########...", ".....###......", "....######....", "....#######..."},
    {"...###....###.", "......###.....", ".....###......", "........###...", "........###...", "........###...",
     "...###..###...", ".....###......", "...###..###...", "........###..."},
    {"...####..####.", "......###.....", "....###.......", "...###..###...", "........###...", "...###..###...",
     "...###..###...", ".....###......", "...###..###...", ".......####..."},
    {"....########..", "......###.....", "...########...", "...########...", "........###...", "...########...",
     "...########...", ".....###......", "...########...", "....######...."},
    {"......####....", "......###.....", "...########...", "....######....", "........###...", "....######....",
     "....######....", ".....###......", "....######....", "....#####....."},
    {"..............", "..............", "..............", "..............", "..............", "..............",
     "..............", "..............", "..............", ".............."},
    {"..............", "..............", "..............", "..............", "..............", "..............",
     "..............", "..............", "..............", ".............."},
}};

// digitRows is indexed by row first and digit second, because the ten glyphs stand side by side in
// it. Blank pixels are compared as well as drawn ones, so a stray pixel fails just as a missing
// one does.
TEST(DigitGlyph, EveryPixelIsTheGlyphOfTheFigure) {
  for (int d = 0; d <= 9; ++d) {
    const TableImage& image = digitGlyph(d);
    const ImageBlock block = buildImage(image);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x)
        ASSERT_EQ(block.pixel(x, y), digitRows[y][d][x] == '#' ? 1 : 0) << "digit " << d << " at " << x << "," << y;
  }
}

// Of the 30 numbers the first is the height and 28 hold the pixels: 14 pixels of 2 bits round up
// to 4 bytes, or 2 words, a row, times 14 rows. That leaves one number over. The block holds the
// same 56 pixel bytes behind a 4-byte head, which makes 60.
TEST(DigitGlyph, TableRunsOneZeroWordPastTheBlock) {
  for (int d = 0; d <= 9; ++d) {
    const TableImage& image = digitGlyph(d);
    ASSERT_EQ(image.table.size(), 30u);
    EXPECT_EQ(buildImage(image).bytes().size(), 60u);
    EXPECT_EQ(image.table.front(), 14);
    EXPECT_EQ(image.table.back(), 0) << "digit " << d;
  }
}

// The lessons stamp a digit in cyan and whiten it with a fill from (4,3) that
// stops only at black, so each glyph must be one 4-connected piece covering it.
TEST(DigitGlyph, FillFromItsStrokeWhitensTheWholeDigit) {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console(platform);
  console.setGraphicsMode(true);
  for (int d = 0; d <= 9; ++d) {
    console.clearScreen();
    const ImageBlock glyph = buildImage(digitGlyph(d));
    // The fill starts on this glyph pixel, so every digit has to have it drawn. Added to the put
    // position (100,50), (4,3) gives the start (104,53).
    ASSERT_EQ(glyph.pixel(4, 3), 1) << "digit " << d;
    console.putImage(100, 50, glyph, PutMode::replace);
    console.floodFill(104, 53, 3, 0);
    // A 1 left over is a part of the digit that the fill did not reach, and a 3 where the glyph is
    // blank is a fill that ran over the edge.
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x)
        ASSERT_EQ(console.pixel(100 + x, 50 + y), glyph.pixel(x, y) == 1 ? 3 : 0)
            << "digit " << d << " at " << x << "," << y;
  }
}

// A number out of range is a caller's slip; it must not read past the catalogue.
TEST(Catalogue, NumbersOutOfRangeStillGiveAPicture) {
  EXPECT_EQ(digitGlyph(-1).table.size(), 30u);
  EXPECT_EQ(digitGlyph(10).table.size(), 30u);
  EXPECT_EQ(countPicture(0).table.size(), countPicture(1).table.size());
  // Picture 7 has 99 numbers and picture 1 has 97, so 8 is not simply pulled back to the nearest
  // picture. Pictures 1 and 2 are equally long, so the length cannot tell those two apart.
  EXPECT_EQ(countPicture(8).table.size(), countPicture(1).table.size());
}

TEST(CommaMark, BlockIsTheCommaInWhite) {
  const ImageBlock block = loadImageTable(8, 8, commaMarkValues());
  // The first four bytes are the width in bits, 8 x 2 = 0x10, and the height, each low byte first.
  // Two bytes a row follow, leftmost pixel in the top bits: 0x00 0xf0 is white at x 4 and 5, 0x03
  // 0xc0 at x 3 and 4, 0x0f 0x00 at x 2 and 3.
  const std::vector<std::uint8_t> expected = {0x10, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0,
                                              0x00, 0xf0, 0x03, 0xc0, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(block.bytes(), expected);
}

// What one table image must measure. Width and height are in pixels; tableLength counts the
// leading height number too, and may be less than the whole block would need.
struct CatalogueCase {
  const TableImage& image;
  std::string_view name;
  int width, height;
  std::size_t tableLength;
};

// A full 31 x 26 picture would take 105 numbers, the height and 26 rows of 4 words, yet these
// tables hold 88 to 97. A table may therefore end early while its block still has the full height.
TEST(Catalogue, EveryTableImageHasItsSizeAndTableLength) {
  const CatalogueCase cases[] = {
      {teacherPointing(), "teacherPointing", 71, 87, 765}, {teacherArmsOpen(), "teacherArmsOpen", 76, 82, 750},
      {countPicture(1), "countPicture1", 31, 26, 97},      {countPicture(2), "countPicture2", 31, 26, 97},
      {countPicture(3), "countPicture3", 31, 26, 96},      {countPicture(4), "countPicture4", 31, 26, 88},
      {countPicture(5), "countPicture5", 31, 26, 96},      {countPicture(6), "countPicture6", 31, 26, 96},
      {countPicture(7), "countPicture7", 38, 26, 99},      {creditsBanner(), "creditsBanner", 151, 41, 496},
      {digitGlyph(0), "digitGlyph0", 14, 14, 30},          {digitGlyph(1), "digitGlyph1", 14, 14, 30},
      {digitGlyph(9), "digitGlyph9", 14, 14, 30},
  };
  for (const CatalogueCase& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(c.image.name, c.name);
    EXPECT_EQ(c.image.width, c.width);
    EXPECT_EQ(c.image.height, c.height);
    EXPECT_EQ(c.image.table.size(), c.tableLength);
    // An empty table ends the test here, before front() is called on it.
    ASSERT_FALSE(c.image.table.empty());
    EXPECT_EQ(c.image.table.front(), c.height);
    const ImageBlock block = buildImage(c.image);
    EXPECT_EQ(block.width(), c.width);
    EXPECT_EQ(block.height(), c.height);
  }
}

}  // namespace
}  // namespace suite::images
