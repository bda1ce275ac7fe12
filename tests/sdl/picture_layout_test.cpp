#include "platform/picture_layout.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace suite
