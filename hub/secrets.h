// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's secrets: join codes an adult types on a tablet, and tokens that a
// device or a reader sends with each request. All come from the system's
// randomness; the store keeps only their SHA-256.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suite::hub {

// No I, L, O, 0 or 1: nothing an adult reading it aloud could mistake.
inline constexpr std::string_view joinCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t joinCodeLength = 8;

// A new code, shown as XXXX-XXXX.
std::string makeJoinCode();

// The code as it was typed, its case, spaces and dashes set aside: its eight
// characters, or nothing when it cannot be a join code.
std::optional<std::string> normalJoinCode(std::string_view typed);

// 256 random bits, as 64 lower-case hexadecimal digits.
std::string makeToken();

// The SHA-256 of the text, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view text);

// Whether the text is `digits` lower-case hexadecimal digits (a device's id, a token).
bool isLowerHex(std::string_view text, std::size_t digits);

}  // namespace suite::hub
