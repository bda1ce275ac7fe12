// SPDX-License-Identifier: GPL-3.0-or-later
// The 8 x 8 font of the PC character set, the PC's own ROM shapes (the machine's own, so
// the platform's: the window's key pad labels with it as the console writes with it), built at
// build time from a TrueType conversion of that font, every code its own picture.
#pragma once

#include <array>
#include <cstdint>

namespace suite {

// Row 0 first; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

const Glyph& glyphFor(unsigned char code);

}  // namespace suite
