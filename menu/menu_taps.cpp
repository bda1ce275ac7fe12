/*
 * Turns a tapped text row into the key presses that would have the same effect, given where the
 * hand is now. It changes nothing itself; the moves are left to whoever handles the keys.
 */
#include "menu/menu_taps.h"

#include <cstdlib>
#include <optional>

#include "menu/menu_screen.h"

namespace suite {

namespace {

std::optional<int> selectionOnRow(int count, int row) {
  if (row == exitRow) return exitSelection;
  for (int i = 1; i <= count; ++i)
    if (entryRow(i) == row) return i;
  return std::nullopt;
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
