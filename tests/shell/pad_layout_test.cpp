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
const PadShape shapes[] = {PadShape::tall, PadShape::wide};

std::string nameOf(PadPage page, PadShape shape) {
  return std::string(page == PadPage::digits ? "digits" : "letters") + (shape == PadShape::tall ? ", tall" : ", wide");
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

TEST(PadLayout, BothShapesOfAPageOfferTheSameCaps) {
  for (PadPage page : pages)
    EXPECT_EQ(capsOf(padGrid(page, PadShape::tall)), capsOf(padGrid(page, PadShape::wide))) << nameOf(page, {});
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
// through the shift), so that "Anne-Marie" and "O'Neill" can be typed.
TEST(PadLayout, TheLettersPageTypesEveryCharacterOfAName) {
  std::set<char> offered;
  for (const PadCap& cap : padGrid(PadPage::letters, PadShape::tall).caps)
    if (cap.does == PadCap::Does::giveKey && cap.key.isCharacter())
      for (bool capital : {false, true}) offered.insert(capCharacter(cap, capital));
  for (int c = 32; c < 127; ++c)
    if (nameAccepts(static_cast<char>(c))) {
      EXPECT_TRUE(offered.count(static_cast<char>(c))) << static_cast<char>(c);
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
