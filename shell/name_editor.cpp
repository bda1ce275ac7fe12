// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor for the child's names, and the capitals of a first name.
#include "shell/shell.h"

namespace suite {

namespace {

constexpr char cursorLeft = 29;

void deleteLast(Console& console, std::string& entry) {
  if (entry.empty()) return;
  console.printText(std::string{cursorLeft, ' ', cursorLeft});
  entry.pop_back();
}

}  // namespace

// Extended keys other than left arrow and Delete are dropped: read as their
// scan code's character they would type letters the child never pressed
// (Home a "G", the up arrow an "H").
std::string enterName(Lesson& lesson, int maxLength) {
  Console& console = lesson.console;
  std::string entry;
  console.expectInput(InputHint::name);
  console.setCursorVisible(true);
  console.setCursorShape(7, 7);
  for (;;) {
    const Key key = console.readKey();
    if (!key) continue;
    if (key == keys::esc) throw GameAbandoned{};
    if (key == keys::enter) {
      if (entry.empty()) continue;
      console.printLine();
      return entry;
    }
    if (key == keys::backspace || key == keys::left || key == keys::del) {
      deleteLast(console, entry);
      continue;
    }
    const char c = key.character();
    if (static_cast<int>(entry.size()) >= maxLength || !key.isCharacter() || !nameAccepts(c)) continue;
    entry += c;
    console.printText(std::string(1, c));
  }
}

bool nameAccepts(char c) {
  return c == ' ' || c == '\'' || (c >= '-' && c <= ':') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string capitalizeName(std::string_view text) {
  std::string name(text);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}

}  // namespace suite
