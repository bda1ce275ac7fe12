// SPDX-License-Identifier: GPL-3.0-or-later
// Image blocks on the screen, lines, boxes and flood fills. Everything clips:
// only the part on the screen is drawn, and a block or fill start that lies
// off the screen touches only the pixels that are on it.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "console/console.h"

namespace suite {

namespace {

// The programs' numbers are 16-bit; holding coordinates to that range keeps a
// wild line from running for ever.
int sixteenBit(int v) { return std::clamp(v, -32768, 32767); }

bool onScreen(int x, int y) { return x >= 0 && y >= 0 && x < screenWidth && y < screenHeight; }

}  // namespace

int Console::pixel(int x, int y) const { return onScreen(x, y) ? frame_[y * screenWidth + x] : 0; }

void Console::setPixel(int x, int y, int colour) {
  if (!onScreen(x, y)) return;
  frame_[y * screenWidth + x] = static_cast<std::uint8_t>(colour & 3);
  touch();
}

ImageBlock Console::getImage(int x1, int y1, int x2, int y2) const {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 = sixteenBit(x1), x2 = sixteenBit(x2), y1 = sixteenBit(y1), y2 = sixteenBit(y2);
  // Off-screen pixels are captured as 0; the size is what was asked for, held
  // to the screen's size so a wild rectangle cannot ask for gigabytes.
  const int width = std::min(x2 - x1 + 1, screenWidth);
  const int height = std::min(y2 - y1 + 1, screenHeight);
  ImageBlock block(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) block.setPixel(x, y, pixel(x1 + x, y1 + y));
  return block;
}

void Console::putImage(int x, int y, const ImageBlock& block, PutMode mode) {
  x = sixteenBit(x), y = sixteenBit(y);
  const int width = block.width();
  const int height =
      std::min<int>(block.height(), (static_cast<int>(block.bytes().size()) - 4) / std::max(1, block.rowBytes()));
  for (int by = 0; by < height; ++by) {
    for (int bx = 0; bx < width; ++bx) {
      const int sx = x + bx, sy = y + by;
      if (!onScreen(sx, sy)) continue;
      const auto value = static_cast<std::uint8_t>(block.pixel(bx, by));
      std::uint8_t& target = frame_[sy * screenWidth + sx];
      target = mode == PutMode::replace ? value : static_cast<std::uint8_t>(target ^ value);
    }
  }
  touch();
}

// Bresenham's line; horizontal, vertical and 45-degree lines are exactly the
// pixels stepped through.
void Console::drawLine(int x1, int y1, int x2, int y2, int colour) {
  x1 = sixteenBit(x1), y1 = sixteenBit(y1), x2 = sixteenBit(x2), y2 = sixteenBit(y2);
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    setPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
  touch();
}

void Console::drawBox(int x1, int y1, int x2, int y2, int colour) {
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x2, y1, x2, y2, colour);
  drawLine(x2, y2, x1, y2, colour);
  drawLine(x1, y2, x1, y1, colour);
}

void Console::fillBox(int x1, int y1, int x2, int y2, int colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, screenWidth - 1), y2 = std::min(y2, screenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y)
    std::fill(frame_.begin() + y * screenWidth + x1, frame_.begin() + y * screenWidth + x2 + 1,
              static_cast<std::uint8_t>(colour & 3));
  touch();
}

void Console::floodFill(int x, int y, int colour) { floodFill(x, y, colour, colour); }

void Console::floodFill(int x, int y, int colour, int border) {
  floodFill(x, y, TileString(1, static_cast<char>((colour & 3) * 0x55)), border);
}

// The region is judged on the screen as it was before the fill, through
// up, down, left and right steps; the tile is fixed to the screen grid.
void Console::floodFill(int x, int y, const TileString& tile, int border) {
  if (!onScreen(x, y) || tile.empty()) return;
  border &= 3;
  if (pixel(x, y) == border) return;
  // The region is found first and painted after, so the fill never sees its
  // own paint; only the region's pixels are visited twice, not the screen.
  if (fillMarks_.size() != frame_.size()) fillMarks_.assign(frame_.size(), 0);
  std::vector<int> region{y * screenWidth + x};
  fillMarks_[region.back()] = 1;
  for (std::size_t next = 0; next < region.size(); ++next) {
    const int at = region[next];
    const int px = at % screenWidth, py = at / screenWidth;
    const int neighbours[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (const auto& n : neighbours) {
      if (!onScreen(n[0], n[1])) continue;
      const int index = n[1] * screenWidth + n[0];
      if (fillMarks_[index] || frame_[index] == border) continue;
      fillMarks_[index] = 1;
      region.push_back(index);
    }
  }
  for (const int at : region) {
    fillMarks_[at] = 0;
    const int px = at % screenWidth, py = at / screenWidth;
    const auto row = static_cast<unsigned char>(tile[py % tile.size()]);
    frame_[at] = static_cast<std::uint8_t>((row >> (6 - 2 * (px % 4))) & 3);
  }
  touch();
}

}  // namespace suite
