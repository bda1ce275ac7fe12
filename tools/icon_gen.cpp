// SPDX-License-Identifier: GPL-3.0-or-later
// icon-gen: the suite's icon, the menu's pointing hand in the four colours of
// the screen on a black tile, at whole multiples of its pixels so that it
// stays sharp at every size: a PNG for the desktop, or the C++ table of its
// RGBA pixels that the window shows as its own icon.
//   icon-gen SIZE OUT.png
//   icon-gen SIZE OUT.cpp
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"
#include "tools/png_writer.h"

using namespace suite;

namespace {

constexpr std::uint8_t transparent = 4;

ImageBlock drawnHand() {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console(platform);
  console.setGraphicsMode(true);
  console.clearScreen();
  for (std::string_view s : images::menuPointerStrings()) console.drawString(s);
  return console.getImage(5, 34, 18, 48);
}

// The hand at a whole multiple, on a black tile with rounded corners that
// fills the icon, rimmed in magenta where the size leaves room.
std::vector<std::uint8_t> icon(const ImageBlock& hand, int size) {
  const int longest = std::max(hand.width(), hand.height());
  // About three quarters of the icon; a small icon needs the hand larger.
  const int scale = std::max(1, (size * 72 / longest + 50) / 100);
  const int radius = size / 8;
  const int rim = size >= 64 ? size / 64 : 0;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size, transparent);
  auto inTile = [&](int x, int y, int inset) {
    const int lo = inset + radius, hi = size - 1 - inset - radius;
    const int dx = x < lo ? lo - x : x > hi ? x - hi : 0;
    const int dy = y < lo ? lo - y : y > hi ? y - hi : 0;
    return x >= inset && y >= inset && x < size - inset && y < size - inset && dx * dx + dy * dy <= radius * radius;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (inTile(x, y, 0)) pixels[static_cast<std::size_t>(y) * size + x] = inTile(x, y, rim) ? 0 : 2;
  const int left = (size - hand.width() * scale) / 2, top = (size - hand.height() * scale) / 2;
  for (int y = 0; y < hand.height() * scale; ++y)
    for (int x = 0; x < hand.width() * scale; ++x)
      if (const int colour = hand.pixel(x / scale, y / scale))
        pixels[static_cast<std::size_t>(top + y) * size + left + x] = static_cast<std::uint8_t>(colour);
  return pixels;
}

bool writeTable(const std::string& path, int size, const std::vector<std::uint8_t>& pixels,
                const std::vector<Rgb>& colours) {
  std::ofstream out(path);
  out << "// Made by icon-gen from the menu's hand; not to be edited.\n"
         "#include \"programs/window_icon.h\"\n\n"
         "namespace suite {\n\n"
         "const int windowIconSize = "
      << size << ";\n"
      << "const std::uint8_t windowIconRgba[" << pixels.size() * 4 << "] = {";
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = colours[pixels[i]];
    const int alpha = pixels[i] == transparent ? 0 : 255;
    out << (i % 4 == 0 ? "\n   " : "") << ' ' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << alpha
        << ',';
  }
  out << "\n};\n\n}  // namespace suite\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: icon-gen SIZE OUT.png|OUT.cpp (SIZE from 16 to 1024)\n");
    return 2;
  }
  const auto palette = paletteFor(DisplayMode::colour);
  std::vector<Rgb> colours(palette.begin(), palette.end());
  colours.push_back({0, 0, 0});
  const std::string out = argv[2];
  const std::vector<std::uint8_t> pixels = icon(drawnHand(), size);
  const bool table = out.size() > 4 && out.substr(out.size() - 4) == ".cpp";
  if (table ? !writeTable(out, size, pixels, colours)
            : !writeIndexedPng(out, size, size, pixels, colours, transparent)) {
    std::fprintf(stderr, "icon-gen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
