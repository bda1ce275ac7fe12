// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_text.h"

#include "base/utf8.h"
#include "platform/code_page_437.h"
#include "platform/font.h"

namespace suite {

namespace {

// The characters the programs print: printable ASCII and the triangle and arrows 17, 24, 25.
const std::vector<int>& lookupOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> o;
    for (int c = 32; c < 127; ++c) o.push_back(c);
    for (int c : {17, 24, 25}) o.push_back(c);
    return o;
  }();
  return order;
}

// Codes 128-255 but the shades, lines and blocks of 176-223.
const std::vector<int>& letterOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> o = lookupOrder();
    // The codes of lookupOrder stay in front, so where two glyphs look alike the plain ASCII one
    // is found first.
    for (int c = 128; c < 256; ++c)
      if (c < 176 || c > 223) o.push_back(c);
    return o;
  }();
  return order;
}

// Packs the cell into one byte per scan line and compares that with the glyph of each code in
// turn. Row and column count from 1 and are not checked: row 2, column 3 starts at left 16, top 8,
// while row 26 would read past the frame.
int cellAmong(const FrameBuffer& frame, int row, int column, const std::vector<int>& codes) {
  const int left = 8 * (column - 1), top = 8 * (row - 1);
  Glyph cell{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The leftmost pixel becomes the high bit, 0x80. A single pixel of colour 1 or 2 rules the
      // whole cell out.
      const int v = frame[(top + y) * screenWidth + left + x];
      if (v == 3)
        cell[y] |= static_cast<std::uint8_t>(0x80 >> x);
      else if (v != 0)
        return -1;
    }
  }
  // Answered before the search, so an all-black cell is a space whichever codes are looked up.
  if (cell == Glyph{}) return ' ';
  for (int c : codes)
    if (glyphFor(static_cast<unsigned char>(c)) == cell) return c;
  return -1;
}

}  // namespace

int characterInCell(const FrameBuffer& frame, int row, int column) {
  return cellAmong(frame, row, column, lookupOrder());
}

int letterInCell(const FrameBuffer& frame, int row, int column) { return cellAmong(frame, row, column, letterOrder()); }

// The mask keeps the index within 0-255, but it would also turn a -1 into code 255, so callers
// test for an unknown cell first, as readerRow does.
std::string pcCharacterUtf8(int code) { return utf8Of(pcCharacterSet[static_cast<std::size_t>(code & 0xFF)]); }

std::string utf8OfPcText(std::string_view pc) {
  std::string utf8;
  for (const char c : pc) utf8 += pcCharacterUtf8(static_cast<unsigned char>(c));
  return utf8;
}

std::vector<std::string> screenText(const FrameBuffer& frame) {
  std::vector<std::string> lines;
  for (int row = 1; row <= 25; ++row) {
    std::string line;
    for (int column = 1; column <= 40; ++column) {
      // The arrows and the shaded block take three bytes each in UTF-8, so a byte's place in the
      // line is not its column.
      const int c = characterInCell(frame, row, column);
      if (c == 17)
        line += "\u25C4";
      else if (c == 24)
        line += "\u2191";
      else if (c == 25)
        line += "\u2193";
      else if (c < 0)
        line += "\u2591";
      else
        line += static_cast<char>(c);
    }
    lines.push_back(line);
  }
  return lines;
}

std::string rowText(const FrameBuffer& frame, int row) {
  std::string line;
  for (int column = 1; column <= 40; ++column) {
    const int c = characterInCell(frame, row, column);
    // Codes 17, 24 and 25 go in as raw bytes, which keeps one byte to a cell: column 5 is line[4].
    line += c < 0 ? '?' : static_cast<char>(c);
  }
  return line;
}

}  // namespace suite
