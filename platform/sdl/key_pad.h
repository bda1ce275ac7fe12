// The key pad for a window with no keyboard at hand (a touch screen, a mouse):
// buttons that each give the very key the keyboard gives, a page of digits and
// answers and a page of letters for names, drawn in the look of the suite's
// key caps: black cap, white edge with a ledge below and right, cyan label.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/key.h"
#include "platform/picture_layout.h"
#include "platform/screen_pixels.h"

namespace suite {

class KeyPad {
 public:
  using PixelValue = std::function<std::uint32_t(Rgb)>;

  struct Button {
    Rect rect;  // within the pad's area
    std::string label;
    Key key;
    enum class Does { giveKey, turnPage, shift } does = Does::giveKey;
  };

  // The buttons of the page shown, for a pad area of that size.
  std::vector<Button> buttons(int width, int height) const;

  // A press at (x, y) of a pad area of that size: the key it gives, if any.
  // Turning the page or the shift changes the pad, which must then be drawn again.
  Key press(int x, int y, int width, int height);

  // The pad into its area of a 32-bit output with `pitch` bytes a row.
  void draw(std::uint32_t* pixels, int pitch, const Rect& area, const PixelValue& pixelValue) const;

  bool operator==(const KeyPad&) const = default;

 private:
  bool letters_ = false;
  bool capital_ = false;  // the next letter only, as a phone's shift key does
};

}  // namespace suite
