// SPDX-License-Identifier: GPL-3.0-or-later
// The option names and praise the two long lessons share.
#pragma once

#include <array>
#include <string_view>

namespace suite {

inline constexpr std::array<std::string_view, 4> longOptionNames = {"Demonstration", "Examples with help",
                                                                    "Step-by-Step Problems", "Answers only"};
inline constexpr std::array<std::string_view, 4> longPraiseWords = {"You got it!", "Give me five!", "Very good!",
                                                                    "Nice work!"};

}  // namespace suite
