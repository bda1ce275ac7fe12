// SPDX-License-Identifier: GPL-3.0-or-later
// Image blocks: rectangles of 2-bit pixels in the byte layout the programs
// store their pictures in (width in bits, height, packed rows, four pixels a byte).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace suite {

enum class PutMode { replace, exclusiveOr };

// A fill pattern, one byte per pattern row, four 2-bit pixels a byte.
using TileString = std::string;

// An image as the programs keep it in their tables: height first, then the
// block's 16-bit words from word 2 on, low byte first.
using ImageTable = std::vector<std::int16_t>;

class ImageBlock {
 public:
  ImageBlock() = default;
  ImageBlock(int width, int height);  // all pixels 0

  int width() const;   // pixels
  int height() const;  // pixel rows
  int rowBytes() const { return (width() + 3) / 4; }

  int pixel(int x, int y) const;
  void setPixel(int x, int y, int colour);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  // Word k covers bytes 2k and 2k+1, low byte first; words past the end read 0.
  std::int16_t word(std::size_t k) const;
  std::size_t wordCount() const { return (bytes_.size() + 1) / 2; }
  bool empty() const { return bytes_.empty(); }

  friend bool operator==(const ImageBlock&, const ImageBlock&) = default;

 private:
  std::size_t byteIndex(int x, int y) const;  // bytes().size() when outside

  std::vector<std::uint8_t> bytes_;
};

// Loading an image table over a blank block of the image's size: number 1 is
// the height, the rest are words 2 onward; words the table does not reach stay
// 0 and numbers past the block's end are ignored.
ImageBlock loadImageTable(int width, int height, std::span<const std::int16_t> table);

}  // namespace suite
