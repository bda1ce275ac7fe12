// SPDX-License-Identifier: GPL-3.0-or-later
// The option names the two facts lessons share.
#pragma once

#include <array>
#include <string_view>

namespace suite {

inline constexpr std::array<std::string_view, 4> factsOptionNames = {"Demonstration", "Examples with help",
                                                                     "Do it yourself", "Speed Drill"};

}  // namespace suite
