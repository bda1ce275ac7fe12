// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "images/catalogue.h"

namespace suite::images {

namespace {

// The drills read these among their text tables, so they stay numbers rather
// than art: 8 x 8, rows 2-5 hold the comma, rows 6-7 are left to the zero fill.
constexpr std::array<std::int16_t, 7> commaMark = {8, 0, 0, -4096, -4096, -16381, 15};

}  // namespace

std::span<const std::int16_t> commaMarkValues() { return commaMark; }

}  // namespace suite::images
