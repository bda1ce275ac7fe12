// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/json_string.h"

#include <cstdio>

namespace suite {

// Escapes byte by byte, letting bytes from 0x80 up through unchecked, so UTF-8 stays as it was.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Unsigned, or such bytes could be negative and pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || c == '<') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace suite
