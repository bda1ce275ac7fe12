// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the little command languages of draw strings and tunes: command
// letters in either case, decimal numbers, spaces anywhere between them.
#pragma once

#include <cctype>
#include <optional>
#include <string_view>

namespace suite {

class CommandScanner {
 public:
  explicit CommandScanner(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipSpaces();
    return pos_ >= text_.size();
  }
  // The next character, in upper case.
  char letter() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }
  // Takes the character c (either case) when it comes next.
  bool accept(char c) {
    skipSpaces();
    if (pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // An unsigned decimal number, held below 100000 so no string can overflow it.
  std::optional<int> number() {
    skipSpaces();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return std::nullopt;
    int value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (value < 100000) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    return value;
  }

 private:
  void skipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace suite
