// The 8 x 8 font of the PC character set. Built from the system's console
// font at build time; a glyph that font lacks is drawn by us.
#pragma once

#include <array>
#include <cstdint>

namespace suite {

// Row 0 first; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

const Glyph& glyphFor(unsigned char code);

}  // namespace suite
