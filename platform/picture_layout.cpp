// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture_layout.h"

#include <algorithm>

#include "platform/platform.h"

namespace suite {

Rect padArea(int outputWidth, int outputHeight) {
  const int w = std::max(outputWidth, 0), h = std::max(outputHeight, 0);
  if (w >= h) return {w - w / 3, 0, w / 3, h};
  return {0, h - h / 3, w, h / 3};
}

PictureLayout layoutPicture(int outputWidth, int outputHeight, bool padShown) {
  PictureLayout layout;
  int w = std::max(outputWidth, 0), h = std::max(outputHeight, 0);
  if (padShown) {
    const Rect pad = padArea(w, h);
    if (pad.x > 0)
      w = pad.x;
    else
      h = pad.y;
  }
  // Rounded to the nearest output pixel; neither rounding can leave the window.
  if (3 * w <= 4 * h) {
    layout.width = w;
    layout.height = (3 * w + 2) / 4;
  } else {
    layout.height = h;
    layout.width = (4 * h + 1) / 3;
  }
  layout.x = (w - layout.width) / 2;
  layout.y = (h - layout.height) / 2;
  // A window smaller than the screen itself still gets the picture, smoothly shrunk.
  layout.scaleX = std::max(1, layout.width / screenWidth);
  layout.scaleY = std::max(1, layout.height / screenHeight);
  return layout;
}

std::optional<RowAnchor> rowAnchor(const PictureLayout& layout, int x, int y) {
  if (!textRowAt(layout, x, y)) return std::nullopt;
  return RowAnchor{y, (y - layout.y + 0.5) / layout.height};
}

PictureLayout layoutPicture(int outputWidth, int outputHeight, bool padShown, const std::optional<RowAnchor>& keep) {
  const PictureLayout usual = layoutPicture(outputWidth, outputHeight, padShown);
  if (!keep) return usual;
  const Rect pad = padArea(outputWidth, outputHeight);
  const int partHeight = padShown && pad.x == 0 ? pad.y : std::max(outputHeight, 0);
  const RowAnchor& anchor = *keep;
  if (anchor.y < 0 || anchor.y >= partHeight || anchor.share <= 0 || anchor.share >= 1) return usual;
  // As large as the usual picture, but no larger than the room above and below the anchor allows.
  const int height = std::min({usual.height, static_cast<int>(anchor.y / anchor.share),
                               static_cast<int>((partHeight - anchor.y) / (1 - anchor.share))});
  // Less than half the picture would no longer be worth keeping the row for.
  if (2 * height < usual.height) return usual;
  PictureLayout kept = usual;
  kept.height = height;
  kept.width = std::min(usual.width, (4 * height + 1) / 3);
  kept.x = usual.x + (usual.width - kept.width) / 2;
  kept.y = std::clamp(anchor.y - static_cast<int>(anchor.share * height), 0, partHeight - height);
  kept.scaleX = std::max(1, kept.width / screenWidth);
  kept.scaleY = std::max(1, kept.height / screenHeight);
  return kept;
}

int textRowAt(const PictureLayout& layout, int x, int y) {
  if (!layout.area().contains(x, y)) return 0;
  return (y - layout.y) * 25 / layout.height + 1;
}

int textColumnAt(const PictureLayout& layout, int x, int y) {
  if (!textRowAt(layout, x, y)) return 0;
  return (x - layout.x) * 40 / layout.width + 1;
}

}  // namespace suite
