// SPDX-License-Identifier: GPL-3.0-or-later
// The menu file MENU.DAT: the suite's title and version, and for each lesson
// the title shown in the list and the program it starts. Plain text in, a
// menu or a problem out, so that anything that holds a menu's text (the menu
// program, a server checking a class's menu) reads it by the same rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/outcome.h"

namespace suite {

inline constexpr const char* menuFileName = "MENU.DAT";

// The screen lists at most seven lessons: selection 8 is the exit line.
inline constexpr int mostMenuEntries = 7;
// Far more than any line of the screen holds; a longer field means the file
// is not a menu file at all.
inline constexpr std::size_t longestMenuField = 200;

struct MenuEntry {
  std::string title;
  std::string program;  // without extension, as runProgram is given it
};

struct MenuFile {
  std::string title;
  std::string version;
  std::int16_t count = 0;
  std::array<MenuEntry, mostMenuEntries> entries;  // entry i (1-7) is entries[i - 1]; unread ones stay empty

  const MenuEntry& entry(int i) const { return entries[i - 1]; }
};

// The menu as the file gives it, or the problem in words that complete
// "The menu file MENU.DAT ...".
Outcome<MenuFile> parseMenuFile(std::string_view text);

}  // namespace suite
