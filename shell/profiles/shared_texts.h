// Texts two lessons share: the facts lessons their option names, the long
// lessons their option names and praise.
#pragma once

#include <array>
#include <string_view>

namespace suite::profiles {

inline constexpr std::array<std::string_view, 4> factsOptionNames = {"Demonstration", "Examples with help",
                                                                     "Do it yourself", "Speed Drill"};
inline constexpr std::array<std::string_view, 4> longOptionNames = {"Demonstration", "Examples with help",
                                                                    "Step-by-Step Problems", "Answers only"};
inline constexpr std::array<std::string_view, 4> longPraiseWords = {"You got it!", "Give me five!", "Very good!",
                                                                    "Nice work!"};

}  // namespace suite::profiles
