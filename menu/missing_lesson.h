// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson the menu file names but the suite does not have (or a line of the
// list with no program at all): the child is told so and comes back to the
// menu, rather than being left at an empty screen.
#pragma once

#include "console/console.h"
#include "menu_file/menu_file.h"

namespace suite {

// On the cleared text screen; returns to the menu after a key or a few seconds.
[[noreturn]] void reportMissingLesson(Console& console, const MenuEntry& entry);

}  // namespace suite
