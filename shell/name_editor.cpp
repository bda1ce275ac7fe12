// The line editor for the child's names, and the capitals of a first name.
#include "shell/shell.h"

namespace suite {

namespace {

constexpr char esc = 27, enter = 13, backspace = 8, cursorLeft = 29;
constexpr char leftArrowScan = 75, deleteScan = 83;

bool acceptable(char c) {
  return c == ' ' || c == '\'' || (c >= 45 && c <= 58) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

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
  console.setCursorVisible(true);
  console.setCursorShape(7, 7);
  for (;;) {
    const std::string key = console.readKey();
    if (key.empty()) continue;
    lesson.state.lastKey = key;
    if (key.size() == 2 && key[0] == '\0') {
      if (key[1] == leftArrowScan || key[1] == deleteScan) deleteLast(console, entry);
      continue;
    }
    const char c = key[0];
    if (c == esc) throw GameAbandoned{};
    if (c == enter) {
      if (entry.empty()) continue;
      console.printLine();
      return entry;
    }
    if (c == backspace) {
      deleteLast(console, entry);
      continue;
    }
    if (static_cast<int>(entry.size()) >= maxLength || key.size() != 1 || !acceptable(c)) continue;
    entry += c;
    console.printText(key);
  }
}

std::string capitalizeName(std::string_view text) {
  std::string name(text);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}

}  // namespace suite
