// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/image_block.h"

#include <algorithm>

namespace suite {

ImageBlock::ImageBlock(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int widthBits = width * 2;
  bytes_.assign(4 + static_cast<std::size_t>(height) * ((width + 3) / 4), 0);
  bytes_[0] = static_cast<std::uint8_t>(widthBits & 0xFF);
  bytes_[1] = static_cast<std::uint8_t>(widthBits >> 8);
  bytes_[2] = static_cast<std::uint8_t>(height & 0xFF);
  bytes_[3] = static_cast<std::uint8_t>(height >> 8);
}

int ImageBlock::width() const {
  if (bytes_.size() < 4) return 0;
  return (bytes_[0] | (bytes_[1] << 8)) / 2;
}

int ImageBlock::height() const {
  if (bytes_.size() < 4) return 0;
  return bytes_[2] | (bytes_[3] << 8);
}

// The header may claim more rows than the bytes hold (a table with a wrong
// height, or bytes edited by hand); such rows read 0 and ignore writes.
std::size_t ImageBlock::byteIndex(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return bytes_.size();
  return std::min(4 + static_cast<std::size_t>(y) * rowBytes() + x / 4, bytes_.size());
}

int ImageBlock::pixel(int x, int y) const {
  const std::size_t at = byteIndex(x, y);
  if (at == bytes_.size()) return 0;
  return (bytes_[at] >> (6 - 2 * (x % 4))) & 3;
}

void ImageBlock::setPixel(int x, int y, int colour) {
  const std::size_t at = byteIndex(x, y);
  if (at == bytes_.size()) return;
  std::uint8_t& byte = bytes_[at];
  const int shift = 6 - 2 * (x % 4);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
}

std::int16_t ImageBlock::word(std::size_t k) const {
  const std::size_t low = 2 * k;
  const int lo = low < bytes_.size() ? bytes_[low] : 0;
  const int hi = low + 1 < bytes_.size() ? bytes_[low + 1] : 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

ImageBlock loadImageTable(int width, int height, std::span<const std::int16_t> table) {
  ImageBlock block(width, height);
  auto& bytes = block.bytes();
  // Number i of the table (from 1) is word i of the block; word 1 is the height.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::size_t low = 2 * (i + 1);
    const auto value = static_cast<std::uint16_t>(table[i]);
    if (low < bytes.size()) bytes[low] = static_cast<std::uint8_t>(value & 0xFF);
    if (low + 1 < bytes.size()) bytes[low + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  return block;
}

}  // namespace suite
