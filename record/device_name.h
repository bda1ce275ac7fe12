// SPDX-License-Identifier: GPL-3.0-or-later
// The name an adult gives a device ("Tablet 3"), so that a class's games say
// which tablet or computer they were played on; it goes into every game's row
// and into the names of the files the results are saved in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

// Long enough for "Computer room, second row, 12"; a name is a label, not a note.
inline constexpr std::size_t deviceNameMostCharacters = 40;

// Why `name` cannot name a device (too long, or a control character, which
// would break a CSV line or a terminal); nothing when it can. Empty is no name.
std::optional<std::string> deviceNameProblem(std::string_view name);

}  // namespace suite
