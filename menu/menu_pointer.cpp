// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu_pointer.h"

#include "images/catalogue.h"

namespace suite {

namespace {

// Keeps one picture of the hand and shows it beside the selected line. startPointer must run
// first, since it fills the picture and the row table that both moves use. A move clears the
// hand's column, changes the selection and puts the picture back.
constexpr int handLeft = 5;
constexpr int exitPosition = 138;

int& positionOf(MenuPointer& pointer, int selection) { return pointer.positions[selection - 1]; }

// The box reaches from above lesson 1 to below the exit line, so it takes the
// hand away wherever it was.
void removeHand(Console& console) { console.fillBox(5, 26, 20, 155, 0); }

void putHand(Console& console, MenuPointer& pointer) {
  // Exclusive-or shows the hand in its own colours only over pixels of 0, so removeHand has to
  // come first.
  console.putImage(handLeft, positionOf(pointer, pointer.selection), pointer.hand, PutMode::exclusiveOr);
}

}  // namespace

MenuPointer startPointer(Console& console, int count) {
  MenuPointer pointer;
  pointer.count = count;
  pointer.selection = 1;
  for (const std::string_view line : images::menuPointerStrings()) console.drawString(line);
  pointer.hand = console.getImage(5, 34, 18, 48);

  // Lesson 1 gives 34, the top row of the capture above; lesson 7 gives 130.
  for (int i = 1; i <= count; ++i) positionOf(pointer, i) = 16 * i + 18;
  positionOf(pointer, exitSelection) = exitPosition;
  return pointer;
}

void moveUp(Console& console, MenuPointer& pointer) {
  console.playTune("Mbl64o3c");
  removeHand(console);
  // With three lessons, 8 steps back to 3; at 1 the hand stays.
  if (pointer.selection == exitSelection)
    pointer.selection = pointer.count;
  else if (pointer.selection > 1)
    --pointer.selection;
  putHand(console, pointer);
}

void moveDown(Console& console, MenuPointer& pointer) {
  console.playTune("Mbl64o2c");
  removeHand(console);
  // From 8 neither branch applies, as a menu's count is at most 7.
  if (pointer.selection == pointer.count)
    pointer.selection = exitSelection;
  else if (pointer.selection < pointer.count)
    ++pointer.selection;
  putHand(console, pointer);
}

}  // namespace suite
