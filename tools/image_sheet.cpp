// SPDX-License-Identifier: GPL-3.0-or-later
// image-sheet: one PNG of every picture of the catalogue on black, three times
// its size, each under its name; and the counting pictures as the facts
// lessons show them, in groups put with exclusive-or.
//   image-sheet OUT.png
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "platform/font.h"
#include "platform/headless/headless_platform.h"
#include "tools/png_writer.h"

using namespace suite;

namespace {

// Collects pictures as named blocks, some built straight from their tables and some drawn on a
// headless console and read back, and writes them on one sheet. `main` adds the exhibits in sheet
// order; `Sheet` fixes each place as it comes but paints nothing until `write`, when the total
// height is known. `drawn`, `group` and `takeAway` share one console screen, which is cleared at
// the start of each, for `takeAway` through `group`, so nothing of one exhibit shows in the next.
// Pixels stay palette indices all the way to the PNG.
constexpr int scale = 3;
constexpr int labelScale = 1;
constexpr int sheetWidth = 1000;
constexpr int margin = 12;

struct Exhibit {
  std::string name;
  ImageBlock block;
};

class Sheet {
 public:
  void add(const Exhibit& exhibit) {
    const int width = std::max(exhibit.block.width() * scale, labelWidth(exhibit.name));
    const int height = labelHeight + exhibit.block.height() * scale;
    // Wraps when the right edge would pass 988 (1000 - 12). An exhibit already at the left margin
    // is not wrapped, since a new row would give it no more room.
    if (x_ + width > sheetWidth - margin && x_ > margin) newRow();
    placed_.push_back({exhibit, x_, y_});
    x_ += width + margin * 2;
    rowHeight_ = std::max(rowHeight_, height);
  }

  void newRow() {
    // With nothing placed since the last break there is no step down, so a break right after
    // another leaves no blank band.
    if (rowHeight_ == 0) return;
    x_ = margin;
    y_ += rowHeight_ + margin * 2;
    rowHeight_ = 0;
  }

  bool write(const std::string& path) {
    // Closes the last row, so that y_ moves below it and can serve as the height of the whole
    // sheet.
    newRow();
    const int height = y_;
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(sheetWidth) * height, 0);
    for (const Placed& p : placed_) {
      text(canvas, p.x, p.y, p.exhibit.name);
      const ImageBlock& b = p.exhibit.block;
      // Each source pixel becomes a 3 x 3 square: columns 0 to 2 read source column 0, columns 3
      // to 5 read column 1.
      for (int y = 0; y < b.height() * scale; ++y)
        for (int x = 0; x < b.width() * scale; ++x)
          canvas[static_cast<std::size_t>(p.y + labelHeight + y) * sheetWidth + p.x + x] =
              static_cast<std::uint8_t>(b.pixel(x / scale, y / scale));
    }
    return writeIndexedPng(path, sheetWidth, height, canvas, paletteFor(DisplayMode::colour));
  }

 private:
  struct Placed {
    Exhibit exhibit;
    int x, y;
  };
  static constexpr int labelHeight = 8 * labelScale + 6;

  static int labelWidth(const std::string& name) { return static_cast<int>(name.size()) * 8 * labelScale; }

  static void text(std::vector<std::uint8_t>& canvas, int x0, int y0, const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
      // The cast keeps a byte above 127 from becoming a negative glyph number where char is
      // signed.
      const Glyph& glyph = glyphFor(static_cast<unsigned char>(name[i]));
      // The high bit of a glyph row is its leftmost pixel; clear bits leave the background as it
      // is.
      for (int y = 0; y < 8 * labelScale; ++y)
        for (int x = 0; x < 8 * labelScale; ++x)
          if (glyph[y / labelScale] & (0x80 >> (x / labelScale)))
            canvas[static_cast<std::size_t>(y0 + y) * sheetWidth + x0 + static_cast<int>(i) * 8 * labelScale + x] = 3;
    }
  }

  std::vector<Placed> placed_;
  int x_ = margin, y_ = margin, rowHeight_ = 0;
};

