// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/key_pad.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/picture_layout.h"

namespace suite {
namespace {

constexpr int padWidth = 320, padHeight = 720;  // the pad's area of a 960 x 720 window

Key pressLabelled(KeyPad& pad, const std::string& label) {
  for (const KeyPad::Button& b : pad.buttons(padWidth, padHeight))
    if (b.label == label)
      return pad.press(b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2, padWidth, padHeight);
  ADD_FAILURE() << "no button " << label;
  return {};
}

// Each button gives the key the keyboard gives for it, anywhere on its cap, and the gaps give nothing.
TEST(KeyPad, EachDigitPageButtonGivesItsKeyboardKey) {
  const struct {
    const char* label;
    Key key;
  } table[] = {
      {"0", Key{'0'}},    {"5", Key{'5'}},        {"9", Key{'9'}},      {"Y", Key{'y'}},
      {"N", Key{'n'}},    {"Space", keys::space}, {"Esc", keys::esc},   {"Enter", keys::enter},
      {"\x18", keys::up}, {"\x19", keys::down},   {"\x1B", keys::left}, {"\x11\xC4", keys::backspace},
  };
  KeyPad pad;
  for (const auto& c : table) EXPECT_EQ(pressLabelled(pad, c.label), c.key) << c.label;

  for (const KeyPad::Button& b : pad.buttons(padWidth, padHeight)) {
    if (!b.key) continue;
    const Rect& r = b.rect;
    EXPECT_EQ(pad.press(r.x, r.y, padWidth, padHeight), b.key) << b.label << " top left";
    EXPECT_EQ(pad.press(r.x + r.width - 1, r.y + r.height - 1, padWidth, padHeight), b.key) << b.label;
    EXPECT_FALSE(pad.press(r.x - 1, r.y, padWidth, padHeight)) << "the gap left of " << b.label;
    EXPECT_FALSE(pad.press(r.x, r.y + r.height, padWidth, padHeight)) << "the gap below " << b.label;
  }
}

TEST(KeyPad, TheLetterPageTypesNamesWithAOneLetterShift) {
  KeyPad pad;
  EXPECT_FALSE(pressLabelled(pad, "ABC"));
  std::vector<Key> typed;
  for (const char* label : {"\x1E", "A", "n", "n", "\x11\xC4", "\x1B", "Space", "-", "Enter"})
    typed.push_back(pressLabelled(pad, label));
  EXPECT_EQ(typed, (std::vector<Key>{Key{}, Key{'A'}, Key{'n'}, Key{'n'}, keys::backspace, keys::left, keys::space,
                                     Key{'-'}, keys::enter}));
  EXPECT_FALSE(pressLabelled(pad, "123"));
  EXPECT_EQ(pressLabelled(pad, "7"), Key{'7'});
}

// A question turns the pad to its page and drops a shift held on the other one.
TEST(KeyPad, AQuestionTurnsThePage) {
  KeyPad pad;
  pad.turnTo(PadPage::letters);
  EXPECT_FALSE(pressLabelled(pad, "\x1E"));
  pad.turnTo(PadPage::digits);
  pad.turnTo(PadPage::letters);
  EXPECT_EQ(pressLabelled(pad, "a"), Key{'a'});
  pad.turnTo(PadPage::digits);
  EXPECT_EQ(pressLabelled(pad, "Y"), Key{'y'});
}

// Every button lies inside the pad's area, for the smallest window too.
TEST(KeyPad, ButtonsStayInsideTheArea) {
  for (const auto& [width, height] : {std::pair{320, 720}, std::pair{106, 240}, std::pair{600, 400}})
    for (bool letters : {false, true}) {
      KeyPad pad;
      if (letters) pressLabelled(pad, "ABC");
      for (const KeyPad::Button& b : pad.buttons(width, height)) {
        EXPECT_GE(b.rect.x, 0) << b.label;
        EXPECT_GE(b.rect.y, 0) << b.label;
        EXPECT_LE(b.rect.x + b.rect.width, width) << b.label;
        EXPECT_LE(b.rect.y + b.rect.height, height) << b.label;
      }
    }
}

// The pad takes the side of a wide window, the bottom of a tall one, and the
// picture keeps to the rest, still 4:3 and centred.
TEST(PadArea, BesideAWidePictureBelowATallOne) {
  const struct {
    int width, height;
    Rect pad;
    PictureLayout picture;
  } cases[] = {
      {960, 720, {640, 0, 320, 720}, {0, 120, 640, 480, 2, 2}},
      {720, 960, {0, 640, 720, 320}, {0, 50, 720, 540, 2, 2}},
  };
  for (const auto& c : cases) {
    const Rect pad = padArea(c.width, c.height);
    const PictureLayout picture = layoutPicture(c.width, c.height, true);
    EXPECT_EQ((std::vector{pad.x, pad.y, pad.width, pad.height}),
              (std::vector{c.pad.x, c.pad.y, c.pad.width, c.pad.height}));
    EXPECT_EQ((std::vector{picture.x, picture.y, picture.width, picture.height}),
              (std::vector{c.picture.x, c.picture.y, c.picture.width, c.picture.height}));
  }
}

}  // namespace
}  // namespace suite
