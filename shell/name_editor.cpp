// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor for the child's names, and the capitals of a first name.
#include <algorithm>

#include "platform/code_page_437.h"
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

namespace {

char smallOf(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  for (const PcLetter& letter : pcLetters)
    if (c == letter.capital) return letter.small;
  return c;
}

char capitalOf(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  for (const PcLetter& letter : pcLetters)
    if (c == letter.small) return letter.capital;
  return c;
}

}  // namespace

bool nameAccepts(char c) {
  if (c == ' ' || c == '\'' || (c >= '-' && c <= ':') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return std::any_of(pcLetters.begin(), pcLetters.end(),
                     [c](const PcLetter& letter) { return c == letter.small || c == letter.capital; });
}

std::string capitalizeName(std::string_view text) {
  std::string name(text);
  for (char& c : name) c = smallOf(c);
  if (!name.empty()) name[0] = capitalOf(name[0]);
  return name;
}

}  // namespace suite
