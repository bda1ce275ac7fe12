#include "menu_file/menu_file.h"

#include <algorithm>

#include "menu_file/field_reader.h"

namespace suite {

namespace {

// True, with the problem written, when the field is longer than any menu field can be.
bool rejectedAsTooLong(const std::string& field, const std::string& what, std::string& problem) {
  if (field.size() <= longestMenuField) return false;
  problem = "has a field longer than " + std::to_string(longestMenuField) + " characters: " + what;
  return true;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<MenuFile> parseMenuFile(std::string_view text, std::string& problem) {
  FieldReader fieldReader(text);
  MenuFile menu;

  if (fieldReader.atEnd()) {
    problem = "is empty";
    return std::nullopt;
  }
  menu.title = fieldReader.readText();
  if (rejectedAsTooLong(menu.title, "the suite's title", problem)) return std::nullopt;
  if (fieldReader.atEnd()) {
    problem = "ends after the suite's title: the version and the number of lessons are missing";
    return std::nullopt;
  }
  menu.version = fieldReader.readText();
  if (rejectedAsTooLong(menu.version, "the version", problem)) return std::nullopt;
  if (fieldReader.atEnd()) {
    problem = "ends after the version: the number of lessons is missing";
    return std::nullopt;
  }
  const NumberField count = fieldReader.readNumber();
  if (!count.value) {
    problem = "should give the number of lessons (a whole number from 1 to " + std::to_string(mostMenuEntries) +
              ") after the title and the version, but " +
              (count.text.empty() ? std::string("that field is empty")
                                  : "it reads \"" + count.text.substr(0, longestMenuField) + "\"");
    return std::nullopt;
  }
  if (*count.value < 1) {
    // As written: a count far below 1 is not the 16-bit limit it was cut to.
    problem = "gives the number of lessons as " + count.text.substr(0, longestMenuField) + "; it must be from 1 to " +
              std::to_string(mostMenuEntries);
    return std::nullopt;
  }
  // More lessons than the screen can list: the first seven are shown and the
  // rest are not read, so that the suite still starts.
  menu.count = static_cast<std::int16_t>(std::min(*count.value, mostMenuEntries));

  for (int i = 1; i <= menu.count; ++i) {
    if (fieldReader.atEnd()) break;
    MenuEntry& entry = menu.entries[i - 1];
    entry.title = fieldReader.readText();
    if (rejectedAsTooLong(entry.title, "the title of lesson " + std::to_string(i), problem)) return std::nullopt;
    // A quoted " pivolen " still names PIVOLEN: a program name has no blanks.
    entry.program = trimmed(fieldReader.readText());
    if (rejectedAsTooLong(entry.program, "the program of lesson " + std::to_string(i), problem)) return std::nullopt;
  }
  return menu;
}

}  // namespace suite
