// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a translator's file: what the build takes from it, and the line it
// names for a fault.
#include "tools/po_file.h"

#include <gtest/gtest.h>

namespace suite::testing {
namespace {

// Seven entries go in and five messages come out. The header, whose msgid and msgstr open the
// text, and the obsolete pair behind "#~" are both left out, so m[0] is "One". Entries need no
// blank line between them: a new msgid after a msgstr begins the next message.
TEST(PoFile, ReadsEachMessageWithItsContextFlagsAndPlaces) {
  const Outcome<std::vector<PoMessage>> read = readPoFile(
      "msgid \"\"\nmsgstr \"Language: de\\n\"\n\n"
      "#. TRANSLATORS: a comment\n#: a.cpp:1 b.js:2\nmsgctxt \"ctx\"\nmsgid \"One\"\nmsgstr \"Eins\"\n\n"
      "#, fuzzy, c-format\nmsgid \"Two\"\nmsgstr \"Zwei\"\n"
      "msgid \"\"\n\"Three\\n\"\n\"lines\\t\\\"q\\\"\"\nmsgstr \"Drei \\303\\274 \\x41\"\n"
      "#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n"
      "msgid \"Four\"\nmsgid_plural \"Fours\"\nmsgstr[0] \"Vier\"\nmsgstr[1] \"Viere\"\n"
      "msgid \"Five\"\nmsgstr \"\"\n");
  ASSERT_TRUE(read) << read.problem();
  const std::vector<PoMessage>& m = *read;
  // Fatal on purpose, since the lines below index m[0] to m[4].
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].context, "ctx");
  EXPECT_EQ(m[0].english, "One");
  EXPECT_EQ(m[0].translation, "Eins");
  EXPECT_EQ(m[0].references, (std::vector<std::string>{"a.cpp:1", "b.js:2"}));
  EXPECT_FALSE(m[0].fuzzy);
  EXPECT_TRUE(m[1].fuzzy);
  // An empty msgid followed by further strings is a long text, not a header. The pieces are joined
  // with nothing between them and their escapes resolved.
  EXPECT_EQ(m[2].english, "Three\nlines\t\"q\"");
  // Octal and hexadecimal escapes each give one byte: \303\274 are the bytes C3 BC, a u-umlaut in
  // UTF-8, and \x41 is "A".
  EXPECT_EQ(m[2].translation, "Drei \xC3\xBC A");
  // The fuzzy flag belongs to one entry; that of "Two" must not carry over to the next.
  EXPECT_FALSE(m[2].fuzzy);
  // A text with a number: its forms, of which the suite's tables take none and the page's all.
  EXPECT_EQ(m[3].english, "Four");
  EXPECT_EQ(m[3].englishPlural, "Fours");
  EXPECT_EQ(m[3].translation, "");
  EXPECT_EQ(m[3].pluralForms, (std::vector<std::string>{"Vier", "Viere"}));
  EXPECT_EQ(m[4].english, "Five");
  // An untranslated message is kept, with an empty translation, rather than dropped.
  EXPECT_EQ(m[4].translation, "");
  EXPECT_TRUE(m[4].englishPlural.empty() && m[4].pluralForms.empty());
}

TEST(PoFile, NamesTheLineOfAFault) {
  const struct {
    std::string_view text, problem;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b\n", "line 2: a string that is not closed or holds a stray quote"},
      {"msgid \"a\"\nmsgstr \"b\"c\"\n", "line 2: a string that is not closed or holds a stray quote"},
      {"msgstr \"b\"\n", "line 1: a msgstr without its msgid"},
      {"\n\"stray\"\n", "line 2: a string that follows no keyword"},
      {"msgid \"a\"\nmsgtext \"b\"\n", "line 2: the unknown keyword msgtext"},
      {"msgid\n", "line 1: a keyword without its string"},
      {"msgid \"a\\q\"\nmsgstr \"\"\n", "line 1: a string that is not closed or holds a stray quote"},
  };
  for (const auto& c : cases) EXPECT_EQ(readPoFile(c.text).problem(), c.problem) << c.text;
}

// Spaces, tabs and line ends all separate codes, and the order of the file is kept. A "#" hides
// the rest of its line, so neither the "de" of the first line nor "Brazil" is read as a language.
TEST(PoFile, ReadsTheLanguagesOfLinguas) {
  EXPECT_EQ(readLinguas("# comment de\nde fr\tes\n\npt_BR # Brazil\n"),
            (std::vector<std::string>{"de", "fr", "es", "pt_BR"}));
}

}  // namespace
}  // namespace suite::testing
