// SPDX-License-Identifier: GPL-3.0-or-later
// The menu by touch: a tap on a lesson's line or on the exit line stands for
// the arrow keys that bring the hand there, so the child hears their notes;
// a tap on the line the hand already points at stands for ENTER.
#pragma once

#include <vector>

#include "menu/menu_pointer.h"

namespace suite {

// Nothing for a row that holds neither a lesson nor the exit line.
std::vector<Key> keysForTap(const MenuPointer& pointer, int row);

}  // namespace suite
