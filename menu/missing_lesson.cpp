// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/missing_lesson.h"

#include <string>

namespace suite {

namespace {

constexpr double secondsShown = 3;

void printAt(Console& console, int row, const std::string& text) {
  console.moveCursor(row, 2);
  console.printText(std::string_view(text).substr(0, textColumns - 2));
}

}  // namespace

void reportMissingLesson(Console& console, const MenuEntry& entry) {
  printAt(console, 9, "That lesson is not installed.");
  if (!entry.title.empty()) printAt(console, 11, "Lesson:  " + entry.title);
  printAt(console, 12, entry.program.empty() ? "MENU.DAT names no program for it." : "Program: " + entry.program);
  printAt(console, 16, "Press a key to go back to the menu.");

  console.expectInput(InputHint::anyKey);
  const double start = console.secondsSinceMidnight();
  while (!console.readKey()) {
    double shown = console.secondsSinceMidnight() - start;
    if (shown < 0) shown += secondsPerDay;
    if (shown >= secondsShown) break;
  }
  console.runProgram("quorix");
}

}  // namespace suite
