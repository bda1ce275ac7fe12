// SPDX-License-Identifier: GPL-3.0-or-later
// The font's promise to a child: every character code has a picture of its own,
// so a title can never show one letter in place of another.
#pragma once

#include <array>
#include <optional>

#include "platform/font.h"

namespace suite {

struct SharedPicture {
  int code;    // the later code
  int sameAs;  // the earlier code whose picture it repeats
};

// The first code whose picture an earlier code already has. Only the blanks
// 0, 32 and 255 may be empty cells; any other empty cell repeats code 0's.
std::optional<SharedPicture> firstSharedPicture(const std::array<Glyph, 256>& font);

}  // namespace suite
