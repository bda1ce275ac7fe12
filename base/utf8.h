// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 read as characters, for the texts that come from outside the suite's
// own PC character set: a teacher's menu file, a translator's catalogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The code points of well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF), or nothing.
std::optional<std::vector<char32_t>> decodedUtf8(std::string_view bytes);

// How many characters UTF-8 holds: its bytes but those that continue a character.
std::size_t characterCount(std::string_view utf8);

// One code point as UTF-8.
std::string utf8Of(char32_t point);

}  // namespace suite
