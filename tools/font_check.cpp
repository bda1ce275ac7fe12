// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/font_check.h"

#include <map>

namespace suite {

namespace {

// Finds repeated glyphs in one pass, remembering the earliest code for every picture met.
bool mayBeBlank(int code) { return code == 0 || code == 32 || code == 255; }

}  // namespace

std::optional<SharedPicture> firstSharedPicture(const std::array<Glyph, 256>& font) {
  // With the empty cell already listed under 0, a blank code 65 yields {65, 0}.
  std::map<Glyph, int> firstWith{{Glyph{}, 0}};
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = font[code];
    if (mayBeBlank(code) && glyph == Glyph{}) continue;
    if (auto [it, fresh] = firstWith.emplace(glyph, code); !fresh) return SharedPicture{code, it->second};
  }
  return std::nullopt;
}

}  // namespace suite
