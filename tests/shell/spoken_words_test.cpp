// SPDX-License-Identifier: GPL-3.0-or-later
// What a child who listens through a screen reader hears: the problems the
// large digits and the columns show, said as numbers, the drawn banner, the
// menu's line the hand comes to, and the screen's new text with its letters
// above 127 as they are.
#include "console/spoken_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "platform/reader_words.h"
#include "programs/suite.h"
#include "tests/support/key_steps.h"

namespace suite {
namespace {

struct Heard {
  const char* program;
  double clock;
  std::string keys;
  std::vector<std::string> said;  // the first words said, in order
};

std::vector<std::string> saidIn(const char* program, double clock, const std::string& keys) {
  HeadlessOptions options;
  options.keys = testing::keys(keys);
  options.clockSeconds = clock;
  options.directory = SUITE_DATA_DIR;
  HeadlessPlatform platform(options);
  runSuite(platform, program);
  return platform.said();
}

// The problems are those the screens show for these keys and clocks
// (docs/: "1 + 9", "18 - 9", "92 + 26", "523 - 287").
TEST(SpokenWords, EachProgramSaysWhatItsPicturesAsk) {
  const Heard runs[] = {
      {"pivolen", 43200, "nAnn{enter}Lee{enter}11", {"1 plus 9", "Push SPACE bar or Esc"}},
      {"pivosta", 43221.97802197802, "nAnn{enter}Lee{enter}23", {"18 minus 9"}},
      {"tambel", 43200, "nAnn{enter}Lee{enter}2233", {"92 plus 26"}},
      {"tamsik", 553.1593406593407, "nAnn{enter}Lee{enter}311", {"523 minus 287"}},
      {"quorix", 43200, "{down}{down}{up}", {"Subtraction Facts", "Long Addition", "Subtraction Facts"}},
      {"quorix", 43200, "{tap 16}", {"Subtraction Facts", "Long Addition", "Long Subtraction", "Exit to DOS"}},
  };
  for (const Heard& run : runs) {
    std::vector<std::string> said = saidIn(run.program, run.clock, run.keys);
    said.resize(std::min(said.size(), run.said.size()));
    EXPECT_EQ(said, run.said) << run.program << " " << run.keys;
  }
}

// Four numbers are said whole, in the order they stand: "a plus b plus c plus d".
TEST(SpokenWords, ALongSumOfFourNumbersIsSaidWhole) {
  const std::vector<std::string> said = saidIn("tambel", 43200, "nAnn{enter}Lee{enter}2433");
  ASSERT_FALSE(said.empty());
  std::istringstream words(said.front());
  std::vector<std::string> parts;
  for (std::string word; words >> word;) parts.push_back(word);
  ASSERT_EQ(parts.size(), 7u) << said.front();
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (i % 2) {
      EXPECT_EQ(parts[i], "plus") << said.front();
    } else {
      EXPECT_TRUE(parts[i].size() == 2 && parts[i][0] >= '1' && parts[i][0] <= '9' && std::isdigit(parts[i][1]))
          << said.front();
    }
}

// Each sentence by an id of its own, for a catalogue, its values in their places.
TEST(SpokenWords, EachSentenceHasItsOwnIdAndItsValuesInPlace) {
  std::set<std::string_view> ids;
  for (const SpokenEntry& entry : spokenTable) {
    EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
    EXPECT_EQ(spoken(entry.words, {"1", "2"}).find('{'), std::string::npos) << entry.id;
  }
  EXPECT_EQ(spoken(SpokenWords::sum, {"12 plus 34", "56"}), "12 plus 34 plus 56");
  EXPECT_EQ(spoken(SpokenWords::difference, {"18", "9"}), "18 minus 9");
}

FrameBuffer screenWith(const std::vector<std::pair<int, std::string>>& rows) {
  HeadlessPlatform platform(HeadlessOptions{});
  Console console(platform);
  console.setGraphicsMode(true);
  for (const auto& [row, text] : rows) {
    console.moveCursor(row, 1);
    console.printText(text);
  }
  return console.frame();
}

// At each wait for a key: the words said since the last one, then the rows
// whose text changed, once; a screen that did not change says nothing.
TEST(ReaderWords, EachWaitHearsWhatIsNew) {
  ReaderWords reader;
  const FrameBuffer asked = screenWith({{2, "  Vortaxo!"}, {7, "Add the ones column."}});
  reader.say("92 plus 26");
  EXPECT_EQ(reader.atKeyWait(asked), "92 plus 26\nVortaxo!\nAdd the ones column.\n");
  EXPECT_EQ(reader.atKeyWait(asked), std::nullopt);
  const FrameBuffer next = screenWith({{2, "  Vortaxo!"}, {7, "Add the tens column."}});
  EXPECT_EQ(reader.atKeyWait(next), "Add the tens column.\n");
  reader.say("Long Addition");
  reader.say("Long Subtraction");
  EXPECT_EQ(reader.atKeyWait(next), "Long Subtraction\n");
}

TEST(ReaderWords, LettersAbove127AreHeardAsTheyAre) {
  ReaderWords reader;
  const FrameBuffer screen = screenWith({{5, "    Mme M\x81ller, \x82l\x8Ave"}, {24, "UP \x18 DOWN \x19 ENTER (\x11"}});
  EXPECT_EQ(reader.atKeyWait(screen), "Mme Müller, élève\nUP ↑ DOWN ↓ ENTER (◄\n");
  // A menu file's line, said as the hand comes to it, is in the screen's characters too.
  reader.say("Addition f\x81r Anf\x84nger");
  EXPECT_EQ(reader.atKeyWait(screen), "Addition für Anfänger\n");
}

}  // namespace
}  // namespace suite
