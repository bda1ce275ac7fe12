// SPDX-License-Identifier: GPL-3.0-or-later
// The build step's rules for text art: what it turns into a table, and what
// stops the build with a message naming the image and the rule.
#include "tools/image_art.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace suite::art {
namespace {

// Each row is width dots and one line end, so it takes width + 1 characters. withPixel finds its
// place by that step.
std::string blankArt(int width, int height) {
  std::string art;
  for (int y = 0; y < height; ++y) art += std::string(static_cast<std::size_t>(width), '.') + "\n";
  return art;
}

// The text comes in by value, so one blank art can serve several cases. The pixel must lie inside
// the art: in a 71-wide one (63,84) is character 84 x 72 + 63 = 6111.
std::string withPixel(std::string art, int width, int x, int y, char c) {
  art[static_cast<std::size_t>(y * (width + 1) + x)] = c;
  return art;
}

// Worked for 71 x 87 and 765 numbers: 71 pixels of 2 bits round up to 18 bytes a row, and the 764
// words after the height are 1528 bytes, which is 84 rows and 16 bytes, or 64 pixels, of the next.
// The 14 x 14 table has a word more than its block, and its reach still stops at 14 rows.
TEST(ImageArt, ReachOfTheCatalogueTables) {
  const struct {
    int width, height, tableLength;
    TableReach reach;
  } cases[] = {
      {71, 87, 765, {84, 64}}, {76, 82, 750, {78, 64}}, {31, 26, 97, {24, 0}},
      {31, 26, 96, {23, 24}},  {31, 26, 88, {21, 24}},  {38, 26, 99, {19, 24}},
      {151, 41, 496, {26, 8}}, {14, 14, 30, {14, 0}},   {8, 8, 7, {6, 0}},
  };
  for (const auto& c : cases) {
    const TableReach reach = reachOf(c.width, c.height, c.tableLength);
    EXPECT_EQ(reach.fullRows, c.reach.fullRows) << c.width << " x " << c.height << ", " << c.tableLength;
    EXPECT_EQ(reach.pixelsOfNextRow, c.reach.pixelsOfNextRow) << c.width << " x " << c.height << ", " << c.tableLength;
  }
}

TEST(ImageArt, TurnsArtIntoHeightAndWordsLowByteFirst) {
  // Row 0 packs c m w . into 0x6c and c . . . into 0x40; the fourth number lies
  // one word past the 8-byte block and is 0.
  const ArtEntry entry{"tiny", "tiny.txt", 5, 2, 4, "cmw"};
  const ArtResult result = tableFromArt(entry, "cmw.c\n.....\n");
  ASSERT_EQ(result.error, "");
  // The first number is the height. With c as 01, m as 10 and w as 11, row 0 starts 01 10 11 00,
  // which is 0x6c, and the bytes 0x6c 0x40 make the word 0x406c.
  EXPECT_EQ(result.table, (ImageTable{2, 0x406c, 0, 0}));
}

TEST(ImageArt, AcceptsArtWithoutTheLastLineEndAndWithWindowsLineEnds) {
  const ArtEntry entry{"tiny", "tiny.txt", 5, 2, 3, "c"};
  EXPECT_EQ(tableFromArt(entry, "c....\n....c").error, "");
  EXPECT_EQ(tableFromArt(entry, "c....\r\n....c\r\n").error, "");
}

TEST(ImageArt, PixelsUpToTheTablesEndAreKept) {
  // 765 numbers reach x 0-63 of row 84 of the pointing teacher.
  const ArtEntry entry{"teacherPointing", "teacher_pointing.txt", 71, 87, 765, "cmw"};
  // This is the last pixel the table can hold; one pixel further along the row is a rejected case
  // in the next test.
  const ArtResult result = tableFromArt(entry, withPixel(blankArt(71, 87), 71, 63, 84, 'w'));
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.table.size(), 765u);
  EXPECT_EQ(result.table.back(), 0x0300);  // x 63 is the last pixel of byte 1531
}

