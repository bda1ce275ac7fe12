// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/file_text.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// Checks how the bytes of a text file become the PC's character set. A file that is UTF-8 from end
// to end is converted character by character, with a question mark for what the set lacks and
// plain signs for typographic quotes and dashes. A file with even one faulty sequence is taken as
// PC text already and comes back unchanged. Each case pairs the bytes of a file with the text
// expected, and one parameterised test runs them all.
struct Case {
  const char* name;
  std::string file;
  std::string text;  // in the PC's character set
};

// Names the case in a failure message instead of dumping its bytes, many of which are control
// codes or broken UTF-8.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FileText : public ::testing::TestWithParam<Case> {};

TEST_P(FileText, BecomesThePcCharacters) { EXPECT_EQ(pcTextOfFile(GetParam().file), GetParam().text); }

// The Ascii strings give their length, 20, because a zero byte inside would otherwise cut them
// short. Some literals are split where the next character is a hex digit, as in "\x82\xac" before
// "b", since the escape would swallow it. A byte order mark is dropped only at the very start;
// later it becomes a question mark. In Utf8ThenAStrayByte and CutShort the sound pair \xc3\xbc
// also stays as it is, though it becomes \x81 in a file without faults.
INSTANTIATE_TEST_SUITE_P(FileText, FileText,
                         ::testing::Values(
                             // ASCII, control codes and all, is every byte as it was.
                             Case{"Ascii", std::string("Suite\r\n1.0\r\n\x01\t\x1a\x7f\0end", 20),
                                  std::string("Suite\r\n1.0\r\n\x01\t\x1a\x7f\0end", 20)},
                             Case{"Utf8", "Mme M\xc3\xbcller \xc2\xbd \xce\xb1\xc3\x9f \xe2\x96\x91 \xe2\x98\xba",
                                  "Mme M\x81ller \xab \xe0\xe1 \xb0 \x01"},
                             // Ones the set lacks: the euro, a two-surrogate emoji, an ellipsis.
                             Case{"LackedCharacters",
                                  "a\xe2\x82\xac"
                                  "b\xf0\x9f\x98\x80"
                                  "c\xe2\x80\xa6"
                                  "d",
                                  "a?b?c?d"},
                             // What an editor types for an apostrophe, a dash or quotes: the PC's plain one.
                             Case{"TypographicLookAlikes",
                                  "Anne\xe2\x80\x99s \xe2\x80\x98sums\xe2\x80\x99 \xe2\x80\x93 "
                                  "\xe2\x80\x9c"
                                  "five\xe2\x80\x9d \xe2\x80\x94 \xe2\x80\x9eZehn\xe2\x80\x9c "
                                  "3\xe2\x88\x92"
                                  "1 \xc2\xab\xc3\xbc\xc2\xbb",
                                  "Anne's 'sums' - \"five\" - \"Zehn\" 3-1 \xae\x81\xaf"},
                             Case{"ByteOrderMark",
                                  "\xef\xbb\xbf"
                                  "M\xc3\xbcller\r\n",
                                  "M\x81ller\r\n"},
                             Case{"ByteOrderMarkAfterTheStart",
                                  "a\xef\xbb\xbf"
                                  "b",
                                  "a?b"},
                             // Not UTF-8: taken byte for byte in the PC's set, as before.
                             Case{"PcBytes", "M\x81ller", "M\x81ller"},
                             Case{"Latin1", "M\xfcller \xe9t\xe9", "M\xfcller \xe9t\xe9"},
                             Case{"Utf8ThenAStrayByte", "M\xc3\xbcller \x81", "M\xc3\xbcller \x81"},
                             Case{"Overlong", "a\xc0\xaf", "a\xc0\xaf"},
                             Case{"OverlongOfThree", "a\xe0\x80\xaf", "a\xe0\x80\xaf"},
                             Case{"Surrogate", "a\xed\xa0\x80", "a\xed\xa0\x80"},
                             Case{"BeyondUnicode", "a\xf4\x90\x80\x80", "a\xf4\x90\x80\x80"},
                             Case{"CutShort", "M\xc3\xbcller \xe2\x82", "M\xc3\xbcller \xe2\x82"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace suite
