#include "platform/sdl/key_pad.h"

#include <algorithm>
#include <span>

#include "platform/font.h"

namespace suite {

namespace {

using Does = KeyPad::Button::Does;

struct Place {
  int column, row, columns;
  const char* label;  // in the PC character set; a letter's label is the letter it gives
  Key key;
  Does does = Does::giveKey;
};

constexpr const char* backspaceLabel = "\x11\xC4";  // a long arrow to the left, as on the PC's key

struct Page {
  std::vector<Place> places;
  int columns, rows;
};

const Page digitPage{{{0, 0, 1, "7", Key{'7'}},        {1, 0, 1, "8", Key{'8'}},
                      {2, 0, 1, "9", Key{'9'}},        {3, 0, 1, "\x18", keys::up},
                      {0, 1, 1, "4", Key{'4'}},        {1, 1, 1, "5", Key{'5'}},
                      {2, 1, 1, "6", Key{'6'}},        {3, 1, 1, "\x19", keys::down},
                      {0, 2, 1, "1", Key{'1'}},        {1, 2, 1, "2", Key{'2'}},
                      {2, 2, 1, "3", Key{'3'}},        {3, 2, 1, "\x1B", keys::left},
                      {0, 3, 1, "0", Key{'0'}},        {1, 3, 1, "Y", Key{'y'}},
                      {2, 3, 1, "N", Key{'n'}},        {3, 3, 1, backspaceLabel, keys::backspace},
                      {0, 4, 1, "Esc", keys::esc},     {1, 4, 1, "Space", keys::space},
                      {2, 4, 1, "Enter", keys::enter}, {3, 4, 1, "ABC", {}, Does::turnPage}},
                     4,
                     5};

Page makeLetterPage() {
  Page page{{}, 6, 6};
  for (int i = 0; i < 26; ++i) page.places.push_back({i % 6, i / 6, 1, "", Key{static_cast<char>('a' + i)}});
  page.places.insert(page.places.end(), {{2, 4, 1, "\x1E", {}, Does::shift},
                                         {3, 4, 1, "Space", keys::space},
                                         {4, 4, 1, "\x1B", keys::left},
                                         {5, 4, 1, backspaceLabel, keys::backspace},
                                         {0, 5, 2, "Esc", keys::esc},
                                         {2, 5, 2, "Enter", keys::enter},
                                         {4, 5, 2, "123", {}, Does::turnPage}});
  return page;
}
const Page letterPage = makeLetterPage();

constexpr Rgb black{0, 0, 0}, cyan{0x55, 0xFF, 0xFF}, magenta{0xFF, 0x55, 0xFF}, white{0xFF, 0xFF, 0xFF};

}  // namespace

std::vector<KeyPad::Button> KeyPad::buttons(int width, int height) const {
  const Page& page = letters_ ? letterPage : digitPage;
  const int cellWidth = width / page.columns, cellHeight = height / page.rows;
  const int gap = std::max(1, std::min(cellWidth, cellHeight) / 16);
  std::vector<Button> shown;
  for (const Place& place : page.places) {
    Key key = place.key;
    std::string label = place.label;
    if (label.empty()) {
      if (capital_) key = Key{static_cast<char>(key.character() - 'a' + 'A')};
      label = std::string(1, key.character());
    }
    const Rect rect{place.column * cellWidth + gap, place.row * cellHeight + gap, place.columns * cellWidth - 2 * gap,
                    cellHeight - 2 * gap};
    shown.push_back({rect, label, key, place.does});
  }
  return shown;
}

Key KeyPad::press(int x, int y, int width, int height) {
  for (const Button& button : buttons(width, height)) {
    if (!button.rect.contains(x, y)) continue;
    switch (button.does) {
      case Does::turnPage:
        letters_ = !letters_;
        capital_ = false;
        return {};
      case Does::shift: capital_ = !capital_; return {};
      case Does::giveKey:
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
      std::fill(row + left, row + std::max(left, right), colour);
    }
  };
  const Rect whole{0, 0, area.width, area.height};
  fill(whole, whole, colours[0]);
  for (const Button& button : buttons(area.width, area.height)) {
    const Rect& r = button.rect;
    const int edge = std::max(1, std::min(r.width, r.height) / 24);
    fill(r, whole, colours[3]);
    const Rect cap{r.x + edge, r.y + edge, r.width - 3 * edge, r.height - 3 * edge};
    fill(cap, whole, colours[0]);
    const int length = static_cast<int>(button.label.size());
    const int scale = std::max(1, std::min(cap.height / 16, (cap.width * 4 / 5) / (8 * length)));
    const int labelX = cap.x + (cap.width - 8 * scale * length) / 2, labelY = cap.y + (cap.height - 8 * scale) / 2;
    const int shadow = std::max(1, scale / 2);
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
