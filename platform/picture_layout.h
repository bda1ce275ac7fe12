// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 320 x 200 picture goes in a window of any size: the largest 4:3
// area that fits (each pixel 5 wide, 6 high, as on the screens the suite was
// made for), centred, with black bars around it. The picture reaches that area
// in two steps, so its pixels stay sharp: whole-pixel copies up to the largest
// whole multiple that fits, then a smooth scale for the rest.
#pragma once

#include <optional>

#include "platform/rect.h"

namespace suite {

struct PictureLayout {
  int x = 0, y = 0, width = 0, height = 0;  // the 4:3 area, in output pixels
  int scaleX = 1, scaleY = 1;               // the whole multiples of the first step
  bool operator==(const PictureLayout&) const = default;
  constexpr Rect area() const { return {x, y, width, height}; }
};

// With the key pad shown the picture keeps to the rest of the output (padArea).
PictureLayout layoutPicture(int outputWidth, int outputHeight, bool padShown = false);

// The key pad's part of the output while it is shown: beside the picture in a
// wide output, below it in a tall one, never over it.
Rect padArea(int outputWidth, int outputHeight);

// A point whose text row must stay under it when the key pad comes: its
// height in the output, and how far down the picture it lay (0 to 1).
struct RowAnchor {
  int y = 0;
  double share = 0;
  bool operator==(const RowAnchor&) const = default;
};

// Nothing for a point off the picture.
std::optional<RowAnchor> rowAnchor(const PictureLayout& layout, int x, int y);

// The layout that keeps the anchor's row under it: the picture slides, and
// shrinks where it must, rather than jump away from a finger about to tap
// again; the usual layout where the anchor lies outside the picture's part or
// the picture would shrink to less than half.
PictureLayout layoutPicture(int outputWidth, int outputHeight, bool padShown, const std::optional<RowAnchor>& keep);

// The text row (1-25) under a point of the output, or 0 off the picture.
int textRowAt(const PictureLayout& layout, int x, int y);
// The text column (1-40) under a point of the output, or 0 off the picture.
int textColumnAt(const PictureLayout& layout, int x, int y);

}  // namespace suite
