// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace suite::hub {

namespace {

// libsodium must be set up once before its generator is used; it reads the
// system's randomness (getrandom) from then on.
void needSodium() {
  // Set up on the first call only, and by one thread even when several arrive together.
  // sodium_init gives 1 when the library was already set up, so only a negative result is a
  // failure, which is then thrown on every later call too.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the system's random number generator cannot be used");
}

template <std::size_t size>
std::string hex(const std::array<unsigned char, size>& bytes) {
  // One place more than the digits, for the closing zero that sodium_bin2hex writes; the returned
  // string leaves it out, so 32 bytes give 64 characters.
  std::array<char, size * 2 + 1> text{};
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  return std::string(text.data(), size * 2);
}

}  // namespace

std::string makeJoinCode() {
  needSodium();
  std::string code;
  for (std::size_t i = 0; i < joinCodeLength; ++i) {
    // The dash comes before the fifth character, so the code is nine characters long, while
    // normalJoinCode gives back eight.
    if (i == joinCodeLength / 2) code += '-';
    // randombytes_uniform favours no letter, as a remainder of a random byte would with 31
    // characters.
    code += joinCodeAlphabet[randombytes_uniform(static_cast<std::uint32_t>(joinCodeAlphabet.size()))];
  }
  return code;
}

std::optional<std::string> normalJoinCode(std::string_view typed) {
  std::string code;
  for (const char c : typed) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    // A ninth character is refused here, a shorter code after the loop: "abcd-efgh" gives
    // "ABCDEFGH".
    if (joinCodeAlphabet.find(upper) == std::string_view::npos || code.size() == joinCodeLength) return std::nullopt;
    code += upper;
  }
  if (code.size() != joinCodeLength) return std::nullopt;
  return code;
}

std::string makeToken() {
  needSodium();
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return hex(bytes);
}

std::string sha256Hex(std::string_view text) {
  needSodium();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return hex(digest);
}

bool isLowerHex(std::string_view text, std::size_t digits) {
  return text.size() == digits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace suite::hub
