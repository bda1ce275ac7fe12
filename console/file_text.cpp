// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/file_text.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/code_page_437.h"

namespace suite {

namespace {

// The code points of well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF), or nothing.
std::optional<std::vector<char32_t>> decodedUtf8(std::string_view bytes) {
  std::vector<char32_t> decoded;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int following = 0;
    char32_t point = lead, least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      following = 3, point = lead & 0x07, least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      following = 2, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      following = 1, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0x80) {
      return std::nullopt;
    }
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

}  // namespace

std::string pcTextOfFile(std::string_view bytes) {
  bool beyondAscii = false;
  for (char c : bytes) beyondAscii = beyondAscii || static_cast<unsigned char>(c) >= 0x80;
  if (!beyondAscii) return std::string(bytes);
  const std::optional<std::vector<char32_t>> points = decodedUtf8(bytes);
  if (!points) return std::string(bytes);
  std::string text;
  text.reserve(points->size());
  for (std::size_t i = 0; i < points->size(); ++i) {
    // A byte-order mark says how the file is written; it is not part of the text.
    if (i == 0 && (*points)[i] == 0xFEFF) continue;
    text += pcCodeOf((*points)[i]);
  }
  return text;
}

}  // namespace suite
