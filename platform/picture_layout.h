// Where the 320 x 200 picture goes in a window of any size: the largest 4:3
// area that fits (each pixel 5 wide, 6 high, as on the screens the suite was
// made for), centred, with black bars around it. The picture reaches that area
// in two steps, so its pixels stay sharp: whole-pixel copies up to the largest
// whole multiple that fits, then a smooth scale for the rest.
#pragma once

namespace suite {

struct PictureLayout {
  int x = 0, y = 0, width = 0, height = 0;  // the 4:3 area, in output pixels
  int scaleX = 1, scaleY = 1;               // the whole multiples of the first step
};

PictureLayout layoutPicture(int outputWidth, int outputHeight);

}  // namespace suite
