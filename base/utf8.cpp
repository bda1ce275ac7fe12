// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/utf8.h"

namespace suite {

// Converts between UTF-8 bytes and code points. decodedUtf8() checks each sequence and gives up
// the whole text at the first bad one. The other two check nothing: characterCount() is exact for
// well-formed text, and utf8Of() expects a valid code point.
std::optional<std::vector<char32_t>> decodedUtf8(std::string_view bytes) {
  std::vector<char32_t> decoded;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int following = 0;
    // `least` is the smallest point that needs this many bytes. E0 80 AF decodes to 0x2F, below
    // 0x800, and is refused as overlong.
    char32_t point = lead, least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      following = 3, point = lead & 0x07, least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      following = 2, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      following = 1, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0x80) {
      // A continuation byte with no lead, or a lead that no well-formed sequence has.
      return std::nullopt;
    }
    // Refuses a sequence cut short by the end, before the loop below reads past it.
    if (bytes.size() - i <= static_cast<std::size_t>(following)) return std::nullopt;
    for (int k = 1; k <= following; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = point << 6 | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    decoded.push_back(point);
    i += 1 + following;
  }
  return decoded;
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string utf8Of(char32_t point) {
  std::string bytes;
  if (point < 0x80) {
    bytes += static_cast<char>(point);
  } else if (point < 0x800) {
    bytes += static_cast<char>(0xC0 | point >> 6);
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    // U+20AC becomes E2 82 AC.
    bytes += static_cast<char>(0xE0 | point >> 12);
    bytes += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | point >> 18);
    bytes += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    bytes += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  }
  return bytes;
}

}  // namespace suite
