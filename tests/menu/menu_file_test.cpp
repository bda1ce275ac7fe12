// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_file/menu_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "menu/read_menu_file.h"

namespace suite {
namespace {

// Checks how parseMenuFile turns the text of a menu file into a title, a version, a count and
// entries, or into a message saying what is wrong, and how menuFileMissing words a file that is
// not there. Two tables drive the parser: a row holds a text and what must come of it, and one
// test body runs for each row. Texts that are read have their fields compared; texts that are
// refused have their message searched. The last test puts the shipped file through the same parser
// and adds limits on its line ends and lengths.
struct Readable {
  // Becomes the end of the test's name, so it must be unique in its table and made of letters,
  // digits and underscores.
  const char* name;
  // A hex escape in a literal takes in every hex digit that follows it, so a letter from a to f
  // straight after one would change the byte.
  std::string text;
  std::string title, version;
  // The count the parser reports, which can differ from the one in the text: a 9 comes back as 7,
  // while a 3 with one entry behind it stays 3.
  int count;
  std::vector<MenuEntry> entries;  // from entry 1; every later one must be empty
};

// GoogleTest finds this overload through the parameter's namespace and prints the name instead of
// the struct's raw bytes.
void PrintTo(const Readable& c, std::ostream* out) { *out << c.name; }

const std::vector<MenuEntry> twoLessons = {{"Addition Facts", "pivolen"}, {"Long Addition", "tambel"}};

// Parentheses matter here: in braces the two arguments would be taken as a list of characters.
std::string repeated(char c, std::size_t n) { return std::string(n, c); }

class ReadableMenuFile : public ::testing::TestWithParam<Readable> {};

TEST_P(ReadableMenuFile, ReadsAsWritten) {
  const Readable& c = GetParam();
  const Outcome<MenuFile> menu = parseMenuFile(c.text);
  ASSERT_TRUE(menu) << menu.problem();
  EXPECT_EQ(menu->title, c.title);
  EXPECT_EQ(menu->version, c.version);
  EXPECT_EQ(menu->count, c.count);
  // Goes through all the slots, not just the counted ones, so an entry the text does not give must
  // come back with an empty title and program. For FewerEntriesThanCounted that holds from entry 2
  // on, although the count is 3.
  for (int i = 1; i <= mostMenuEntries; ++i) {
    const MenuEntry expected = i <= static_cast<int>(c.entries.size()) ? c.entries[i - 1] : MenuEntry{};
    EXPECT_EQ(menu->entry(i).title, expected.title) << "entry " << i;
    EXPECT_EQ(menu->entry(i).program, expected.program) << "entry " << i;
  }
}

// CR, LF, the two together and a comma all separate fields. Inside quotes a comma is kept and a
// line end turns into blanks, two of them for CR LF. The count ends at a blank, so "4 lessons,a,b"
// gives the count 4, a lesson titled lessons with the program a, and a title b without a program.
// A count above 7 is cut to 7, however large. Quotes keep the blanks around a version but not
// those around a program name.
INSTANTIATE_TEST_SUITE_P(
    MenuFile, ReadableMenuFile,
    ::testing::Values(
        Readable{"OneFieldPerLine", "Suite\r\n1.0\r\n2\r\nAddition Facts\r\npivolen\r\nLong Addition\r\ntambel\r\n",
                 "Suite", "1.0", 2, twoLessons},
        Readable{"AllOnOneLine", "Suite,1.0,2,Addition Facts,pivolen,Long Addition,tambel", "Suite", "1.0", 2,
                 twoLessons},
        Readable{"LineFeedsOnly", "Suite\n1.0\n2\nAddition Facts,pivolen\nLong Addition,tambel\n", "Suite", "1.0", 2,
                 twoLessons},
        Readable{"CarriageReturnsOnly", "Suite\r1.0\r2\rAddition Facts,pivolen\rLong Addition,tambel\r", "Suite", "1.0",
                 2, twoLessons},
        Readable{"ByteOrderMark", "\xEF\xBB\xBFSuite\r\n1.0\r\n2\r\nAddition Facts,pivolen\r\nLong Addition,tambel\r\n",
                 "Suite", "1.0", 2, twoLessons},
        Readable{"SpacesBeforeFieldsAndAfterUnquoted",
                 "  Suite  \r\n\t1.0\r\n   2\r\n   Addition Facts   ,  pivolen  \r\n Long Addition, tambel\r\n",
                 "Suite", "1.0", 2, twoLessons},
        Readable{"QuotedFieldsKeepCommasAndBlanks",
                 "\"Sums, big and small\",\" 1.0 \",1,\"Add, then carry\",pivolen\r\n",
                 "Sums, big and small",
                 " 1.0 ",
                 1,
                 {{"Add, then carry", "pivolen"}}},
        Readable{"TextAfterClosingQuoteIsSkipped",
                 "Suite,1.0,1,\"Addition\" Facts,pivolen",
                 "Suite",
                 "1.0",
                 1,
                 {{"Addition", "pivolen"}}},
        Readable{"QuotedFieldRunsOverALineEndToItsClosingQuote",
                 "Suite,1.0,2\r\n\"Addition\r\nFacts\"\r\npivolen\r\nLong Addition,tambel",
                 "Suite",
                 "1.0",
                 2,
                 {{"Addition  Facts", "pivolen"}, {"Long Addition", "tambel"}}},
        Readable{"EmptyFields", "Suite,,1,\"\",", "Suite", "", 1, {}},
        Readable{"FewerEntriesThanCounted",
                 "Suite\r\n1.0\r\n3\r\nAddition Facts\r\npivolen\r\n",
                 "Suite",
                 "1.0",
                 3,
                 {{"Addition Facts", "pivolen"}}},
        Readable{"LinesAfterTheLastEntryAreNeverRead",
                 "Suite\r\n1.0\r\n1\r\nAddition Facts,pivolen\r\n\"unclosed\r\n" + repeated('x', 5000) + "\r\n",
                 "Suite",
                 "1.0",
                 1,
                 {{"Addition Facts", "pivolen"}}},
        Readable{"DosEndOfFileMark",
                 "Suite\r\n1.0\r\n2\r\nAddition Facts,pivolen\r\n\x1A\x1A",
                 "Suite",
                 "1.0",
                 2,
                 {{"Addition Facts", "pivolen"}}},
        // A number ends at a blank: what follows on its line is the first lesson.
        Readable{"CountThenTheFirstLessonOnItsLine",
                 "Suite\r\n1.0\r\n2 First,pivolen\r\nLong Addition,tambel\r\n",
                 "Suite",
                 "1.0",
                 2,
                 {{"First", "pivolen"}, {"Long Addition", "tambel"}}},
        Readable{"CountThenBlanksBeforeItsSeparator",
                 "Suite\r\n1.0\r\n2 \t \r\nAddition Facts,pivolen\r\nLong Addition,tambel\r\n", "Suite", "1.0", 2,
                 twoLessons},
        Readable{"CountThenBlanksBeforeAComma", "Suite,1.0,2  ,Addition Facts,pivolen,Long Addition,tambel", "Suite",
                 "1.0", 2, twoLessons},
        Readable{"CountThenAWord", "Suite,1.0,4 lessons,a,b", "Suite", "1.0", 4, {{"lessons", "a"}, {"b", ""}}},
        Readable{"SignedAndPaddedCount", "Suite,1.0, +02 ,Addition Facts,pivolen,Long Addition,tambel", "Suite", "1.0",
                 2, twoLessons},
        Readable{"MoreThanSevenShowsTheFirstSeven",
                 "S,1,9,a,1,b,2,c,3,d,4,e,5,f,6,g,7,h,8,i,9",
                 "S",
                 "1",
                 7,
                 {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}}},
        Readable{"QuotedProgramNameWithoutItsBlanks",
                 "S,1,2,a,\"  pivolen \",b,\"   \"",
                 "S",
                 "1",
                 2,
                 {{"a", "pivolen"}, {"b", ""}}},
        Readable{"CountBeyondSixteenBits", "S,1,99999999999,a,1", "S", "1", 7, {{"a", "1"}}},
        Readable{"HighBytesAndControlCharacters",
                 "Caf\x82\x07\r\n1.0\r\n1\r\nL\x81ge\tTwo,pivolen\r\n",
                 "Caf\x82",
                 "1.0",
                 1,
                 {{"L\x81ge Two", "pivolen"}}},
        Readable{"FieldOfTheLongestLength",
                 repeated('T', longestMenuField) + ",1,1,a,b",
                 repeated('T', 200),
                 "1",
                 1,
                 {{"a", "b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A text the parser must refuse. Since problem is only a part of the message, the wording around
// it can change without touching the rows.
struct Refused {
  const char* name;
  std::string text;
  std::string problem;  // a part of the message
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class RefusedMenuFile : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedMenuFile, SaysWhatIsWrong) {
  const Outcome<MenuFile> menu = parseMenuFile(GetParam().text);
  EXPECT_FALSE(menu);
  EXPECT_NE(menu.problem().find(GetParam().problem), std::string::npos) << menu.problem();
}

INSTANTIATE_TEST_SUITE_P(
    MenuFile, RefusedMenuFile,
    ::testing::Values(Refused{"Empty", "", "is empty"}, Refused{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "is empty"},
                      Refused{"EndsAfterTitle", "Suite\r\n", "the version and the number of lessons are missing"},
                      Refused{"EndsAfterVersion", "Suite\r\n1.0\r\n", "the number of lessons is missing"},
                      Refused{"CountInWords", "Suite,1.0,four,a,b", "but it reads \"four\""},
                      Refused{"CountWithAFraction", "Suite,1.0,2.5,a,b", "but it reads \"2.5\""},
                      Refused{"CountWithLettersJoined", "Suite,1.0,4lessons,a,b", "but it reads \"4lessons\""},
                      Refused{"CountWithAFractionThenALesson", "Suite,1.0,2.5 First,pivolen", "but it reads \"2.5\""},
                      Refused{"CountMissing", "Suite,1.0,,a,b", "but that field is empty"},
                      Refused{"NoLessons", "Suite,1.0,0", "as 0; it must be from 1 to 7"},
                      Refused{"NegativeCount", "Suite,1.0,-3,a,b", "as -3"},
                      Refused{"NegativeBeyondSixteenBits", "Suite,1.0,-99999999999999999999,a,b",
                              "as -99999999999999999999;"},
                      Refused{"OverlongTitle", repeated('T', longestMenuField + 1) + ",1,1,a,b",
                              "longer than 200 characters: the suite's title"},
                      Refused{"OverlongProgram", "S,1,2,a,b,c," + repeated('p', 300),
                              "longer than 200 characters: the program of lesson 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissingMenuFile, TheMessageNamesEveryFolderLookedInOrTheFileChosen) {
  // Fills in the result of the search by hand, so that the wording is tested without looking into
  // folders on the disk. Left out, the third argument means that no shipped folder is given.
  auto missing = [](std::string chosenFile, std::vector<std::string> folders, std::string shipped = {}) {
    FoundTextFile found;
    found.chosenFile = std::move(chosenFile);
    found.foldersLookedIn = std::move(folders);
    found.shippedFolder = std::move(shipped);
    return menuFileMissing(found);
  };
  // Several folders are joined with commas and a last "and", and the advice says "in one of them";
  // a single folder gets "there" instead.
  EXPECT_EQ(missing("", {"/here", "/usr/share/arithmetic-suite", "/x/arithmetic-suite"}),
            "The menu file MENU.DAT is missing in the folders /here, /usr/share/arithmetic-suite and "
            "/x/arithmetic-suite. Put the suite's MENU.DAT in one of them and start again.");
  EXPECT_EQ(missing("", {"/here"}),
            "The menu file MENU.DAT in the folder /here is missing. Put the suite's MENU.DAT there and start again.");
  // A file that was chosen is named alone, with no folder list and no advice.
  EXPECT_EQ(missing("/tmp/my.dat", {}), "The menu file /tmp/my.dat is missing.");
  // Installed, the suite's own copy was looked for last and is gone too: the
  // adult is told how to have it back, not sent to it.
  const std::string shipped = "/usr/share/arithmetic-suite/shipped";
  EXPECT_EQ(missing("", {"/here", "/home/ann/.local/share/arithmetic-suite", shipped}, shipped),
            "The menu file MENU.DAT is missing in the folders /here, /home/ann/.local/share/arithmetic-suite and "
            "/usr/share/arithmetic-suite/shipped. Install the suite again, which brings back its own copy, or put a "
            "MENU.DAT of your own in one of them, and start again.");
  EXPECT_EQ(missing("", {shipped}, shipped),
            "The menu file MENU.DAT in the folder /usr/share/arithmetic-suite/shipped is missing. Install the suite "
            "again, which brings back its own copy, or put a MENU.DAT of your own in that folder, and start again.");
  EXPECT_EQ(missing("", {}), "The menu file MENU.DAT is missing: no folder it is looked for in can be opened.");
}

TEST(ShippedMenuFile, ListsTheFourLessonsWithCrLfLineEnds) {
  // Binary mode keeps the CR of each line end; in text mode Windows would hand over a bare LF and
  // the check below would fail.
  std::ifstream in(SHIPPED_MENU_FILE, std::ios::binary);
  ASSERT_TRUE(in) << SHIPPED_MENU_FILE;
  // The extra parentheses around the first iterator keep this line from being read as the
  // declaration of a function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Goes from LF to LF and wants a CR just before each. Testing at > 0 first keeps text[at - 1]
  // inside the text when the very first byte is an LF.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a line ends without CR LF at byte " << at;

  const Outcome<MenuFile> menu = parseMenuFile(text);
  ASSERT_TRUE(menu) << menu.problem();
  EXPECT_EQ(menu->count, 4);
  const char* programs[] = {"pivolen", "pivosta", "tambel", "tamsik"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(menu->entry(i).program, programs[i - 1]);
    EXPECT_FALSE(menu->entry(i).title.empty());
    EXPECT_LE(menu->entry(i).title.size(), 36u) << "fits its row";
  }
  EXPECT_LE(menu->title.size(), 30u) << "ends left of the version";
  EXPECT_LE(menu->version.size(), 5u);
}

}  // namespace
}  // namespace suite
