// SPDX-License-Identifier: GPL-3.0-or-later
// The option names the two facts lessons share.
#pragma once

#include <array>
#include <string_view>

#include "base/catalogue.h"

namespace suite {

// TRANSLATORS: an option's name: in the list of options from column 8, and centred over its instruction page.
inline constexpr std::array<std::string_view, 4> factsOptionNames = {
    marked("Demonstration"), marked("Examples with help"), marked("Do it yourself"), marked("Speed Drill")};

}  // namespace suite