TEST(ImageArt, RejectsArtThatBreaksARule) {
  const ArtEntry teacher{"teacherPointing", "teacher_pointing.txt", 71, 87, 765, "cmw"};
  const ArtEntry banner{"creditsBanner", "credits_banner.txt", 151, 41, 496, "cm"};
  const std::string teacherArt = blankArt(71, 87);
  // why labels a failure, and rule is the wording looked for in the message. A '#' is no colour at
  // all, while w is one that the banner does not list. The short row loses character 213, which
  // lies in row 2. A 14 x 14 picture needs 29 numbers and may have one to spare, so 31 is too
  // many.
  const struct {
    const char* why;
    ArtEntry entry;
    std::string art;
    const char* rule;
  } cases[] = {
      {"one pixel past the table's end", teacher, withPixel(teacherArt, 71, 64, 84, 'c'), "table reach"},
      {"a pixel on the last row", teacher, withPixel(teacherArt, 71, 0, 86, 'w'), "table reach"},
      {"a row too few", teacher, blankArt(71, 86), "size"},
      {"a row too many", teacher, blankArt(71, 88), "size"},
      {"a row a pixel short", teacher, teacherArt.substr(0, 71 * 3) + teacherArt.substr(71 * 3 + 1), "size"},
      {"a character that is no colour", teacher, withPixel(teacherArt, 71, 10, 10, '#'), "characters"},
      {"a colour the image may not use", banner, withPixel(blankArt(151, 41), 151, 5, 5, 'w'), "colours"},
      {"a table longer than the block", ArtEntry{"digitGlyph1", "digit_1.txt", 14, 14, 31, "c"}, blankArt(14, 14),
       "table length"},
  };
  for (const auto& c : cases) {
    const ArtResult result = tableFromArt(c.entry, c.art);
    EXPECT_NE(result.error.find(c.entry.name), std::string::npos) << c.why << ": " << result.error;
    EXPECT_NE(result.error.find(std::string("the ") + c.rule + " rule"), std::string::npos)
        << c.why << ": " << result.error;
    // Refused art gives no table at all, not even the rows before the broken rule.
    EXPECT_TRUE(result.table.empty()) << c.why;
  }
}

// A list that cannot be opened gives an empty text here rather than an error.
std::string readArtList() {
  std::ifstream in(SUITE_ART_LIST);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ArtList, TheSuitesListAgreesWithTheCatalogue) {
  std::string error;
  const auto entries = parseArtList(readArtList(), error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(entries.size(), catalogueFacts().size());
  EXPECT_EQ(checkArtList(entries), "");
}

TEST(ArtList, RejectsAListThatDisagreesWithTheCatalogue) {
  std::string error;
  const auto entries = parseArtList(readArtList(), error);
  ASSERT_EQ(error, "");
  // Each call changes its own copy of the list, so the cases do not affect one another.
  const auto changed = [&](const std::string& name, auto change) {
    auto copy = entries;
    for (auto& e : copy)
      if (e.name == name) change(e);
    return checkArtList(copy);
  };
  // Other 31 x 26 pictures do have 97 numbers, so the size alone does not show this length to be
  // wrong; the catalogue's 88 does.
  const std::string shorter = changed("countPicture4", [](ArtEntry& e) { e.tableLength = 97; });
  EXPECT_NE(shorter.find("countPicture4 breaks the table length rule"), std::string::npos) << shorter;
  const std::string wider = changed("teacherArmsOpen", [](ArtEntry& e) { e.width = 71; });
  EXPECT_NE(wider.find("teacherArmsOpen breaks the size rule"), std::string::npos) << wider;
  const std::string renamed = changed("creditsBanner", [](ArtEntry& e) { e.name = "creditBanner"; });
  EXPECT_NE(renamed.find("creditBanner"), std::string::npos) << renamed;

  auto missing = entries;
  missing.pop_back();
  EXPECT_NE(checkArtList(missing).find(entries.back().name), std::string::npos);
  auto twice = entries;
  twice.push_back(entries.front());
  EXPECT_NE(checkArtList(twice).find("listed twice"), std::string::npos);
}

TEST(ArtList, ReportsAMalformedLine) {
  std::string error;
  // The word in place of the height is what spoils the line. The heading and the empty line make
  // no entry but still count towards the line number.
  EXPECT_TRUE(parseArtList("# heading\n\ndigitGlyph0 digit_0.txt 14 fourteen 30 c\n", error).empty());
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

}  // namespace
}  // namespace suite::art
