// SPDX-License-Identifier: GPL-3.0-or-later
// The one key pad of the window and the page, held to the keys the programs
// read: what each page offers, in both shapes, and ESC kept clear of the keys
// a child presses most.
#include "platform/pad_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/headless/headless_platform.h"
#include "platform/rect.h"
#include "programs/suite.h"
#include "shell/shell.h"
#include "tests/support/key_steps.h"

namespace suite {
namespace {

const PadPage pages[] = {PadPage::digits, PadPage::letters};
const auto& shapes = padShapes;

std::string nameOf(PadPage page, PadShape shape) {
  const char* shapeNames[] = {", tall", ", square", ", wide"};
  return std::string(page == PadPage::digits ? "digits" : "letters") + shapeNames[static_cast<int>(shape)];
}

Rect cellsOf(const PadCap& cap) { return {cap.column, cap.row, cap.columns, cap.rows}; }

// What a cap does, to compare the two shapes of a page.
std::set<std::pair<int, std::string>> capsOf(const PadGrid& grid) {
  std::set<std::pair<int, std::string>> caps;
  for (const PadCap& cap : grid.caps) caps.insert({static_cast<int>(cap.does), keyName(cap.key)});
  return caps;
}

TEST(PadLayout, EachCapHasCellsOfItsOwnInsideTheGrid) {
  for (PadPage page : pages)
    for (PadShape shape : shapes) {
      const PadGrid& grid = padGrid(page, shape);
      for (std::size_t i = 0; i < grid.caps.size(); ++i) {
        const Rect cells = cellsOf(grid.caps[i]);
        EXPECT_TRUE(cells.x >= 0 && cells.y >= 0 && cells.x + cells.width <= grid.columns &&
                    cells.y + cells.height <= grid.rows)
            << nameOf(page, shape) << ": " << keyName(grid.caps[i].key);
        for (std::size_t j = 0; j < i; ++j)
          EXPECT_FALSE(cells.intersects(cellsOf(grid.caps[j])))
              << nameOf(page, shape) << ": " << keyName(grid.caps[i].key) << " on " << keyName(grid.caps[j].key);
      }
    }
}

// The square letters page leaves the digits to the digits page.
TEST(PadLayout, EveryShapeOfAPageOffersTheSameCaps) {
  for (PadPage page : pages)
    for (PadShape shape : shapes) {
      auto caps = capsOf(padGrid(page, PadShape::tall));
      if (page == PadPage::letters && shape == PadShape::square)
        for (char digit = '0'; digit <= '9'; ++digit) caps.erase({0, keyName(Key{digit})});
      EXPECT_EQ(capsOf(padGrid(page, shape)), caps) << nameOf(page, shape);
    }
}

// ESC in the top right corner, and no cap in a cell beside it, below it or
// at its corner: whatever the size of the keys, a whole key lies between ESC
// and any other.
TEST(PadLayout, EscHasACornerOfItsOwn) {
  for (PadPage page : pages)
    for (PadShape shape : shapes) {
      const PadGrid& grid = padGrid(page, shape);
      const PadCap& esc = grid.caps.front();
      ASSERT_EQ(esc.key, keys::esc) << nameOf(page, shape);
      EXPECT_EQ(std::pair(esc.column + esc.columns, esc.row), std::pair(grid.columns, 0)) << nameOf(page, shape);
      const Rect around{esc.column - 1, esc.row - 1, esc.columns + 2, esc.rows + 2};
      for (const PadCap& cap : grid.caps)
        if (&cap != &esc) {
          EXPECT_FALSE(around.intersects(cellsOf(cap))) << nameOf(page, shape) << ": ESC beside " << keyName(cap.key);
        }
    }
}

// The grid with the largest keys for the pad's room: a tablet's pad beside
// the picture, a phone's either way up, a tablet's below the picture, a
// window's below a tall picture (the pad's CSS pixels, as the page measures them).
TEST(PadLayout, ThePadsRoomChoosesItsGrid) {
  const struct {
    int width, height;
    PadShape letters, digits;
  } rooms[] = {
      {340, 720, PadShape::tall, PadShape::tall},     {367, 358, PadShape::square, PadShape::square},
      {390, 464, PadShape::square, PadShape::square}, {800, 648, PadShape::square, PadShape::square},
      {720, 320, PadShape::wide, PadShape::wide},
  };
  for (const auto& room : rooms) {
    EXPECT_EQ(padShapeFor(PadPage::letters, room.width, room.height), room.letters)
        << room.width << " x " << room.height;
    EXPECT_EQ(padShapeFor(PadPage::digits, room.width, room.height), room.digits) << room.width << " x " << room.height;
  }
}

// A finger that misses backspace or ENTER must not leave the game: no cell
// of ESC touches theirs, not even at a corner.
TEST(PadLayout, EscNeverTouchesBackspaceOrEnter) {
  for (PadPage page : pages)
    for (PadShape shape : shapes) {
      const PadGrid& grid = padGrid(page, shape);
      for (const PadCap& esc : grid.caps) {
        if (esc.key != keys::esc) continue;
        const Rect around{esc.column - 1, esc.row - 1, esc.columns + 2, esc.rows + 2};
        for (const PadCap& cap : grid.caps)
          if (cap.key == keys::backspace || cap.key == keys::enter) {
            EXPECT_FALSE(around.intersects(cellsOf(cap))) << nameOf(page, shape) << ": ESC beside " << keyName(cap.key);
          }
      }
    }
}

// Every character the name editor takes is on the letters page (a capital
// through the shift), so that "Anne-Marie" and "O'Neill" can be typed; on a
// square pad a digit is one turn of the page away.
TEST(PadLayout, TheLettersPageTypesEveryCharacterOfAName) {
  for (PadShape shape : shapes) {
    std::set<char> offered;
    for (const PadCap& cap : padGrid(PadPage::letters, shape).caps)
      if (cap.does == PadCap::Does::giveKey && cap.key.isCharacter())
        for (bool capital : {false, true}) offered.insert(capCharacter(cap, capital));
    if (shape == PadShape::square)
      for (char digit = '0'; digit <= '9'; ++digit) offered.insert(digit);
    for (int c = 32; c < 127; ++c)
      if (nameAccepts(static_cast<char>(c))) {
        EXPECT_TRUE(offered.count(static_cast<char>(c)))
            << nameOf(PadPage::letters, shape) << ": " << static_cast<char>(c);
      }
  }
}

// The question decides the page: letters for names, digits for the rest, and
// a message that takes any key leaves the pad as the child has it.
TEST(PadLayout, TheQuestionChoosesThePage) {
  const std::pair<InputHint, std::optional<PadPage>> table[] = {
      {InputHint::name, PadPage::letters},    {InputHint::digit, PadPage::digits},
      {InputHint::option, PadPage::digits},   {InputHint::count, PadPage::digits},
      {InputHint::yesNo, PadPage::digits},    {InputHint::continueBanner, PadPage::digits},
      {InputHint::menuLine, PadPage::digits}, {InputHint::anyKey, std::nullopt},
  };
  for (const auto& [hint, page] : table) EXPECT_EQ(padPageFor(hint), page) << static_cast<int>(hint);
}

class HintRecorder : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void expectInput(InputHint hint) override { hints.push_back(hint); }
  std::vector<InputHint> hints;
};

// The menu, a demonstration game and the menu again: each question tells the
// platform what it reads as it comes, once, and the same kind of key read
// again tells nothing new.
TEST(PadLayout, EachQuestionTellsThePlatformWhatItReads) {
  if (!findProgram("quorix")) GTEST_SKIP() << "quorix is not in this build of the suite";
  HeadlessOptions options;
  options.keys = testing::keys("{enter}Nanne{enter}smith{enter}11" + std::string(8, ' ') + "NN");
  options.directory = SUITE_DATA_DIR;
  HintRecorder platform(options);
  runSuite(platform, "quorix");
  using enum InputHint;
  EXPECT_EQ(platform.hints,
            (std::vector<InputHint>{menuLine, yesNo, name, option, count, continueBanner, yesNo, menuLine}));
}

}  // namespace
}  // namespace suite
