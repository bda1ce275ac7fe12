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

int textRowAt(const PictureLayout& layout, int x, int y) {
  if (!layout.area().contains(x, y)) return 0;
  return (y - layout.y) * 25 / layout.height + 1;
}

}  // namespace suite
