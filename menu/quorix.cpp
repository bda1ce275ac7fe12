// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/quorix.h"

#include "images/catalogue.h"
#include "menu/menu_pointer.h"
#include "menu/menu_screen.h"
#include "menu/menu_taps.h"
#include "menu/missing_lesson.h"
#include "menu/read_menu_file.h"

namespace suite {

namespace {

// Sets up the menu screen, lets the arrow handlers move the hand while a loop waits for ENTER,
// then hands over to the chosen program. The handlers and the loop share one pointer, whose final
// selection decides how leaveMenu ends. Control does not come back from leaveMenu.
[[noreturn]] void leaveMenu(Console& console, const MenuFile& menu, int selection, IsSuiteProgram isSuiteProgram) {
  console.setTextMode();
  console.setCursorShape(7);
  console.clearScreen();

  // The handlers hold references to runQuorix's locals, so they are released before another
  // program takes over.
  console.untrapKey(TrapKey::up);
  console.untrapKey(TrapKey::down);
  console.untrapTap();

  // Tested first because selection 8 has no entry: the array ends at lesson 7.
  if (selection == exitSelection) console.endProgram();
  const MenuEntry& entry = menu.entry(selection);
  if (!isSuiteProgram(entry.program)) reportMissingLesson(console, entry);
  console.runProgram(entry.program);
}

}  // namespace

void runQuorix(Console& console, IsSuiteProgram isSuiteProgram) {
  console.setGraphicsMode(true);
  console.clearScreen();
  console.setCursorVisible(false);
  console.setCursorShape(7);

  for (int key = 1; key <= 10; ++key) console.setFunctionKeyText(key, "");

  const ImageBlock creditsBanner = images::buildImage(images::creditsBanner());

  const MenuFile menu = readMenuFile(console);

  drawMenuScreen(console, menu, creditsBanner);

  MenuPointer pointer = startPointer(console, menu.count);

  // A reader hears the line the hand comes to.
  const auto sayLine = [&] { console.say(menuLineText(menu, pointer.selection)); };
  console.trapKey(TrapKey::up, [&] {
    moveUp(console, pointer);
    sayLine();
  });
  console.trapKey(TrapKey::down, [&] {
    moveDown(console, pointer);
    sayLine();
  });
  // With three lessons and the hand on 2, a tap on the exit line gives two downs.
  console.trapTap([&](int row, int) { return keysForTap(pointer, row); });

  console.expectInput(InputHint::menuLine);
  while (console.readKey() != keys::enter) {
  }

  leaveMenu(console, menu, pointer.selection, isSuiteProgram);
}

}  // namespace suite
