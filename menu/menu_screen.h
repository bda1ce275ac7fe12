// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's one graphics screen: the frame band, the emblem, the suite's
// title and version, the lessons, the exit line, the credits banner and the
// two lines telling the child which keys to use.
#pragma once

#include "console/console.h"
#include "menu_file/menu_file.h"

namespace suite {

inline constexpr int exitRow = 18;
// The text row of lesson i, 1 to the count.
constexpr int entryRow(int i) { return 2 * i + 3; }

// The text of a line as the menu shows it: lesson i (1 to the count), or the exit line.
std::string menuLineText(const MenuFile& menu, int selection);

void drawMenuScreen(Console& console, const MenuFile& menu, const ImageBlock& creditsBanner);

}  // namespace suite
