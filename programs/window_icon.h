// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's icon as the window shows it: the menu's hand drawn at build
// time (by icon-gen), RGBA, row after row.
#pragma once

#include <cstdint>

namespace suite {

extern const int windowIconSize;
extern const std::uint8_t windowIconRgba[];

}  // namespace suite
