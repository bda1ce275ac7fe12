// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu_taps.h"

#include <cstdlib>
#include <optional>

#include "menu/menu_screen.h"

namespace suite {

namespace {

// A line's band runs to half way to its neighbours, so that a finger needs
// no aim at the 8 pixels of its text: a blank row between two lines belongs
// to the nearer one, and to the upper where both are as near (the hand, drawn
// at a line, reaches down into the row below it).
std::optional<int> selectionOnRow(int count, int row) {
  if (row < entryRow(1) || row > exitRow) return std::nullopt;
  int nearest = exitSelection, distance = exitRow - row;
  for (int i = count; i >= 1; --i)
    if (std::abs(entryRow(i) - row) <= distance) {
      nearest = i;
      distance = std::abs(entryRow(i) - row);
    }
  return nearest;
}

// The exit line comes straight after the last lesson for the arrows.
int placeInList(const MenuPointer& pointer, int selection) {
  return selection == exitSelection ? pointer.count + 1 : selection;
}

}  // namespace

std::vector<Key> keysForTap(const MenuPointer& pointer, int row) {
  const std::optional<int> tapped = selectionOnRow(pointer.count, row);
  if (!tapped) return {};
  if (*tapped == pointer.selection) return {keys::enter};
  // With 3 lessons and the hand on 1, a tap on the exit line gives 4 - 1 = 3 downs, matching
  // moveDown's path 1, 2, 3, 8. The plain numbers would give 7.
  const int steps = placeInList(pointer, *tapped) - placeInList(pointer, pointer.selection);
  return std::vector<Key>(static_cast<std::size_t>(std::abs(steps)), steps > 0 ? keys::down : keys::up);
}

}  // namespace suite
