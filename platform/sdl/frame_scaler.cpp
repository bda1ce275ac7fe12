// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/picture_layout.h"

namespace suite {

namespace {

// Scales a frame of palette indices into 32-bit pixels by lookup, so that drawing does no colour
// arithmetic for each pixel. setOutput maps both axes to taps and marks the blend table and the
// last frame as stale. The next draw rebuilds the table if that or a change of mode calls for it,
// then compares the frame with its kept copy and looks up the rows that differ. A tap's level
// picks the table, and the four indices under the pixel pick the entry.
constexpr int weightSteps = 16;  // finer steps of a blend no eye can tell apart at an edge

// Packs four indices of two bits each into a table position from 0 to 255: 1, 2, 3, 0 gives 64 +
// 32 + 12 + 0 = 108. An index above 3 would spill into its neighbour's bits.
int fourIndices(int topA, int topB, int bottomA, int bottomB) {
  return (topA << 6) | (topB << 4) | (bottomA << 2) | bottomB;
}

}  // namespace

// Output pixel o of the area sits over position u = (o + 0.5) * I / O - 0.5 of
// the picture at whole multiples (I pixels), between its pixels floor(u) and
// the next: the smooth step of a linear scale. Only where those two belong to
// different screen pixels is there anything to blend.
FrameScaler::Axis FrameScaler::mapAxis(int outputSize, int multiple, int screenSize) {
  // Level 0 is weight 0, which taps without a blend keep.
  Axis axis;
  axis.weights.push_back(0);
  const long long whole = static_cast<long long>(multiple) * screenSize, twice = 2LL * outputSize;
  for (int o = 0; o < outputSize; ++o) {
    // With 320 screen pixels doubled to 640 and 800 output pixels, o = 2 gives 5 * 640 - 800 =
    // 2400 in units of 1/1600, so u = 1.5. That lies between pixels 1 and 2, which belong to
    // screen pixels 0 and 1. The first outputs can fall below 0 and are held at the edge.
    const long long position = std::max(0LL, (2LL * o + 1) * whole - outputSize);  // u, in units of 1 / twice
    const long long first = std::min(position / twice, whole - 1);
    const long long next = std::min(first + 1, whole - 1);
    Tap tap{static_cast<std::uint16_t>(first / multiple), static_cast<std::uint16_t>(next / multiple), 0};
    if (tap.a != tap.b) {
      const long long fraction = position - first * twice;
      // Rounded to the nearest step: the fraction 800 of 1600 gives (12800 + 800) / 1600 = 8, an
      // even blend.
      const int weight = static_cast<int>((fraction * weightSteps + outputSize) / twice);
      // A weight rounded to either end needs one screen pixel only, so both ends of the tap name
      // it and the level stays 0.
      if (weight == 0) tap.b = tap.a;
      if (weight == weightSteps) tap.a = tap.b;
      if (weight > 0 && weight < weightSteps) {
        auto found = std::find(axis.weights.begin(), axis.weights.end(), weight);
        if (found == axis.weights.end()) found = axis.weights.insert(axis.weights.end(), weight);
        tap.level = static_cast<std::uint16_t>(found - axis.weights.begin());
      }
    }
    axis.taps.push_back(tap);
  }
  return axis;
}

void FrameScaler::setOutput(int width, int height, PixelValue pixelValue, bool padShown,
                            const std::optional<RowAnchor>& keep) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixelValue_ = std::move(pixelValue);
  const PictureLayout layout = layoutPicture(width_, height_, padShown, keep);
  left_ = layout.x;
  top_ = layout.y;
  columns_ = mapAxis(layout.width, layout.scaleX, screenWidth);
  rows_ = mapAxis(layout.height, layout.scaleY, screenHeight);
  // The weights and the pixel format may both have changed, so neither the table nor the pixels
  // drawn before can be used again.
  blendsBuilt_ = false;
  drawn_ = false;
}