Exhibit drawn(Console& console, const std::string& name, std::span<const std::string_view> strings, int x1, int y1,
              int x2, int y2) {
  console.clearScreen();
  for (std::string_view s : strings) console.drawString(s);
  return {name, console.getImage(x1, y1, x2, y2)};
}

// The facts lessons' walk: rows of `across`, 32 pixels apart across and 25 down.
Exhibit group(Console& console, const std::string& name, const images::TableImage& picture, int count, int across) {
  console.clearScreen();
  const ImageBlock block = images::buildImage(picture);
  for (int i = 0; i < count; ++i)
    console.putImage(4 + 32 * (i % across), 4 + 25 * (i / across), block, PutMode::exclusiveOr);
  // Rounds up, so that a part-filled last row counts: 7 pictures 6 across give (7 + 5) / 6 = 2
  // rows.
  const int rows = (count + across - 1) / across;
  // The corners are inclusive. The last picture ends at column 32 * (across - 1) + width + 3, so
  // the 7 leaves four empty pixels after it, as there are four before the first; the rows work
  // alike.
  return {name, console.getImage(0, 0, 32 * (across - 1) + picture.width + 7, 25 * (rows - 1) + picture.height + 7)};
}

// A subtraction's take-away: each of the first pictures outlined in its mark
// colour, then put again, which removes the animal and leaves the outline.
Exhibit takeAway(Console& console, const std::string& name, const images::TableImage& picture, int markColour,
                 int count, int taken) {
  // `group` leaves its pictures on the screen for the loop to draw over. Its 6 across must match
  // the 6 in the loop, or the second put would miss the first: picture 6, the seventh, stands at x
  // 4, y 29 in both.
  Exhibit shown = group(console, name, picture, count, 6);
  const ImageBlock block = images::buildImage(picture);
  for (int i = 0; i < taken; ++i) {
    const int x = 4 + 32 * (i % 6), y = 4 + 25 * (i / 6);
    console.drawBox(x + 1, y + 1, x + 29, y + 24, markColour);
    console.putImage(x, y, block, PutMode::exclusiveOr);
  }
  shown.block = console.getImage(0, 0, shown.block.width() - 1, shown.block.height() - 1);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: image-sheet OUT.png\n");
    return 2;
  }
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console(platform);
  console.setGraphicsMode(true);
  Sheet sheet;

  for (int d = 0; d <= 9; ++d) sheet.add({"digit" + std::to_string(d), images::buildImage(images::digitGlyph(d))});
  sheet.add({"commaMark", loadImageTable(8, 8, images::commaMarkValues())});
  sheet.add(drawn(console, "menuPointer", images::menuPointerStrings(), 5, 34, 18, 48));
  console.clearScreen();
  images::drawEmblem(console, 0, 0);
  sheet.add({"emblem", console.getImage(0, 0, 64, 40)});
  sheet.newRow();
  sheet.add(drawn(console, "continueBanner", images::continueBannerStrings(), 0, 177, 319, 199));
  sheet.newRow();
  for (const auto* picture : {&images::teacherPointing(), &images::teacherArmsOpen(), &images::creditsBanner()})
    sheet.add({std::string(picture->name), images::buildImage(*picture)});
  sheet.newRow();
  for (int n = 1; n <= 7; ++n) {
    const auto& picture = images::countPicture(n);
    sheet.add({std::string(picture.name), images::buildImage(picture)});
  }
  sheet.newRow();
  sheet.add(group(console, "9 turtles", images::countPicture(7), 9, 3));
  sheet.add(group(console, "9 dogs", images::countPicture(2), 9, 3));
  sheet.add(group(console, "18 elephants", images::countPicture(3), 18, 6));
  sheet.newRow();
  sheet.add(group(console, "18 horses", images::countPicture(6), 18, 6));
  sheet.add(takeAway(console, "12 dogs, 7 away", images::countPicture(1), 1, 12, 7));

  if (!sheet.write(argv[1])) {
    std::fprintf(stderr, "image-sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
