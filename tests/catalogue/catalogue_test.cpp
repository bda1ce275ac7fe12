// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup, on the tests' own made-up language (fixtures/tt.po) compiled
// by the build's generator as the shipped ones are, and the shipped
// translations held to what the screens can show.
#include "base/catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/utf8.h"
#include "platform/code_page_437.h"
#include "platform/pad_layout.h"
#include "platform/yes_no_keys.h"
#include "tools/po_file.h"

namespace suite {
std::span<const CatalogueLanguage> testCatalogue();
}

namespace suite::testing {
namespace {

// The made-up language for one test, English again after it.
struct InTestLanguage {
  InTestLanguage() { useLanguage(testCatalogue().front()); }
  ~InTestLanguage() { useLanguage(englishCode); }
};

TEST(Translations, LooksUpEachKindOfMessageAsTheTranslatorLeftIt) {
  const InTestLanguage tt;
  const struct {
    std::string_view context, english, utf8, pc;
  } cases[] = {
      {"", "SCORE", "PÜNKT", "P\x9ANKT"},
      // A context tells one English word's two translations apart.
      {"a column to work", "tens", "Zehner", "Zehner"},
      {"a column to borrow from", "tens", "Zehnern", "Zehnern"},
      {"", "tens", "tens", "tens"},
      // A guess (fuzzy), an empty translation, a plural and an obsolete one are English.
      {"", "What's your first name? ", "What's your first name? ", "What's your first name? "},
      {"", "And your last name? ", "And your last name? ", "And your last name? "},
      {"", "{1} of {2}", "{1} of {2}", "{1} of {2}"},
      {"", "Loading Menu...", "Loading Menu...", "Loading Menu..."},
      {"", "Options:\n  --fullscreen\n", "Optionen:\n  --fullscreen \"ganz\"\n",
       "Optionen:\n  --fullscreen \"ganz\"\n"},
      // A dash the PC set lacks is its look-alike there; a tick it has nothing like is a question mark.
      {"", "You got {1} right in {2} tries, {3}.  That's {4}%.",
       "{3}: {1} von {2} richtig, {4}% – Donaudampfschifffahrt!",
       "{3}: {1} von {2} richtig, {4}% - Donaudampfschifffahrt!"},
      {"", "Exit to DOS", "Schluss ✓", "Schluss ?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trcUtf8(c.context, c.english), c.utf8) << c.english;
    EXPECT_EQ(trc(c.context, c.english), c.pc) << c.english;
  }
  EXPECT_EQ(runningLanguage(), "tt");
}

// English is the source: what comes back is the very text given, not a copy.
TEST(Translations, EnglishIsTheSourceTextItself) {
  useLanguage(englishCode);
  constexpr std::string_view score = "SCORE";
  EXPECT_EQ(tr(score).data(), score.data());
  EXPECT_EQ(trUtf8(markedc("a column to work", "tens")), "tens");
  EXPECT_EQ(runningLanguage(), "en");
  // A code no catalogue has leaves English running.
  useLanguage("xx");
  EXPECT_EQ(runningLanguage(), "en");
}

TEST(Translations, FillsTheValuesInWhereTheTranslationPutsThem) {
  const struct {
    std::string_view text;
    std::vector<std::string> values;
    std::string filled;
  } cases[] = {
      {"You got {1} right in {2} tries, {3}.", {"5", "6", "Ann"}, "You got 5 right in 6 tries, Ann."},
      {"{3}: {1} von {2}", {"5", "6", "Ann"}, "Ann: 5 von 6"},
      // A value is put in as it is, even one that looks like a mark.
      {"{1} plus {2}", {"{2}", "3"}, "{2} plus 3"},
      {"{1} and {2} and {1}", {"a", "b"}, "a and b and a"},
      // A mark without its value stays, so that the fault shows.
      {"{1} of {3}", {"a"}, "a of {3}"},
      {"{}{1", {"a"}, "{}{1"},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> views(c.values.begin(), c.values.end());
    std::string result;
    switch (views.size()) {
      case 1: result = filled(c.text, {views[0]}); break;
      case 2: result = filled(c.text, {views[0], views[1]}); break;
      default: result = filled(c.text, {views[0], views[1], views[2]});
    }
    EXPECT_EQ(result, c.filled) << c.text;
  }
}

TEST(Translations, AYesNoQuestionTakesTheLanguagesLettersAndTheEnglishOnes) {
  EXPECT_EQ(yesNoLetters().yes, 'Y');
  EXPECT_FALSE(isYesKey(Key{'j'}));
  {
    const InTestLanguage tt;
    EXPECT_EQ(yesNoLetters().yes, 'J');
    EXPECT_EQ(yesNoLetters().no, 'N');
    for (const char c : {'j', 'J', 'y', 'Y'}) EXPECT_TRUE(isYesKey(Key{c})) << c;
    for (const char c : {'n', 'N'}) EXPECT_TRUE(isNoKey(Key{c})) << c;
    for (const char c : {'o', 's', 'x'}) EXPECT_FALSE(isYesKey(Key{c}) || isNoKey(Key{c})) << c;
  }
}

// The key pad's letters page has the language's own letters, a row or two
// more in each shape, each cap still in a cell of its own; the shift gives
// each its capital where the PC set has one. Only letters a name takes count.
TEST(Translations, TheKeyPadHasTheLanguagesLetters) {
  const InTestLanguage tt;
  for (const PadShape shape : padShapes) {
    const PadGrid& grid = padGrid(PadPage::letters, shape);
    std::set<std::pair<int, int>> cells;
    std::string letters, capitals;
    for (const PadCap& cap : grid.caps) {
      for (int row = cap.row; row < cap.row + cap.rows; ++row)
        for (int column = cap.column; column < cap.column + cap.columns; ++column) {
          EXPECT_TRUE(row >= 0 && row < grid.rows && column >= 0 && column < grid.columns);
          EXPECT_TRUE(cells.emplace(row, column).second) << "two caps in row " << row << ", column " << column;
        }
      const auto c = static_cast<unsigned char>(cap.key.character());
      if (cap.does == PadCap::Does::giveKey && c >= 128) {
        letters += static_cast<char>(c);
        capitals += capCharacter(cap, true);
      }
    }
    EXPECT_EQ(letters, "\x84\x94\x81\xE1") << static_cast<int>(shape);
    EXPECT_EQ(capitals, "\x8E\x99\x9A\xE1") << static_cast<int>(shape);
  }
  useLanguage(englishCode);
  for (const PadCap& cap : padGrid(PadPage::letters, PadShape::tall).caps)
    EXPECT_LT(static_cast<unsigned char>(cap.key.character()), 128);
}

// A generator that meets a fault in a translator's file stops and names it,
// rather than building a suite without the language.
TEST(Translations, TheGeneratorStopsOnAFaultyFileAndNamesIt) {
  const std::string folder = ::testing::TempDir() + "catalogue_faults";
  std::filesystem::create_directories(folder);
  const auto write = [&folder](const std::string& name, const std::string& text) {
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
  };
  const struct {
    std::string linguas, po, said;
  } cases[] = {
      {"xx\n", "", "cannot read " + folder + "/xx.po, which LINGUAS names"},
      {"xx\n", "msgid \"a\"\nmsgstr \"b\n", "xx.po: line 2: a string that is not closed"},
      {"xx\n", "msgid \"a\"\nmsgstr \"\\xff\"\n", "the translation of \"a\" is not UTF-8"},
      {"xx\n", "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", "\"a\" is there twice"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder + "/xx.po");
    write("LINGUAS", c.linguas);
    if (!c.po.empty()) write("xx.po", c.po);
    const std::string command = std::string(CATALOGUE_GEN) + " cpp " + folder + " " + folder + "/out.cpp 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
    EXPECT_NE(::pclose(pipe), 0) << c.po;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// The page's table: the translations of the messages its scripts and pages
// hold, each under its English (with its context before a \u0004), a text
// with a number with all its forms, or none while one is missing.
TEST(Translations, TheGeneratorWritesThePagesTableOfItsOwnMessages) {
  const std::string out = ::testing::TempDir() + "catalogue.json";
  const std::string command = std::string(CATALOGUE_GEN) + " json " + FIXTURES + " " + out + " .js .html";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::stringstream json;
  json << in.rdbuf();
  EXPECT_EQ(json.str(),
            "{\n \"tt\": {\n  \"Adults\": \"Große \\u003cLeute>\",\n"
            "  \"{count} game\": [\"{count} Spiel\", \"{count} Spiele\"]\n }\n}\n");
  const std::string all = ::testing::TempDir() + "catalogue_all.json";
  ASSERT_EQ(std::system((std::string(CATALOGUE_GEN) + " json " + FIXTURES + " " + all).c_str()), 0);
  std::ifstream allIn(all);
  std::stringstream allJson;
  allJson << allIn.rdbuf();
  EXPECT_NE(allJson.str().find("\"a column to borrow from\\u0004tens\": \"Zehnern\""), std::string::npos);
  EXPECT_EQ(allJson.str().find("What's your first name"), std::string::npos);
}

// A value's place: {1} in the C++'s texts, {file} in the page's, @NAME@ in
// the manual page's, which the build fills in.
std::set<std::string> marksIn(std::string_view text) {
  static const std::regex mark(R"(\{\w+\}|@[A-Z_]+@)");
  std::set<std::string> marks;
  const std::string copy(text);
  for (auto it = std::sregex_iterator(copy.begin(), copy.end(), mark); it != std::sregex_iterator(); ++it)
    marks.insert(it->str());
  return marks;
}

// Every shipped translation keeps every value its English has a place for
// (a report without the child's name, a message without its file).
TEST(ShippedTranslations, EveryTranslationKeepsItsValues) {
  for (const CatalogueLanguage& language : builtLanguages()) {
    for (const CatalogueMessage& m : language.messages) {
      const std::string id = std::string(language.code) + ": \"" + std::string(m.english) + "\"" +
                             (m.context.empty() ? "" : " (" + std::string(m.context) + ")");
      EXPECT_EQ(marksIn(m.utf8), marksIn(m.english)) << id << " does not keep the values {1}, {2}... of its English";
    }
  }
}

// The page's, the desktop's and the manual's texts too, each form of a text
// with a number ("{count} games"), keep their values.
TEST(ShippedTranslations, EveryTextOfEveryFileKeepsItsValuesInEachForm) {
  std::ifstream linguas(std::string(SHIPPED_PO) + "/LINGUAS");
  std::stringstream codes;
  codes << linguas.rdbuf();
  for (const std::string& code : readLinguas(codes.str())) {
    std::ifstream in(std::string(SHIPPED_PO) + "/" + code + ".po");
    std::stringstream text;
    text << in.rdbuf();
    const Outcome<std::vector<PoMessage>> messages = readPoFile(text.str());
    ASSERT_TRUE(messages) << code << ": " << messages.problem();
    for (const PoMessage& m : *messages) {
      const std::string id = code + ": \"" + m.english + "\"";
      if (!m.translation.empty()) {
        EXPECT_EQ(marksIn(m.translation), marksIn(m.english)) << id;
      }
      for (const std::string& form : m.pluralForms) {
        if (!form.empty()) {
          EXPECT_EQ(marksIn(form), marksIn(m.englishPlural)) << id << ": \"" << form << "\"";
        }
      }
    }
  }
}

}  // namespace
}  // namespace suite::testing
