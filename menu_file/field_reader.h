// SPDX-License-Identifier: GPL-3.0-or-later
// The field reader of the menu file: fields separated by a comma or a line
// end, spaces before a field skipped, text fields optionally in double quotes
// (so they may hold commas and line ends), number fields as an optional sign
// and digits, ended by a blank too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

struct NumberField {
  std::string text;          // as written, for messages
  std::optional<int> value;  // nothing unless the text is a whole number
};

class FieldReader {
 public:
  // A leading UTF-8 byte-order mark is not part of the first field, and a
  // DOS end-of-file mark (Ctrl-Z) ends the text.
  explicit FieldReader(std::string_view text);

  std::string readText();
  NumberField readNumber();
  bool atEnd() const { return next_ >= text_.size(); }

 private:
  bool atLineEnd() const;
  void skipSpaces();
  std::string runToSeparator();
  void skipSeparator();

  std::string_view text_;
  std::size_t next_ = 0;
};

}  // namespace suite
