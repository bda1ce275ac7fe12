// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's palette indices drawn straight into a window's 32-bit pixels
// at the window's size, in one pass: each output pixel is looked up from the
// (at most four) screen pixels under it through a precomputed column and row
// map and a small table of blended colours. The picture is the two-step sharp
// scale of picture_layout.h: whole multiples, then a smooth step, letter-boxed.
// Only the rows that changed since the last draw are drawn again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/picture_layout.h"
#include "platform/platform.h"
#include "platform/screen_pixels.h"

namespace suite {

class FrameScaler {
 public:
  // A colour as a pixel value of the output's format.
  using PixelValue = std::function<std::uint32_t(Rgb)>;

  // Output rows [first, end) that a draw changed.
  struct RowSpan {
    int first, end;
  };

  // A new output (size or pixel format, or the key pad shown or hidden): the
  // next draw fills all of it, bars included, the pad's area black.
  // With `keep`, the picture keeps that text row where it was (picture_layout.h).
  void setOutput(int width, int height, PixelValue pixelValue, bool padShown = false,
                 const std::optional<RowAnchor>& keep = {});

  // Draws `indices` (0-3, e.g. from screenIndices) into `pixels`, an output of
  // the size last set with `pitch` bytes a row, where they differ from the
  // last draw; the changed rows come back, in order and not touching.
  std::vector<RowSpan> draw(const FrameBuffer& indices, DisplayMode mode, std::uint32_t* pixels, int pitch);

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's columns within the output; the bars beside it never change after the first draw.
  int pictureLeft() const { return left_; }
  int pictureWidth() const { return static_cast<int>(columns_.taps.size()); }

 private:
  // Where an output column (or row) takes its colour: screen pixel a, blended
  // with the next one, b, by the weight numbered `level` of its axis's weights.
  struct Tap {
    std::uint16_t a, b, level;
    bool operator==(const Tap&) const = default;
  };
  struct Axis {
    std::vector<Tap> taps;
    std::vector<int> weights;  // sixteenths of b, in use on this axis; weights[0] is 0
  };
  static Axis mapAxis(int outputSize, int multiple, int screenSize);
  void buildBlends(DisplayMode mode);
  void drawRow(const Tap& row, const FrameBuffer& indices, std::uint32_t* out) const;

  int width_ = 0, height_ = 0;
  int left_ = 0, top_ = 0;  // of the picture's area within the output
  Axis columns_, rows_;
  PixelValue pixelValue_;
  // Every blend of two screen pixels of a row over the two below them, for
  // each pair of weights in use: [row level][column level][the four indices].
  std::vector<std::uint32_t> blends_;
  DisplayMode blendsMode_ = DisplayMode::colour;
  bool blendsBuilt_ = false;
  FrameBuffer drawnIndices_{};
  DisplayMode drawnMode_ = DisplayMode::colour;
  bool drawn_ = false;
};

}  // namespace suite
