// icon-gen: the web page's home-screen icon, SIZE x SIZE pixels: QUORIX's
// pointing hand, drawn by its own draw strings, on black inside the menu's
// band of cyan, magenta and white, with the screen's 5:6 pixels.
//   icon-gen SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"
#include "tools/png_writer.h"

using namespace suite;

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 48 || size > 1024) {
    std::fprintf(stderr, "usage: icon-gen SIZE OUT.png (SIZE 48-1024)\n");
    return 2;
  }
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  console.setGraphicsMode(true);
  for (const std::string_view line : images::menuPointerStrings()) console.drawString(line);
  // Where the menu captures the hand it moves.
  const int left = 5, top = 34, handWidth = 14, handHeight = 15;

  const std::array<Rgb, 4> palette = paletteFor(DisplayMode::colour);
  std::vector<Rgb> pixels(static_cast<std::size_t>(size) * size, palette[0]);
  const int line = std::max(1, size / 48);
  // Outermost first: each band line sits one line's width inside the one before.
  const int bands[] = {1, 0, 2, 0, 3};
  for (int b = 0; b < 5; ++b)
    for (int y = b * line; y < size - b * line; ++y)
      for (int x = b * line; x < size - b * line; ++x)
        pixels[static_cast<std::size_t>(y) * size + x] = palette[bands[b]];
  for (int y = 5 * line; y < size - 5 * line; ++y)
    for (int x = 5 * line; x < size - 5 * line; ++x) pixels[static_cast<std::size_t>(y) * size + x] = palette[0];

  // As tall as fits with room around it, each screen pixel 5 wide to 6 high.
  const int scaleY = size * 6 / 10 / handHeight;
  const int scaleX = std::max(1, scaleY * 5 / 6);
  const int x0 = (size - handWidth * scaleX) / 2, y0 = (size - handHeight * scaleY) / 2;
  for (int y = 0; y < handHeight * scaleY; ++y)
    for (int x = 0; x < handWidth * scaleX; ++x) {
      const int colour = console.pixel(left + x / scaleX, top + y / scaleY);
      if (colour) pixels[static_cast<std::size_t>(y0 + y) * size + x0 + x] = palette[colour];
    }
  if (!writePng(argv[2], size, size, pixels)) {
    std::fprintf(stderr, "icon-gen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
