// SPDX-License-Identifier: GPL-3.0-or-later
// A key as the programs read it: a character, or one of the PC's extended
// keys (the cursor pad and the function keys), known by its scan code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

class Key {
 public:
  constexpr Key() = default;  // no key
  constexpr explicit Key(char c) : kind_(Kind::character), code_(static_cast<unsigned char>(c)) {}
  static constexpr Key extended(int scanCode) {
    Key key;
    key.kind_ = Kind::extended;
    key.code_ = static_cast<std::uint8_t>(scanCode);
    return key;
  }

  constexpr explicit operator bool() const { return kind_ != Kind::none; }
  constexpr bool isCharacter() const { return kind_ == Kind::character; }
  constexpr bool isExtended() const { return kind_ == Kind::extended; }
  // The character typed; '\0' for an extended key.
  constexpr char character() const { return isCharacter() ? static_cast<char>(code_) : '\0'; }
  // The scan code of an extended key; 0 for a character.
  constexpr int scanCode() const { return isExtended() ? code_ : 0; }
  constexpr bool isDigit() const { return isCharacter() && code_ >= '0' && code_ <= '9'; }
  // The value of a digit key; meaningful only where isDigit().
  constexpr int digitValue() const { return code_ - '0'; }
  // 1-10 for F1-F10, 0 for any other key.
  constexpr int functionKeyNumber() const { return isExtended() && code_ >= 59 && code_ <= 68 ? code_ - 58 : 0; }

  friend constexpr bool operator==(Key, Key) = default;

 private:
  enum class Kind : std::uint8_t { none, character, extended };
  Kind kind_ = Kind::none;
  std::uint8_t code_ = 0;
};

namespace keys {
inline constexpr Key backspace{'\b'}, tab{'\t'}, enter{'\r'}, esc{'\x1b'}, space{' '};
inline constexpr Key home = Key::extended(71), up = Key::extended(72), pageUp = Key::extended(73),
                     left = Key::extended(75), right = Key::extended(77), end = Key::extended(79),
                     down = Key::extended(80), pageDown = Key::extended(81), insert = Key::extended(82),
                     del = Key::extended(83);
// F1-F10.
constexpr Key function(int n) { return Key::extended(58 + n); }
}  // namespace keys

// The name a key has in key scripts and in the event log: "{enter}", "{f1}",
// "{space}", a printable character as itself, any other key by its codes.
std::string keyName(Key key);
// The key a script names, in lower case and without its braces: "enter", "pgup".
std::optional<Key> namedKey(std::string_view name);

}  // namespace suite
