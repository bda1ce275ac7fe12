// SPDX-License-Identifier: GPL-3.0-or-later
// The key pad for a window with no keyboard at hand (a touch screen, a mouse):
// the suite's one pad (pad_layout.h), each button giving the very key the
// keyboard gives, drawn in the look of the suite's key caps: black cap, white
// edge with a ledge below and right, cyan label.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/key.h"
#include "platform/pad_layout.h"
#include "platform/picture_layout.h"
#include "platform/rect.h"
#include "platform/screen_pixels.h"

namespace suite {

class KeyPad {
 public:
  using PixelValue = std::function<std::uint32_t(Rgb)>;

  struct Button {
    Rect rect;  // within the pad's area
    std::string label;
    Key key;
    PadCap::Does does = PadCap::Does::giveKey;
  };

  // The buttons of the page shown, for a pad area of that size.
  std::vector<Button> buttons(int width, int height) const;

  // A press at (x, y) of a pad area of that size: the key it gives, if any.
  // Turning the page or the shift changes the pad, which must then be drawn again.
  Key press(int x, int y, int width, int height);

  // The page a question brings up; the child may still turn it by hand.
  void turnTo(PadPage page);

  // The pad into its area of a 32-bit output with `pitch` bytes a row.
  void draw(std::uint32_t* pixels, int pitch, const Rect& area, const PixelValue& pixelValue) const;

  bool operator==(const KeyPad&) const = default;

 private:
  PadPage page_ = PadPage::digits;
  bool capital_ = false;  // the next letter only, as a phone's shift key does
};

}  // namespace suite
