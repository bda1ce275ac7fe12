// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of an XImage's pixels, whatever channel masks its visual has.
// Kept apart: Xlib's macros (None, Status, Bool) clash with everything else.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace suite::testing {

class ImageColours {
 public:
  explicit ImageColours(const XImage& image)
      : redMask_(image.red_mask),
        greenMask_(image.green_mask),
        blueMask_(image.blue_mask),
        redShift_(shiftOf(redMask_)),
        greenShift_(shiftOf(greenMask_)),
        blueShift_(shiftOf(blueMask_)) {}

  std::uint8_t red(unsigned long pixel) const { return static_cast<std::uint8_t>((pixel & redMask_) >> redShift_); }
  std::uint8_t green(unsigned long pixel) const {
    return static_cast<std::uint8_t>((pixel & greenMask_) >> greenShift_);
  }
  std::uint8_t blue(unsigned long pixel) const { return static_cast<std::uint8_t>((pixel & blueMask_) >> blueShift_); }

 private:
  static int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return shift;
  }

  unsigned long redMask_, greenMask_, blueMask_;
  int redShift_, greenShift_, blueShift_;
};

}  // namespace suite::testing
