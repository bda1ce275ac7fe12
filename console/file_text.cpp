// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/file_text.h"

#include "base/utf8.h"
#include "platform/code_page_437.h"

namespace suite {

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
