// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_file/menu_file.h"

#include <algorithm>

#include "menu_file/field_reader.h"

namespace suite {

namespace {

// A field longer than any menu field can be.
bool tooLong(const std::string& field) { return field.size() > longestMenuField; }
Failure tooLongField(const std::string& what) {
  return Failure{"has a field longer than " + std::to_string(longestMenuField) + " characters: " + what};
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Outcome<MenuFile> parseMenuFile(std::string_view text) {
  FieldReader fieldReader(text);
  MenuFile menu;

  if (fieldReader.atEnd()) return Failure{"is empty"};
  menu.title = fieldReader.readText();
  if (tooLong(menu.title)) return tooLongField("the suite's title");
  if (fieldReader.atEnd())
    return Failure{"ends after the suite's title: the version and the number of lessons are missing"};
  menu.version = fieldReader.readText();
  if (tooLong(menu.version)) return tooLongField("the version");
  if (fieldReader.atEnd()) return Failure{"ends after the version: the number of lessons is missing"};
  const NumberField count = fieldReader.readNumber();
  if (!count.value) {
    return Failure{"should give the number of lessons (a whole number from 1 to " + std::to_string(mostMenuEntries) +
                   ") after the title and the version, but " +
                   (count.text.empty() ? std::string("that field is empty")
                                       : "it reads \"" + count.text.substr(0, longestMenuField) + "\"")};
  }
  if (*count.value < 1) {
    // As written: a count far below 1 is not the 16-bit limit it was cut to.
    return Failure{"gives the number of lessons as " + count.text.substr(0, longestMenuField) +
                   "; it must be from 1 to " + std::to_string(mostMenuEntries)};
  }
  // More lessons than the screen can list: the first seven are shown and the
  // rest are not read, so that the suite still starts.
  menu.count = static_cast<std::int16_t>(std::min(*count.value, mostMenuEntries));

  for (int i = 1; i <= menu.count; ++i) {
    if (fieldReader.atEnd()) break;
    MenuEntry& entry = menu.entries[i - 1];
    entry.title = fieldReader.readText();
    if (tooLong(entry.title)) return tooLongField("the title of lesson " + std::to_string(i));
    // A quoted " pivolen " still names PIVOLEN: a program name has no blanks.
    entry.program = trimmed(fieldReader.readText());
    if (tooLong(entry.program)) return tooLongField("the program of lesson " + std::to_string(i));
  }
  return menu;
}

}  // namespace suite
