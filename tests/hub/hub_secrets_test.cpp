// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's secrets: codes an adult can read out and type, tokens no one can guess.
#include <gtest/gtest.h>

#include <set>

#include "hub/secrets.h"
#include "tests/hub/hub_shapes.h"

namespace suite::hub {
namespace {

// The alphabet leaves out I, L, O, 0 and 1. Its 31 characters make about 850 billion codes of
// eight, so a repeat among 500 points to a poor random source, not to chance.
TEST(JoinCode, IsEightCharactersWithoutLookAlikesShownInTwoHalves) {
  EXPECT_EQ(joinCodeAlphabet, "ABCDEFGHJKMNPQRSTUVWXYZ23456789");
  std::set<std::string> seen;
  std::set<char> used;
  for (int i = 0; i < 500; ++i) {
    const std::string code = makeJoinCode();
    ASSERT_TRUE(testing::shapedAsJoinCode(code)) << code;
    seen.insert(code);
    used.insert(code.begin(), code.end());
  }
  EXPECT_EQ(seen.size(), 500u);
  // The one extra character is the dash between the halves: 31 + 1 = 32.
  EXPECT_EQ(used.size(), joinCodeAlphabet.size() + 1) << "every character of the alphabet is drawn";
}

// Spaces and dashes are dropped wherever they stand and letters raised to capitals; then exactly
// eight characters of the alphabet must remain. A look-alike such as O or 1 is refused, not
// replaced by a guess.
TEST(JoinCode, IsReadAsTypedWhateverTheCaseSpacesAndDashes) {
  const struct {
    std::string typed;
    std::optional<std::string> code;
  } cases[] = {
      {"ABCD-EFGH", "ABCDEFGH"},    {"abcd-efgh", "ABCDEFGH"},    {" ab cd ef gh ", "ABCDEFGH"},
      {"AB-CD--EF-GH", "ABCDEFGH"}, {"ABCDEFGH", "ABCDEFGH"},     {"2345-6789", "23456789"},
      {"ABCD-EFG", std::nullopt},   {"ABCD-EFGHJ", std::nullopt}, {"ABCD-EFG1", std::nullopt},
      {"ABCD-EFGO", std::nullopt},  {"ABCD-EFGI", std::nullopt},  {"ABCD-EFGL", std::nullopt},
      {"ABCD_EFGH", std::nullopt},  {"", std::nullopt},           {"ABCD-EFGÉ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(normalJoinCode(c.typed), c.code) << c.typed;
}

// Each hex digit carries 4 bits, so 64 of them make 256.
TEST(Token, Is256RandomBitsInLowerCaseHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string token = makeToken();
    EXPECT_TRUE(isLowerHex(token, 64)) << token;
    seen.insert(token);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(Sha256, IsTheStandardDigest) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace suite::hub
