// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/missing_lesson.h"

#include <string>

#include "base/catalogue.h"

namespace suite {

namespace {

constexpr double secondsShown = 3;

void printAt(Console& console, int row, const std::string& text) {
  console.moveCursor(row, 2);
  // Text starts in column 2 and is cut to 38 characters, so it ends by column 39 and cannot wrap.
  console.printText(std::string_view(text).substr(0, textColumns - 2));
}

}  // namespace

void reportMissingLesson(Console& console, const MenuEntry& entry) {
  // TRANSLATORS: a lesson the menu names cannot be started. Each message at column 2, cut at column 39:
  // at most 38 characters, a lesson's title or program's name included.
  printAt(console, 9, std::string(tr("That lesson is not installed.")));
  if (!entry.title.empty()) printAt(console, 11, filled(tr("Lesson:  {1}"), {entry.title}));
  printAt(console, 12,
          entry.program.empty() ? std::string(tr("MENU.DAT names no program for it."))
                                : filled(tr("Program: {1}"), {entry.program}));
  printAt(console, 16, std::string(tr("Press a key to go back to the menu.")));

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
