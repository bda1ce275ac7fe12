// SPDX-License-Identifier: GPL-3.0-or-later
// The menu program's side of MENU.DAT: finding the file where the platform
// looks for it and stopping, with a message the adult can act on, when it is
// missing or cannot be read. The reading itself is menu_file/'s.
#pragma once

#include <string>

#include "console/console.h"
#include "menu_file/menu_file.h"

namespace suite {

// The message for a menu file that was not found: it names every folder
// looked in, so that the adult knows where to put the file.
std::string menuFileMissing(const FoundTextFile& found);

// Reads MENU.DAT where the platform finds it; a missing or malformed file
// stops the menu program with a message naming the file or the folders.
MenuFile readMenuFile(Console& console);

}  // namespace suite
