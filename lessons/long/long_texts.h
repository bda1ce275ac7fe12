// SPDX-License-Identifier: GPL-3.0-or-later
// The option names, praise and messages the two long lessons share.
#pragma once

#include <array>
#include <string_view>

#include "base/catalogue.h"

namespace suite {

// TRANSLATORS: an option's name: in the list of options from column 8, and centred over its instruction page.
inline constexpr std::array<std::string_view, 4> longOptionNames = {
    marked("Demonstration"), marked("Examples with help"), marked("Step-by-Step Problems"), marked("Answers only")};
// TRANSLATORS: praise sliding along the message row of the long lessons to column 19: at most 19 characters.
inline constexpr std::array<std::string_view, 4> longPraiseWords = {marked("You got it!"), marked("Give me five!"),
                                                                    marked("Very good!"), marked("Nice work!")};

// TRANSLATORS: a message of the long lessons: from column 20 in TAMBEL's demonstration and TAMSIK's
// answers only, where the next message's blank takes it away only up to column 36 (at most 17
// characters), ending in column 36 in TAMSIK's other ways of working.
inline constexpr std::string_view commaMessage = marked("Put in the comma.");

}  // namespace suite
