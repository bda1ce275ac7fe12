#include "platform/picture_layout.h"

#include <algorithm>

#include "platform/platform.h"

namespace suite {

PictureLayout layoutPicture(int outputWidth, int outputHeight) {
  PictureLayout layout;
  const int w = std::max(outputWidth, 0), h = std::max(outputHeight, 0);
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

}  // namespace suite
