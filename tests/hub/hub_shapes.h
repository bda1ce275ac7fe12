// SPDX-License-Identifier: GPL-3.0-or-later
// What the hub's codes, tokens, times and lines look like, for the tests to
// hold them to (GCC's sanitizer build warns inside std::regex, so by hand).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace suite::testing {

// XXXX-XXXX of the characters no one mistakes for another.
inline bool shapedAsJoinCode(const std::string& code) {
  constexpr std::string_view alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  if (code.size() != 9 || code[4] != '-') return false;
  for (std::size_t i = 0; i < code.size(); ++i)
    if (i != 4 && alphabet.find(code[i]) == std::string_view::npos) return false;
  return true;
}

// The text as `pattern` has it, each '9' a digit and each 'x' a lower-case hex digit.
inline bool shapedAs(const std::string& text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    if (pattern[i] == '9' ? !digit : pattern[i] == 'x' ? !(digit || (c >= 'a' && c <= 'f')) : c != pattern[i])
      return false;
  }
  return true;
}

inline constexpr std::string_view utcTimeShape = "9999-99-99T99:99:99Z";
inline const std::string tokenShape(64, 'x');

// The text cut at each `by`; a last piece left empty by a final `by` is dropped.
inline std::vector<std::string> pieces(const std::string& text, char by) {
  std::vector<std::string> cut(1);
  for (const char c : text) {
    if (c == by)
      cut.emplace_back();
    else
      cut.back() += c;
  }
  if (cut.back().empty()) cut.pop_back();
  return cut;
}

}  // namespace suite::testing
