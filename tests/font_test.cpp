// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>

#include "tools/font_check.h"

using namespace suite;

namespace {

std::array<Glyph, 256> shippedFont() {
  std::array<Glyph, 256> font;
  for (int code = 0; code < 256; ++code) font[code] = glyphFor(static_cast<unsigned char>(code));
  return font;
}

}  // namespace

// Pairs a console font draws with one shared stand-in; a menu title may use either.
TEST(FontTest, LookAlikesHavePicturesOfTheirOwn) {
  const struct {
    int code, lookAlike;
    const char* what;
  } pairs[] = {
      {224, 225, "alpha and sharp s"},
      {226, 195, "Gamma and the single-line tee"},
      {227, 240, "pi and identical-to"},
      {186, 179, "double and single vertical line"},
      {201, 218, "double and single top-left corner"},
      {30, 24, "filled triangle up and arrow up"},
      {31, 25, "filled triangle down and arrow down"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_NE(glyphFor(pair.code), glyphFor(pair.lookAlike));
    EXPECT_NE(glyphFor(pair.code), Glyph{});
  }
}

TEST(FontTest, OnlyTheThreeBlanksShareAPicture) {
  const std::array<Glyph, 256> font = shippedFont();
  EXPECT_FALSE(firstSharedPicture(font).has_value());
  for (int blank : {0, 32, 255}) EXPECT_EQ(font[blank], Glyph{}) << blank;
}

// The build stops on the later of the two codes, naming both.
TEST(FontTest, TheCheckNamesACodeThatRepeatsAnother) {
  const struct {
    int code, copiedFrom, named, sameAs;
  } repeats[] = {
      {225, 224, 225, 224},  // a letter copied forward
      {179, 186, 186, 179},  // copied backward: the later code is the one named
      {65, 32, 65, 0},       // a letter left blank repeats the blank
      {32, 65, 65, 32},      // a blank code given a letter's picture
  };
  for (const auto& repeat : repeats) {
    std::array<Glyph, 256> font = shippedFont();
    font[repeat.code] = font[repeat.copiedFrom];
    const auto shared = firstSharedPicture(font);
    ASSERT_TRUE(shared.has_value()) << repeat.code;
    EXPECT_EQ(shared->code, repeat.named) << repeat.code;
    EXPECT_EQ(shared->sameAs, repeat.sameAs) << repeat.code;
  }
}