void FrameScaler::buildBlends(DisplayMode mode) {
  const auto palette = paletteFor(mode);
  const std::size_t across = columns_.weights.size();
  // One run of 256 entries for each pair of row and column levels; drawRow has to index it in this
  // same order.
  blends_.assign(rows_.weights.size() * across * 256, 0);
  for (std::size_t ry = 0; ry < rows_.weights.size(); ++ry)
    for (std::size_t cx = 0; cx < across; ++cx) {
      const int wy = rows_.weights[ry], wx = columns_.weights[cx];
      std::uint32_t* table = &blends_[(ry * across + cx) * 256];
      for (int four = 0; four < 256; ++four) {
        const Rgb& topA = palette[(four >> 6) & 3];
        const Rgb& topB = palette[(four >> 4) & 3];
        const Rgb& bottomA = palette[(four >> 2) & 3];
        const Rgb& bottomB = palette[four & 3];
        auto blend = [&](std::uint8_t Rgb::*channel) {
          const int top = (weightSteps - wx) * (topA.*channel) + wx * (topB.*channel);
          const int bottom = (weightSteps - wx) * (bottomA.*channel) + wx * (bottomB.*channel);
          const int sum = (weightSteps - wy) * top + wy * bottom;
          constexpr int whole = weightSteps * weightSteps;
          // The four weights add up to 256, and the added half rounds to nearest: 0 and 255
          // blended evenly give (32640 + 128) / 256 = 128.
          return static_cast<std::uint8_t>((sum + whole / 2) / whole);
        };
        table[four] = pixelValue_(Rgb{blend(&Rgb::r), blend(&Rgb::g), blend(&Rgb::b)});
      }
    }
  blendsMode_ = mode;
  blendsBuilt_ = true;
}

void FrameScaler::drawRow(const Tap& row, const FrameBuffer& indices, std::uint32_t* out) const {
  const std::uint8_t* top = &indices[row.a * screenWidth];
  const std::uint8_t* bottom = &indices[row.b * screenWidth];
  const std::uint32_t* table = &blends_[row.level * columns_.weights.size() * 256];
  out += left_;
  for (const Tap& column : columns_.taps)
    *out++ = table[column.level * 256 + fourIndices(top[column.a], top[column.b], bottom[column.a], bottom[column.b])];
}

std::vector<FrameScaler::RowSpan> FrameScaler::draw(const FrameBuffer& indices, DisplayMode mode, std::uint32_t* pixels,
                                                    int pitch) {
  std::vector<RowSpan> spans;
  // Nothing is marked as drawn here, so the first draw with a usable output still fills all of it.
  if (width_ == 0 || height_ == 0 || !pixelValue_) return spans;
  if (!blendsBuilt_ || blendsMode_ != mode) buildBlends(mode);
  auto outputRow = [&](int y) {
    // The pitch counts bytes, not pixels, and may be more than the width needs.
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + static_cast<long>(y) * pitch);
  };

  // A new mode changes the colours behind the same indices, so every picture row is drawn again;
  // the bars stay as they are.
  const bool everything = !drawn_ || mode != drawnMode_;
  bool changed[screenHeight];
  for (int y = 0; y < screenHeight; ++y)
    changed[y] =
        everything || std::memcmp(&indices[y * screenWidth], &drawnIndices_[y * screenWidth], screenWidth) != 0;

  if (!drawn_) {
    // The bars are drawn once for each output; the picture never covers them.
    const std::uint32_t black = pixelValue_(Rgb{0, 0, 0});
    const int right = left_ + static_cast<int>(columns_.taps.size());
    const int bottom = top_ + static_cast<int>(rows_.taps.size());
    for (int y = 0; y < height_; ++y) {
      std::uint32_t* out = outputRow(y);
      if (y < top_ || y >= bottom) {
        std::fill(out, out + width_, black);
      } else {
        std::fill(out, out + left_, black);
        std::fill(out + right, out + width_, black);
      }
    }
    spans.push_back({0, height_});
  }

  const Tap* previous = nullptr;  // the tap of the output row just drawn
  for (std::size_t r = 0; r < rows_.taps.size(); ++r) {
    const Tap& row = rows_.taps[r];
    // A skipped row keeps what `pixels` already holds, so the caller has to pass the pixels of the
    // last draw unchanged.
    if (!changed[row.a] && !changed[row.b]) {
      previous = nullptr;
      continue;
    }
    const int y = top_ + static_cast<int>(r);
    // Most rows repeat the one above them: a copy instead of a second lookup.
    if (previous && *previous == row)
      std::memcpy(outputRow(y) + left_, outputRow(y - 1) + left_, columns_.taps.size() * sizeof(std::uint32_t));
    else
      drawRow(row, indices, outputRow(y));
    previous = &row;
    // On a first draw the span of the whole output already covers these rows. Later, rows come in
    // rising order, so only the last span can grow: rows 10, 11 and 13 give [10, 12) and [13, 14).
    if (drawn_) {
      if (!spans.empty() && spans.back().end == y)
        spans.back().end = y + 1;
      else
        spans.push_back({y, y + 1});
    }
  }

  // Kept only now, since the comparison above needed the frame before.
  drawnIndices_ = indices;
  drawnMode_ = mode;
  drawn_ = true;
  return spans;
}

}  // namespace suite
