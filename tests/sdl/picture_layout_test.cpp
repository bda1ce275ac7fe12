// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace suite {
namespace {

struct LayoutCase {
  int outputWidth, outputHeight;
  PictureLayout expected;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.outputWidth << " x " << c.outputHeight; }

class PictureLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PictureLayoutTest, FillsTheLargestCentredFourByThreeArea) {
  const LayoutCase& c = GetParam();
  const PictureLayout got = layoutPicture(c.outputWidth, c.outputHeight);
  EXPECT_EQ(got.x, c.expected.x);
  EXPECT_EQ(got.y, c.expected.y);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
  EXPECT_EQ(got.scaleX, c.expected.scaleX);
  EXPECT_EQ(got.scaleY, c.expected.scaleY);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PictureLayoutTest,
    ::testing::Values(LayoutCase{960, 720, {0, 0, 960, 720, 3, 3}},
                      // Wider than 4:3: bars left and right, and the two axes get different multiples.
                      LayoutCase{1000, 700, {33, 0, 933, 700, 2, 3}},
                      LayoutCase{1920, 1080, {240, 0, 1440, 1080, 4, 5}},
                      // Taller: bars above and below.
                      LayoutCase{800, 2000, {0, 700, 800, 600, 2, 3}},
                      // 5 x 6 output pixels a screen pixel: whole multiples reach the area exactly.
                      LayoutCase{1600, 1200, {0, 0, 1600, 1200, 5, 6}},
                      // Smaller than the screen: shrunk, never a multiple of 0.
                      LayoutCase{200, 100, {33, 0, 133, 100, 1, 1}}, LayoutCase{0, 0, {0, 0, 0, 0, 1, 1}}));

// A click or a tap is known by the text row under it; the bars are no row.
TEST(TextRowAt, CountsRowsOfThePictureOnly) {
  const struct {
    int outputWidth, outputHeight, x, y, row;
  } cases[] = {
      {1000, 700, 33, 0, 1},   {1000, 700, 500, 27, 1}, {1000, 700, 500, 28, 2},   {1000, 700, 500, 699, 25},
      {1000, 700, 32, 10, 0},  {1000, 700, 966, 10, 0}, {1000, 700, 500, 700, 0},  {1000, 700, 500, -1, 0},
      {800, 2000, 10, 699, 0}, {800, 2000, 10, 700, 1}, {800, 2000, 10, 1299, 25}, {800, 2000, 10, 1300, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(textRowAt(layoutPicture(c.outputWidth, c.outputHeight), c.x, c.y), c.row)
        << c.outputWidth << " x " << c.outputHeight << " at " << c.x << "," << c.y;
}

// The pad comes at a click: the text row under the pointer is the row under
// it still, wherever it was clicked, and the picture keeps out of the pad.
TEST(PictureLayout, ThePadComingKeepsTheRowUnderThePointer) {
  for (const auto& [width, height] : {std::pair{960, 720}, std::pair{720, 960}, std::pair{1280, 800},
                                      std::pair{800, 1280}, std::pair{390, 844}, std::pair{1600, 1232}}) {
    const PictureLayout before = layoutPicture(width, height);
    const Rect pad = padArea(width, height);
    int kept = 0;
    for (int row = 1; row <= 25; ++row) {
      const int y = before.y + (2 * row - 1) * before.height / 50;
      const std::optional<RowAnchor> anchor = rowAnchor(before, before.x + 1, y);
      ASSERT_TRUE(anchor);
      const PictureLayout after = layoutPicture(width, height, true, anchor);
      const std::string where = std::to_string(width) + " x " + std::to_string(height) + ", row " + std::to_string(row);
      EXPECT_TRUE(after.x + after.width <= (pad.x ? pad.x : width) &&
                  after.y + after.height <= (pad.x ? height : pad.y))
          << where << ": the picture runs into the pad";
      EXPECT_NEAR(3.0 * after.width, 4.0 * after.height, 3) << where;
      // Where the pad itself covers the point no layout can keep it, nor one
      // that would shrink the picture to less than half: the usual one then.
      if (2 * after.height < layoutPicture(width, height, true).height) ADD_FAILURE() << where << ": too small";
      const bool same = textRowAt(after, after.x + 1, y) == row;
      EXPECT_TRUE(same || after == layoutPicture(width, height, true))
          << where << ": moved, and not to the usual place";
      kept += same;
    }
    // Beside a wide picture every row is kept; below a tall one, those with room.
    EXPECT_GE(kept, pad.x ? 25 : 5) << width << " x " << height;
  }
  EXPECT_FALSE(rowAnchor(layoutPicture(960, 720), 10, 800)) << "a point off the picture";
}

}  // namespace
}  // namespace suite
