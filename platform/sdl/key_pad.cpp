// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/key_pad.h"

#include <algorithm>

#include "platform/font.h"

namespace suite {

namespace {

using Does = PadCap::Does;

constexpr Rgb black{0, 0, 0}, cyan{0x55, 0xFF, 0xFF}, magenta{0xFF, 0x55, 0xFF}, white{0xFF, 0xFF, 0xFF};

}  // namespace

// Both press() and draw() take their buttons from here, so what is hit matches what is seen as
// long as both get the same size.
std::vector<KeyPad::Button> KeyPad::buttons(int width, int height) const {
  const PadGrid& grid = padGrid(page_, padShapeFor(page_, width, height));
  const int cellWidth = width / grid.columns, cellHeight = height / grid.rows;
  const int gap = std::max(1, std::min(cellWidth, cellHeight) / 16);
  std::vector<Button> shown;
  for (const PadCap& cap : grid.caps) {
    Key key = cap.key;
    std::string label(cap.label);
    if (label.empty()) {
      key = Key{capCharacter(cap, capital_)};
      label = std::string(1, key.character());
    }
    // With cells of 80 x 64 the gap is 4: a one-column cap in column 2 starts at x = 164 and is 72
    // wide. A press in the 8 pixels between neighbours gives no key.
    const Rect rect{cap.column * cellWidth + gap, cap.row * cellHeight + gap, cap.columns * cellWidth - 2 * gap,
                    cap.rows * cellHeight - 2 * gap};
    shown.push_back({rect, label, key, cap.does});
  }
  return shown;
}

void KeyPad::turnTo(PadPage page) {
  // Asking for the page already shown keeps a waiting shift; only a real turn drops it.
  if (page == page_) return;
  page_ = page;
  capital_ = false;
}

Key KeyPad::press(int x, int y, int width, int height) {
  for (const Button& button : buttons(width, height)) {
    if (!button.rect.contains(x, y)) continue;
    switch (button.does) {
      // A page turn or a shift gives no key; the caller learns of it by comparing the pad with a
      // copy from before.
      case Does::turnPage: turnTo(otherPage(page_)); return {};
      case Does::shift: capital_ = !capital_; return {};
      case Does::giveKey:
        // A capital uses up the shift; other keys leave it on.
        if (button.key.isCharacter() && button.key.character() >= 'A' && button.key.character() <= 'Z')
          capital_ = false;
        return button.key;
    }
  }
  return {};
}

void KeyPad::draw(std::uint32_t* pixels, int pitch, const Rect& area, const PixelValue& pixelValue) const {
  const std::uint32_t colours[] = {pixelValue(black), pixelValue(cyan), pixelValue(magenta), pixelValue(white)};
  // Every pixel is clipped to the rectangle it belongs to, so a tiny window only crops the labels.
  auto fill = [&](const Rect& rect, const Rect& clip, std::uint32_t colour) {
    const int left = std::max(rect.x, clip.x), right = std::min(rect.x + rect.width, clip.x + clip.width);
    const int top = std::max(rect.y, clip.y), bottom = std::min(rect.y + rect.height, clip.y + clip.height);
    for (int y = top; y < bottom; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                   static_cast<long>(area.y + y) * pitch) +
                  area.x;
      // A rectangle wholly beside its clip has right < left; the max makes that an empty run.
      std::fill(row + left, row + std::max(left, right), colour);
    }
  };
  const Rect whole{0, 0, area.width, area.height};
  fill(whole, whole, colours[0]);
  for (const Button& button : buttons(area.width, area.height)) {
    const Rect& r = button.rect;
    const int edge = std::max(1, std::min(r.width, r.height) / 24);
    fill(r, whole, colours[3]);
    // One edge stays at the left and top, two at the right and bottom for the ledge: a 72 x 56
    // button has edge 2 and a 66 x 50 cap.
    const Rect cap{r.x + edge, r.y + edge, r.width - 3 * edge, r.height - 3 * edge};
    fill(cap, whole, colours[0]);
    const int length = static_cast<int>(button.label.size());
    // buttons() leaves no label empty, so length is at least 1. Above scale 1 the label keeps to
    // half the cap's height and four fifths of its width: on a 66 x 50 cap, one character gets
    // min(3, 6) = 3, three get min(3, 2) = 2.
    const int scale = std::max(1, std::min(cap.height / 16, (cap.width * 4 / 5) / (8 * length)));
    const int labelX = cap.x + (cap.width - 8 * scale * length) / 2, labelY = cap.y + (cap.height - 8 * scale) / 2;
    const int shadow = std::max(1, scale / 2);
    // The shadow is drawn first, so the label covers it.
    for (const auto& [offset, colour] : {std::pair{shadow, colours[2]}, std::pair{0, colours[1]}})
      for (int i = 0; i < length; ++i) {
        const Glyph& glyph = glyphFor(static_cast<unsigned char>(button.label[i]));
        for (int gy = 0; gy < 8; ++gy)
          for (int gx = 0; gx < 8; ++gx)
            if (glyph[gy] & (0x80 >> gx))
              fill({labelX + (8 * i + gx) * scale + offset, labelY + gy * scale + offset, scale, scale}, cap, colour);
      }
  }
}

}  // namespace suite
