// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/device_name.h"

#include <algorithm>

#include "base/catalogue.h"

namespace suite {

// Length is judged first, in characters and not bytes: each UTF-8 byte that is not a continuation
// byte (10xxxxxx) counts as one, so "é", two bytes, is one character. Then the bytes are searched
// for control characters. An empty name passes both steps and gives nothing.
std::optional<std::string> deviceNameProblem(std::string_view name) {
  const auto characters = static_cast<std::size_t>(
      std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  if (characters > deviceNameMostCharacters)
    return filled(trUtf8("a device's name has at most {1} characters, and this one has {2}"),
                  {std::to_string(deviceNameMostCharacters), std::to_string(characters)});
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // In UTF-8 the controls U+0080 to U+009F are the byte C2 followed by 80 to 9F, so neither byte
    // alone tells. The bound on i + 1 keeps a name ending in C2 from being read past its end.
    const bool c1 = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(name[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1)
      return std::string(trUtf8("a device's name cannot hold a control character (a tab, a new line or the like)"));
  }
  return std::nullopt;
}

}  // namespace suite
