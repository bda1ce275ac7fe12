// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/picture_layout.h"

namespace suite {
namespace {

std::uint32_t packed(Rgb c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }
Rgb unpacked(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

// Edges in every direction and single pixels, so that every blend is tried.
FrameBuffer busyScreen() {
  FrameBuffer frame{};
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x)
      frame[y * screenWidth + x] = static_cast<std::uint8_t>((x * 7 + y * 3 + x * y) % 5 % 4);
  return frame;
}

struct Output {
  FrameScaler scaler;
  std::vector<std::uint32_t> pixels;
  Output(int width, int height) : pixels(static_cast<std::size_t>(width) * height, 0x12345678) {
    scaler.setOutput(width, height, packed);
  }
  std::vector<FrameScaler::RowSpan> draw(const FrameBuffer& frame, DisplayMode mode = DisplayMode::colour) {
    return scaler.draw(frame, mode, pixels.data(), scaler.width() * 4);
  }
  Rgb at(int x, int y) const { return unpacked(pixels[static_cast<std::size_t>(y) * scaler.width() + x]); }
};

// The two steps as plain arithmetic: whole multiples, then a linear scale of those.
Rgb twoStepScale(const FrameBuffer& frame, int width, int height, int x, int y) {
  const PictureLayout layout = layoutPicture(width, height);
  const auto palette = paletteFor(DisplayMode::colour);
  auto along = [](int o, int size, int multiple, int screen, int& a, int& b, double& weight) {
    const int whole = multiple * screen;
    const double u = std::clamp((o + 0.5) * whole / size - 0.5, 0.0, whole - 1.0);
    const int first = static_cast<int>(u), next = std::min(first + 1, whole - 1);
    a = first / multiple;
    b = next / multiple;
    weight = u - first;
  };
  int ax, bx, ay, by;
  double wx, wy;
  along(x - layout.x, layout.width, layout.scaleX, screenWidth, ax, bx, wx);
  along(y - layout.y, layout.height, layout.scaleY, screenHeight, ay, by, wy);
  auto channel = [&](std::uint8_t Rgb::*c) {
    auto p = [&](int sx, int sy) { return double(palette[frame[sy * screenWidth + sx]].*c); };
    const double top = (1 - wx) * p(ax, ay) + wx * p(bx, ay), bottom = (1 - wx) * p(ax, by) + wx * p(bx, by);
    return static_cast<std::uint8_t>(std::lround((1 - wy) * top + wy * bottom));
  };
  return {channel(&Rgb::r), channel(&Rgb::g), channel(&Rgb::b)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Size {
  int width, height;
};

class FrameScalerAtSize : public ::testing::TestWithParam<Size> {};

// From twice the screen's size on, each screen pixel is exact at the centre
// of its area (where the window tests read it back); the bars are black, and everything between is the
// two-step scale within the rounding of its blend weights.
TEST_P(FrameScalerAtSize, DrawsTheTwoStepScaleInOnePass) {
  const auto [width, height] = GetParam();
  const FrameBuffer frame = busyScreen();
  Output out(width, height);
  const auto spans = out.draw(frame);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].first, 0);
  EXPECT_EQ(spans[0].end, height);

  const PictureLayout layout = layoutPicture(width, height);
  const auto palette = paletteFor(DisplayMode::colour);
  int exact = 0, off = 0;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) {
      const int wx = layout.x + static_cast<int>((x + 0.5) * layout.width / screenWidth);
      const int wy = layout.y + static_cast<int>((y + 0.5) * layout.height / screenHeight);
      if (near(out.at(wx, wy), palette[frame[y * screenWidth + x]], 0)) ++exact;
    }
  // Below twice the screen's size the smooth step reaches every pixel's centre.
  if (layout.scaleX >= 2 && layout.scaleY >= 2) {
    EXPECT_EQ(exact, screenWidth * screenHeight);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inside = layout.area().contains(x, y);
      const Rgb want = inside ? twoStepScale(frame, width, height, x, y) : Rgb{0, 0, 0};
      if (!near(out.at(x, y), want, inside ? 16 : 0) && ++off <= 3)
        ADD_FAILURE() << x << "," << y << " is " << std::hex << packed(out.at(x, y)) << " for " << packed(want);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameScalerAtSize,
                         ::testing::Values(Size{960, 720}, Size{1000, 700}, Size{800, 900}, Size{1280, 1000},
                                           Size{640, 480}, Size{1920, 1080}, Size{320, 240}, Size{333, 251}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A small change redraws only the output rows over it, and what it leaves is
// exactly what drawing the new screen afresh gives.
TEST(FrameScaler, RedrawsOnlyTheRowsThatChanged) {
  FrameBuffer frame = busyScreen();
  Output out(1000, 700);  // 3.5 output rows a screen row: blended rows on both sides
  out.draw(frame);
  EXPECT_TRUE(out.draw(frame).empty()) << "nothing changed, nothing drawn";

  frame[100 * screenWidth + 17] ^= 3;
  frame[101 * screenWidth + 300] ^= 1;
  frame[150 * screenWidth + 5] ^= 2;
  const auto spans = out.draw(frame);
  ASSERT_EQ(spans.size(), 2u);
  // Screen row 100 covers output rows 350-353 and blends into its neighbours' rows.
  EXPECT_GE(spans[0].first, 348);
  EXPECT_LE(spans[0].first, 350);
  EXPECT_GE(spans[0].end, 357);
  EXPECT_LE(spans[0].end, 359);
  EXPECT_GE(spans[1].first, 523);
  EXPECT_LE(spans[1].end, 530);

  Output fresh(1000, 700);
  fresh.draw(frame);
  EXPECT_TRUE(out.pixels == fresh.pixels);
}

TEST(FrameScaler, ANewModeOrOutputRedrawsEverything) {
  const FrameBuffer frame = busyScreen();
  Output out(640, 560);
  out.draw(frame);
  const auto grey = out.draw(frame, DisplayMode::grey);
  ASSERT_FALSE(grey.empty());
  EXPECT_EQ(grey.front().first, 40);  // the bars were drawn already
  EXPECT_EQ(grey.back().end, 520);
  Output fresh(640, 560);
  fresh.draw(frame, DisplayMode::grey);
  EXPECT_TRUE(out.pixels == fresh.pixels);

  out.scaler.setOutput(640, 560, packed);
  std::fill(out.pixels.begin(), out.pixels.end(), 0x12345678);
  out.draw(frame, DisplayMode::grey);
  EXPECT_TRUE(out.pixels == fresh.pixels) << "bars and picture both drawn again";
}

}  // namespace
}  // namespace suite
