// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_file/menu_file.h"

#include <algorithm>

#include "base/catalogue.h"
#include "menu_file/field_reader.h"

namespace suite {

namespace {

// A field longer than any menu field can be.
bool tooLong(const std::string& field) { return field.size() > longestMenuField; }
// TRANSLATORS: what is wrong with a menu file, after "The menu file MENU.DAT": {1} is the longest a field
// may be, {2} the field, as "the version".
Failure tooLongField(std::string_view what) {
  return Failure{
      filled(trUtf8("has a field longer than {1} characters: {2}"), {std::to_string(longestMenuField), what})};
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

  // TRANSLATORS: what is wrong with a menu file, after "The menu file MENU.DAT".
  if (fieldReader.atEnd()) return Failure{std::string(trUtf8("is empty"))};
  menu.title = fieldReader.readText();
  if (tooLong(menu.title)) return tooLongField(trUtf8("the suite's title"));
  if (fieldReader.atEnd())
    return Failure{
        std::string(trUtf8("ends after the suite's title: the version and the number of lessons are missing"))};
  menu.version = fieldReader.readText();
  if (tooLong(menu.version)) return tooLongField(trUtf8("the version"));
  if (fieldReader.atEnd())
    return Failure{std::string(trUtf8("ends after the version: the number of lessons is missing"))};
  const NumberField count = fieldReader.readNumber();
  if (!count.value) {
    // TRANSLATORS: {1} is the most lessons a menu may have.
    const std::string_view problem = count.text.empty()
                                         ? trUtf8(
                                               "should give the number of lessons (a whole number from 1 "
                                               "to {1}) after the title and the version, but that field "
                                               "is empty")
                                         : trUtf8(
                                               "should give the number of lessons (a whole number from 1 "
                                               "to {1}) after the title and the version, but it reads "
                                               "\"{2}\"");
    return Failure{filled(problem, {std::to_string(mostMenuEntries), count.text.substr(0, longestMenuField)})};
  }
  if (*count.value < 1) {
    // As written: a count far below 1 is not the 16-bit limit it was cut to.
    // TRANSLATORS: {1} is the number the file gives, {2} the most lessons a menu may have.
    return Failure{filled(trUtf8("gives the number of lessons as {1}; it must be from 1 to {2}"),
                          {count.text.substr(0, longestMenuField), std::to_string(mostMenuEntries)})};
  }
  // More lessons than the screen can list: the first seven are shown and the
  // rest are not read, so that the suite still starts.
  menu.count = static_cast<std::int16_t>(std::min(*count.value, mostMenuEntries));

  for (int i = 1; i <= menu.count; ++i) {
    if (fieldReader.atEnd()) break;
    MenuEntry& entry = menu.entries[i - 1];
    entry.title = fieldReader.readText();
    if (tooLong(entry.title)) return tooLongField(filled(trUtf8("the title of lesson {1}"), {std::to_string(i)}));
    // A quoted " pivolen " still names PIVOLEN: a program name has no blanks.
    entry.program = trimmed(fieldReader.readText());
    if (tooLong(entry.program)) return tooLongField(filled(trUtf8("the program of lesson {1}"), {std::to_string(i)}));
  }
  return menu;
}

}  // namespace suite
