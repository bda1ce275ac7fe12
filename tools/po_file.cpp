// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/po_file.h"

#include <optional>

namespace suite {

namespace {

// Reads a PO file line by line into messages, and a LINGUAS file into language codes. `readPoFile`
// trims each line, decodes its string with `unquoted` and stores it in a `Reading`, which
// remembers the message being built and the field the last keyword opened, so that a line holding
// only a string can extend that field. A message is complete only when something after it begins,
// or the text ends; `finish` then moves it to the list. The first fault stops the reading and is
// returned with its line number instead of the messages.
std::string_view trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A C string as the PO file writes it, quotes included; nothing when it is not one.
std::optional<std::string> unquoted(std::string_view quoted) {
  // The size test comes first because a lone quote is both front and back, and would otherwise
  // pass as a whole string.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      text += c;
      continue;
    }
    // The last quote is the closing one, so a backslash just before it escapes it and leaves the
    // string open.
    if (++i + 1 >= quoted.size()) return std::nullopt;
    const char e = quoted[i];
    switch (e) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case 'a': text += '\a'; break;
      case 'b': text += '\b'; break;
      case 'f': text += '\f'; break;
      case 'v': text += '\v'; break;
      case '\\':
      case '"':
      case '\'':
      case '?': text += e; break;
      // Takes as many hex digits as follow, never the closing quote: \x41 gives 4 * 16 + 1 = 65,
      // the letter A.
      case 'x': {
        int value = 0, digits = 0;
        while (i + 1 + 1 < quoted.size() && hexValue(quoted[i + 1]) >= 0)
          value = value * 16 + hexValue(quoted[++i]), ++digits;
        if (digits == 0) return std::nullopt;
        text += static_cast<char>(value);
        break;
      }
      default: {
        if (e < '0' || e > '7') return std::nullopt;
        int value = e - '0';
        // At most two more octal digits, three in all: \101 goes 1, 8, 65 and gives A, and in
        // \1012 the final 2 is an ordinary character.
        for (int k = 0; k < 2 && i + 1 + 1 < quoted.size() && quoted[i + 1] >= '0' && quoted[i + 1] <= '7'; ++k)
          value = value * 8 + (quoted[++i] - '0');
        text += static_cast<char>(value);
      }
    }
  }
  return text;
}

// The text the latest keyword opened. It says where a continuation line goes, and whether a
// comment comes after a translation and so belongs to the next message.
enum class Field { none, context, english, plural, translation, pluralTranslation };

struct Reading {
  std::vector<PoMessage> messages;
  PoMessage message;
  bool hasEnglish = false;
  Field field = Field::none;

  // The message so far goes in once the next one begins; the comments
  // before a message's first keyword are its own.
  void finish() {
    // Without a msgid there is nothing to store, and the reset is skipped on purpose: the fuzzy
    // mark and references read from the comments above a message must survive until its own
    // keywords arrive.
    if (!hasEnglish) return;
    // The PO header is the entry with an empty msgid and no context. It is dropped here, but the
    // state is still reset.
    const bool header = message.context.empty() && message.english.empty();
    if (hasEnglish && !header) messages.push_back(message);
    message = {};
    hasEnglish = false;
    field = Field::none;
  }

  std::string* text() {
    switch (field) {
      case Field::context: return &message.context;
      case Field::english: return &message.english;
      case Field::translation: return &message.translation;
      case Field::plural: return &message.englishPlural;
      // There is a last form to point at, because the keyword branch that sets this field adds a
      // form in the same step.
      case Field::pluralTranslation: return &message.pluralForms.back();
      default: return nullptr;
    }
  }
};

}  // namespace

Outcome<std::vector<PoMessage>> readPoFile(std::string_view text) {
  Reading reading;
  int lineNumber = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    ++lineNumber;
    const std::size_t end = rest.find('\n');
    const std::string_view line = trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const auto fault = [lineNumber](std::string_view what) {
      return Failure{"line " + std::to_string(lineNumber) + ": " + std::string(what)};
    };
    if (line.empty()) continue;
    // Must come before the general comment test, which would also match these lines and could take
    // marks from them.
    if (line.starts_with("#~")) {
      // An obsolete message, all in comments, ends the one before it and is passed over.
      if (reading.field == Field::translation || reading.field == Field::pluralTranslation) reading.finish();
      continue;
    }
    if (line.front() == '#') {
      // Finishing first keeps the marks read below off the message before. A comment between a
      // msgid and its msgstr finishes nothing and stays with the current message.
      if (reading.field == Field::translation || reading.field == Field::pluralTranslation) reading.finish();
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) reading.message.fuzzy = true;
      if (line.starts_with("#:")) {
        std::string_view places = trimmed(line.substr(2));
        while (!places.empty()) {
          const std::size_t blank = places.find(' ');
          reading.message.references.emplace_back(places.substr(0, blank));
          places = blank == std::string_view::npos ? std::string_view{} : trimmed(places.substr(blank));
        }
      }
      continue;
    }
    if (line.front() == '"') {
      const std::optional<std::string> more = unquoted(line);
      if (!more) return fault("a string that is not closed or holds a stray quote");
      std::string* field = reading.text();
      if (field == nullptr) return fault("a string that follows no keyword");
      *field += *more;
      continue;
    }
    const std::size_t blank = line.find_first_of(" \t");
    if (blank == std::string_view::npos) return fault("a keyword without its string");
    const std::string_view keyword = line.substr(0, blank);
    const std::optional<std::string> value = unquoted(trimmed(line.substr(blank)));
    if (!value) return fault("a string that is not closed or holds a stray quote");
    // A msgid straight after a msgctxt carries on the message that the context opened; any other
    // msgid begins a new one.
    if (keyword == "msgctxt" || (keyword == "msgid" && reading.field != Field::context)) reading.finish();
    if (keyword == "msgctxt") {
      reading.field = Field::context;
      reading.message.context = *value;
    } else if (keyword == "msgid") {
      reading.field = Field::english;
      reading.message.english = *value;
      reading.hasEnglish = true;
    } else if (keyword == "msgid_plural") {
      reading.field = Field::plural;
      reading.message.englishPlural = *value;
    } else if (keyword == "msgstr") {
      if (!reading.hasEnglish) return fault("a msgstr without its msgid");
      reading.field = Field::translation;
      reading.message.translation = *value;
    } else if (keyword.starts_with("msgstr[")) {
      if (!reading.hasEnglish) return fault("a msgstr without its msgid");
      reading.field = Field::pluralTranslation;
      // Forms are kept in the order they stand in the file; the number in the brackets is not
      // read.
      reading.message.pluralForms.push_back(*value);
    } else {
      return fault("the unknown keyword " + std::string(keyword));
    }
  }
  // No later keyword follows the last message to push it out, so it is finished here.
  reading.finish();
  return reading.messages;
}

std::vector<std::string> readLinguas(std::string_view text) {
  std::vector<std::string> codes;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // Without a '#' the search gives npos, and the whole line is kept. "de fr # later" leaves the
    // codes de and fr.
    line = line.substr(0, line.find('#'));
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t first = line.find_first_not_of(" \t\r", i);
      if (first == std::string_view::npos) break;
      const std::size_t last = line.find_first_of(" \t\r", first);
      codes.emplace_back(line.substr(first, last - first));
      i = last == std::string_view::npos ? line.size() : last;
    }
  }
  return codes;
}

}  // namespace suite
