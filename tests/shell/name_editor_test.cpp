// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor of the names and the capitals of a first name.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// Types keys ahead into a Bench and checks what enterName returns, what its row then shows and
// where the cursor ends. Each NameCase is one run of the parameterized test, and its label also
// becomes the test's name. The single tests follow the editor out through its exceptions, when the
// keys run out or ESC is typed, and call nameAccepts and capitalizeName directly.
struct NameCase {
  std::string what, keys;
  int limit;
  std::string entry;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class NameEditor : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameEditor, BuildsTheEntryAndShowsExactlyIt) {
  const NameCase& c = GetParam();
  Bench bench(c.keys);
  bench.console.moveCursor(9, 2);
  bench.console.printText("What's your first name? ");
  EXPECT_EQ(enterName(bench.lesson, c.limit), c.entry);
  // The whole row is compared, so a refused or deleted character left on the screen fails too.
  // Only the shown row is trimmed: a case whose entry ends in a blank could not pass here.
  EXPECT_EQ(trimmed(bench.row(9)), " What's your first name? " + c.entry);
  EXPECT_EQ(bench.console.cursorRow(), 10);
  EXPECT_EQ(bench.console.cursorColumn(), 1);
}

// At limit 9 the j of "abcdefghij" is dropped rather than replacing the i, so one backspace then
// leaves "abcdefgh". Left arrow acts as backspace: "mary" less two is "ma", and the o makes "mao".
INSTANTIATE_TEST_SUITE_P(Cases, NameEditor,
                         ::testing::Values(NameCase{"typed", "anne{enter}", 9, "anne"},
                                           NameCase{"enter on empty waits", "{enter}{enter}al{enter}", 9, "al"},
                                           NameCase{"limit", "abcdefghij{enter}", 9, "abcdefghi"},
                                           NameCase{"backspace at the limit", "abcdefghij{bs}{enter}", 9, "abcdefgh"},
                                           NameCase{"last name limit", "abcdefghijkl{enter}", 10, "abcdefghij"},
                                           NameCase{"backspace on empty", "{bs}{bs}ann{enter}", 9, "ann"},
                                           NameCase{"left arrow deletes", "mary{left}{left}o{enter}", 9, "mao"},
                                           NameCase{"delete deletes", "jo{del}e{enter}", 9, "je"},
                                           NameCase{"accepted marks", "o' 1-./9:{enter}", 9, "o' 1-./9:"},
                                           NameCase{"refused marks", "@[]_{{}},;`~\"a{enter}", 9, "a"},
                                           NameCase{"other extended keys type nothing",
                                                    "{home}{up}{right}{end}{down}{pgup}{ins}{f1}b{enter}", 9, "b"}),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names
                           // and wants them unique, so two labels must not differ in punctuation
                           // alone.
                           std::string name;
                           for (const char c : info.param.what)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(NameEditor, DeletingBlanksTheCellAndLeavesTheCursorOnIt) {
  // Without {enter} the editor waits past the last key and SuiteStop ends it, which leaves the
  // half-typed entry on the screen. The a stands in column 2, the b was in column 3, and the
  // cursor is back there.
  Bench bench("ab{bs}");
  bench.console.moveCursor(11, 2);
  EXPECT_THROW(enterName(bench.lesson, 10), SuiteStop);
  EXPECT_EQ(trimmed(bench.row(11)), " a");
  EXPECT_EQ(bench.console.cursorColumn(), 3);
  EXPECT_TRUE(bench.console.cursor().visible);
  EXPECT_EQ(bench.console.cursor().firstLine, 7);
  EXPECT_EQ(bench.console.cursor().lastLine, 7);
}

// In every language, English too: "Jörg Müller" is no longer "Jrg Mller".
TEST(NameEditor, TakesTheLettersOfThePcSet) {
  Bench bench("Jörg Müñez É{enter}");
  // The literal is split because a hex escape would swallow the e after \xA4 as one more digit.
  EXPECT_EQ(enterName(bench.lesson, 14),
            "J\x94rg M\x81\xA4"
            "ez \x90");
  for (const char c :
       std::string_view("\x84\x94\x81\xE1\x82\x8A\x88\x85\x87\xA4\xA0\xA1\xA2\xA3\x8E\x99\x9A\x90\x80\xA5"))
    EXPECT_TRUE(nameAccepts(c)) << static_cast<int>(static_cast<unsigned char>(c));
  // Not a letter: the box lines, the Greek, the pound sign.
  for (const char c : std::string_view("\xC4\xE0\x9C\xB0")) EXPECT_FALSE(nameAccepts(c));
}

TEST(NameEditor, EscAbandonsTheGame) {
  Bench bench("an{esc}");
  EXPECT_THROW(enterName(bench.lesson, 9), GameAbandoned);
}

TEST(CapitalizeName, LowersAllButAFirstLetter) {
  // Only the very first character can become a capital: the apostrophe of "'ANN" uses up that
  // place, so the A is lowered with the rest.
  const std::pair<std::string, std::string> cases[] = {
      {"aNNE", "Anne"},
      {"MARY-JO", "Mary-jo"},
      {"al", "Al"},
      {"MCDONALD", "Mcdonald"},
      {"o'neil", "O'neil"},
      {"3rd", "3rd"},
      {"'ANN", "'ann"},
      {"", ""},
      // The PC set's letters, with their capitals where it has them: "JÖRG", "éLODIE", "ÑANDU", "ßa", "àNNE".
      {"J\x99RG", "J\x94rg"},
      {"\x82LODIE", "\x90lodie"},
      {"\xA5"
       "ANDU",
       "\xA5"
       "andu"},
      {"\xE1"
       "a",
       "\xE1"
       "a"},
      {"\x85NNE", "\x85nne"},
  };
  for (const auto& [typed, shown] : cases) EXPECT_EQ(capitalizeName(typed), shown) << typed;
}

}  // namespace
}  // namespace suite::testing
