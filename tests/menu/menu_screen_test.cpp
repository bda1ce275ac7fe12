// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "images/catalogue.h"
#include "platform/font.h"
#include "platform/screen_text.h"
#include "tests/menu/menu_run.h"

namespace suite::testing {
namespace {

// Columns `first` to `first + length - 1` of a row, read back.
std::string cells(const MenuRun& run, int row, int first, int length) {
  // Columns count from 1 and the string from 0. A length that runs past the end of the row gives a
  // shorter string.
  return rowText(run.frame(), row).substr(first - 1, length);
}

// Starts inside out, so the first pixel found sets all four edges. If none is found it stays that
// way and equals no real box.
struct Box {
  int left = screenWidth, top = screenHeight, right = -1, bottom = -1;
  friend bool operator==(const Box&, const Box&) = default;
};

Box boxOfColour(const MenuRun& run, int colour, int fromY, int toX) {
  Box box;
  for (int y = fromY; y < screenHeight; ++y)
    for (int x = 0; x <= toX; ++x)
      if (run.pixel(x, y) == colour)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
  return box;
}

// Lets GoogleTest print the edges of both boxes when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "x " << b.left << "-" << b.right << " y " << b.top << "-" << b.bottom;
}

TEST(MenuScreen, ShowsTheShippedMenu) {
  const MenuRun run = runSuiteIn(std::filesystem::path(SHIPPED_MENU_FILE).parent_path(), "");
  ASSERT_EQ(run.outcome, RunOutcome::ended);

  EXPECT_EQ(cells(run, 2, 2, 38), "          Arithmetic Suite       v1.0 ");
  // Read from column 4, because the hand beside lesson 1 covers x 5 to 18 and y 34 to 48, which
  // lies in columns 1 to 3 of rows 5 to 7.
  EXPECT_EQ(cells(run, 5, 4, 37), " Addition Facts                      ");
  EXPECT_EQ(cells(run, 7, 4, 37), " Subtraction Facts                   ");
  EXPECT_EQ(cells(run, 9, 1, 40), "    Long Addition                       ");
  EXPECT_EQ(cells(run, 11, 1, 40), "    Long Subtraction                    ");
  EXPECT_EQ(cells(run, 18, 1, 40), "    Exit to DOS                         ");
  EXPECT_EQ(rowText(run.frame(), 24), " Use the UP \x18 and DOWN \x19 arrows on the  ");
  EXPECT_EQ(cells(run, 25, 1, 35), "numeric key pad, then press ENTER (");
  // The ENTER symbol between the brackets is drawn, not printed, so its cells are left out of the
  // text checks and its pixels are checked below.
  EXPECT_EQ(characterInCell(run.frame(), 25, 39), ')');
  for (int row : {4, 6, 8, 10, 12, 13, 14, 15, 16, 17}) EXPECT_EQ(cells(run, row, 4, 37), std::string(37, ' '));

  // The stem of the ENTER-key symbol, beside the triangle in column 36.
  for (int x = 287; x <= 297; ++x) EXPECT_EQ(run.pixel(x, 195), 3) << x;
  for (int y = 192; y <= 194; ++y) EXPECT_EQ(run.pixel(297, y), 3) << y;

  // No key was pressed, so this is the hand with the extra pixel, for which handTop would return
  // nothing.
  EXPECT_TRUE(drawnHandBesideLessonOne(run.frame()));

  // The frame band: cyan outline with cut corners, magenta inside, white inside that.
  EXPECT_EQ(run.pixel(5, 0), 1);
  EXPECT_EQ(run.pixel(0, 4), 0);
  EXPECT_EQ(run.pixel(0, 10), 1);
  EXPECT_EQ(run.pixel(319, 10), 1);
  EXPECT_EQ(run.pixel(160, 22), 1);
  EXPECT_EQ(run.pixel(160, 1), 2);
  EXPECT_EQ(run.pixel(160, 2), 3);
  EXPECT_EQ(run.pixel(160, 21), 2);
  EXPECT_EQ(run.pixel(160, 20), 3);
  // The band ends at y 22, so the last pixel row of text row 3 must be clear.
  for (int x = 0; x < screenWidth; ++x) EXPECT_EQ(run.pixel(x, 23), 0) << x;

  // The search starts below the frame band and stops at x 149, just left of the credits banner,
  // since magenta in either would stretch the box.
  EXPECT_EQ(boxOfColour(run, 2, 23, 149), (Box{40, 148, 104, 180})) << "the emblem";

  // Row 24 of the instructions is printed over the banner's blank last rows.
  const ImageBlock banner = images::buildImage(images::creditsBanner());
  // Text row 24 starts at y 184, so only the banner's first 36 rows are compared.
  for (int y = 0; y < 184 - 148; ++y)
    for (int x = 0; x < banner.width(); ++x)
      ASSERT_EQ(run.pixel(150 + x, 148 + y), banner.pixel(x, y)) << "credits banner at " << x << "," << y;
}

struct TitleCase {
  std::size_t length;
  int column;  // where the title starts
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.length << " characters"; }

class MenuTitle : public ::testing::TestWithParam<TitleCase> {};

// A title too long to centre starts in column 1 and never runs onto the frame
// below it; the version, printed after it, covers its end.
TEST_P(MenuTitle, IsCentredWithinTheGrid) {
  // Runs through the alphabet so that a title shifted by one column cannot read the same.
  std::string title;
  for (std::size_t i = 0; i < GetParam().length; ++i) title += static_cast<char>('A' + i % 26);
  // The same menu with a short title shows what the rows below the title should look like.
  const MenuRun reference = runMenu("Short\r\n1.0\r\n1\r\nLesson,p\r\n", "");
  const MenuRun run = runMenu(title + "\r\n1.0\r\n1\r\nLesson,p\r\n", "");

  const int column = GetParam().column;
  // The version starts in column 35, so the title can be seen up to column 34 at most. The 30
  // characters from column 5 just fit, while a title from column 1 shows its first 34.
  const std::size_t shown = std::min<std::size_t>(title.size(), 35 - column);
  EXPECT_EQ(cells(run, 2, column, static_cast<int>(shown)), title.substr(0, shown));
  // A title that starts in column 1 has no cell to its left.
  if (column > 1) {
    EXPECT_EQ(characterInCell(run.frame(), 2, column - 1), ' ');
  }
  EXPECT_EQ(cells(run, 2, 35, 4), "v1.0");
  // These are the pixels of text row 3, where a title that wrapped would show.
  for (int y = 16; y < 24; ++y)
    for (int x = 0; x < screenWidth; ++x) ASSERT_EQ(run.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
}

// The expected column is half of 40 less the length, rounded up and at least 1: 16 characters give
// 12, 15 give 12.5 and so 13, 39 give 0.5 and so 1.
INSTANTIATE_TEST_SUITE_P(MenuScreen, MenuTitle,
                         ::testing::Values(TitleCase{16, 12}, TitleCase{15, 13}, TitleCase{30, 5}, TitleCase{39, 1},
                                           TitleCase{40, 1}, TitleCase{45, 1}, TitleCase{200, 1}));

TEST(MenuScreen, CutsLongVersionsAndLessonTitlesAtTheEdge) {
  const std::string longTitle(50, 'L');
  const MenuRun reference = runMenu("Suite\r\n1.0\r\n2\r\nLesson,p\r\nLesson,q\r\n", "");
  const MenuRun run = runMenu("Suite\r\n1.0.2-beta\r\n2\r\n" + longTitle + ",p\r\nLesson,q\r\n", "");

  // Columns 35 to 40 hold six characters, so the rest of "v1.0.2-beta" is cut.
  EXPECT_EQ(cells(run, 2, 35, 6), "v1.0.2");
  // From column 5 there is room for 36 of the 50 letters. The blank row 6 and the second lesson in
  // its usual row 7 show that the rest did not wrap.
  EXPECT_EQ(cells(run, 5, 5, 36), std::string(36, 'L'));
  EXPECT_EQ(cells(run, 6, 4, 37), std::string(37, ' '));
  EXPECT_EQ(cells(run, 7, 5, 6), "Lesson");
  for (int y = 16; y < 24; ++y)
    for (int x = 0; x < screenWidth; ++x) ASSERT_EQ(run.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
}

TEST(MenuScreen, ShowsHighBytesAsPcCharactersAndNeverBeeps) {
  const MenuRun run = runMenu("Caf\x82\x07\r\n1.0\r\n1\r\n\x84pfel \x07z\xE4hlen,p\r\n", "");
  // Compares a cell with the font's glyph pixel by pixel, colour 3 on 0. The highest bit of each
  // glyph byte is the leftmost pixel.
  auto cellIs = [&](int row, int column, unsigned char code) {
    const Glyph& glyph = glyphFor(code);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (run.pixel(8 * (column - 1) + x, 8 * (row - 1) + y) != ((glyph[y] & (0x80 >> x)) ? 3 : 0)) return false;
    return true;
  };
  EXPECT_EQ(cells(run, 2, 18, 3), "Caf");
  EXPECT_TRUE(cellIs(2, 21, 0x82));
  EXPECT_TRUE(cellIs(5, 5, 0x84));
  // Byte 7 takes up column 11 as a blank, hence the two blanks before the z and the 0xE4 in column
  // 13.
  EXPECT_EQ(cells(run, 5, 6, 7), "pfel  z");
  EXPECT_TRUE(cellIs(5, 13, 0xE4));
  EXPECT_EQ(cells(run, 5, 14, 4), "hlen");
  EXPECT_TRUE(run.events("beep").empty());
}

// Binary mode keeps the bytes as saved. A file that cannot be opened gives an empty string, which
// the first checks of the test below catch.
std::string fixture(const char* name) {
  std::ifstream in(std::filesystem::path(MENU_FIXTURES) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A teacher's editor saves UTF-8: the menu shows what a file written in the
// PC's own characters shows, the editor's dash and curly quotes (which the set
// lacks) as the plain ones, quoting as those do.
TEST(MenuScreen, ShowsAUtf8FileAsTheSameMenuInPcCharacters) {
  const std::string utf8 = fixture("utf8_menu.dat"), pc = fixture("pc_menu.dat");
  // If an editor saved both fixtures in the same encoding, comparing their screens would prove
  // nothing, so each must hold its own bytes for the same name.
  ASSERT_NE(utf8.find("M\xc3\xbcller"), std::string::npos);
  ASSERT_NE(pc.find("M\x81ller"), std::string::npos);
  const MenuRun fromUtf8 = runMenu(utf8, ""), fromPc = runMenu(pc, "");
  EXPECT_EQ(cells(fromPc, 2, 9, 16), "Klasse 2b - Mme ");
  EXPECT_EQ(cells(fromPc, 5, 5, 12), "Addition 'f?");
  // The comma here is part of the title, although an unquoted one ends the title in a menu line.
  EXPECT_EQ(cells(fromPc, 7, 5, 10), "Z?hlen, ? ");
  // The text checks above read only the PC run. This holds the UTF-8 run to it in every pixel,
  // including the cells that read back as '?'.
  EXPECT_EQ(fromUtf8.frame(), fromPc.frame());
}

}  // namespace
}  // namespace suite::testing
