// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "platform/font.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"
#include "tools/png_writer.h"

namespace suite {
namespace {

// Drives a Console on a headless platform and checks its text output through pixels, the cursor
// position and what the platform recorded. The platform is declared first because the console is
// built on it. Googletest makes a new fixture for each test, so no screen or cursor carries over.
// Several tests first fill the screen with a colour other than 0, so that a cell erased to black
// differs from one left untouched.
struct TextTest : ::testing::Test {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};

  // Every pixel of cell (row, column) has this colour.
  bool cellIs(int row, int column, int colour) const {
    // Rows and columns count from 1 and a cell is 8 by 8 pixels, so cell (3, 5) covers x 32 to 39
    // and y 16 to 23.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (console.pixel(8 * (column - 1) + x, 8 * (row - 1) + y) != colour) return false;
    return true;
  }
};

TEST_F(TextTest, ASpaceErasesTheWholeCell) {
  console.fillBox(0, 0, 319, 199, 2);
  console.moveCursor(3, 5);
  console.printText(" ");
  EXPECT_TRUE(cellIs(3, 5, 0));
  EXPECT_TRUE(cellIs(3, 4, 2));
  EXPECT_TRUE(cellIs(3, 6, 2));
  EXPECT_TRUE(cellIs(2, 5, 2));
  EXPECT_TRUE(cellIs(4, 5, 2));
}

TEST_F(TextTest, GlyphsAreWhiteOnBlack) {
  console.fillBox(0, 0, 319, 199, 1);
  console.moveCursor(10, 20);
  console.printText("A");
  const Glyph& glyph = glyphFor('A');
  // An empty glyph would let the loop below pass on a blank cell.
  ASSERT_NE(glyph, Glyph{});
  // Cell (10, 20) starts at x = 8 * 19 = 152 and y = 8 * 9 = 72; bit 0x80 of a glyph row is its
  // leftmost pixel.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(console.pixel(152 + x, 72 + y), (glyph[y] & (0x80 >> x)) ? 3 : 0);
  EXPECT_EQ(console.cursorColumn(), 21);
}

TEST_F(TextTest, CursorLeftSpaceCursorLeftUntypesALetter) {
  console.fillBox(0, 0, 319, 199, 2);
  console.moveCursor(5, 10);
  console.printText("A");
  // Cursor-left goes from column 11 to 10, the space blanks the A and steps back to 11, and the
  // second cursor-left ends on 10.
  console.printText("\x1d \x1d");
  EXPECT_EQ(console.cursorRow(), 5);
  EXPECT_EQ(console.cursorColumn(), 10);
  EXPECT_TRUE(cellIs(5, 10, 0));
  EXPECT_TRUE(cellIs(5, 11, 2)) << "cursor-left must not touch a cell";
}

TEST_F(TextTest, BellBeepsWithoutMovingOrDrawing) {
  console.fillBox(0, 0, 319, 199, 2);
  console.moveCursor(7, 8);
  const FrameBuffer before = console.frame();
  console.printText("\x07");
  EXPECT_EQ(console.frame(), before);
  EXPECT_EQ(console.cursorRow(), 7);
  EXPECT_EQ(console.cursorColumn(), 8);
  ASSERT_EQ(platform.log().size(), 1u);
  EXPECT_EQ(platform.log()[0].event, "beep");
  ASSERT_EQ(platform.tones().size(), 1u);
  EXPECT_GT(platform.tones()[0].tone.frequency, 0);
  EXPECT_GT(platform.tones()[0].tone.soundSeconds, 0);
}

TEST_F(TextTest, CursorMovesAfterPrinting) {
  const struct {
    int row, column;
    std::string text;
    bool lineEnd;
    int endRow, endColumn;
  } cases[] = {
      {2, 39, "abc", false, 3, 2},  // wraps after column 40
      {2, 40, "x", false, 3, 1},   {4, 6, "hi", true, 5, 1},
      {4, 6, "", true, 5, 1},      {25, 1, std::string(39, 'z'), false, 25, 40},
  };
  for (const auto& c : cases) {
    console.moveCursor(c.row, c.column);
    if (c.lineEnd)
      console.printLine(c.text);
    else
      console.printText(c.text);
    EXPECT_EQ(console.cursorRow(), c.endRow) << c.text;
    EXPECT_EQ(console.cursorColumn(), c.endColumn) << c.text;
  }
  // The order of the cases matters here: the first leaves "ab" in columns 39 and 40 and wraps the
  // c to row 3, then the second puts its x over the b.
  EXPECT_EQ(rowText(console.frame(), 2).substr(38), "ax");
  EXPECT_EQ(rowText(console.frame(), 3).substr(0, 2), "c ");
}

TEST_F(TextTest, ThirtyNineCharactersOnTheLastRowLeaveTheRestAlone) {
  // Row 25 is y 192 to 199, so the pattern covers the 24 text rows above it.
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < screenWidth; ++x) console.setPixel(x, y, (x + y) % 4);
  const FrameBuffer before = console.frame();
  const std::string text = "Loading Menu... and some more letters.";
  // 38 characters and the "!" make 39, one short of the row, so the cursor stops in column 40
  // without wrapping.
  ASSERT_EQ(text.size() + 1, 39u);
  console.moveCursor(25, 1);
  console.printText(text + "!");
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 192 * screenWidth, console.frame().begin()));
  EXPECT_EQ(rowText(console.frame(), 25), text + "! ");
}

TEST_F(TextTest, GreyThenColourModeGivesAClearedColourScreen) {
  console.fillBox(0, 0, 319, 199, 3);
  console.moveCursor(12, 30);
  console.setGraphicsMode(false);
  EXPECT_EQ(console.displayMode(), DisplayMode::grey);
  // Moves and prints again in grey mode, so that the switch back to colour has a mark to clear and
  // a cursor to send home.
  console.moveCursor(12, 30);
  console.printText("x");
  console.setGraphicsMode(true);
  EXPECT_EQ(console.displayMode(), DisplayMode::colour);
  EXPECT_EQ(console.frame(), FrameBuffer{});
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
}

// A row or column beyond the grid goes to the nearest edge (the menu can
// centre a long title at column 0).
TEST_F(TextTest, MoveCursorClampsToTheGrid) {
  const struct {
    int row, column, endRow, endColumn;
  } cases[] = {{0, 0, 1, 1}, {26, 41, 25, 40}, {-5, 20, 1, 20}, {10, 99, 10, 40}, {13, -3, 13, 1}};
  for (const auto& c : cases) {
    console.moveCursor(c.row, c.column);
    EXPECT_EQ(console.cursorRow(), c.endRow);
    EXPECT_EQ(console.cursorColumn(), c.endColumn);
  }
  console.moveCursor(3, 0);
  console.printText("T");
  EXPECT_EQ(rowText(console.frame(), 3).substr(0, 2), "T ");
}

TEST_F(TextTest, TheCursorIsAnOverlayOnTheBottomScanLine) {
  console.setCursorShape(7);
  console.setCursorVisible(true);
  console.moveCursor(25, 40);
  console.present();
  EXPECT_EQ(console.frame(), FrameBuffer{});
  EXPECT_EQ(console.getImage(312, 192, 319, 199), ImageBlock(8, 8));

  const auto pixels = screenPixels(platform.lastFrame(), platform.lastMode(), platform.lastCursor());
  for (int y = 190; y < screenHeight; ++y) {
    for (int x = 300; x < screenWidth; ++x) {
      const Rgb p = pixels[y * screenWidth + x];
      const bool lit = y == 199 && x >= 312;
      // Together the two checks demand pure white or pure black, so a pixel of another colour
      // fails at least one.
      EXPECT_EQ(p.r == 0xFF && p.g == 0xFF && p.b == 0xFF, lit) << x << "," << y;
      EXPECT_EQ(p.r == 0 && p.g == 0 && p.b == 0, !lit) << x << "," << y;
    }
  }

  console.setCursorVisible(false);
  console.present();
  const auto hidden = screenPixels(platform.lastFrame(), platform.lastMode(), platform.lastCursor());
  EXPECT_EQ(hidden[199 * screenWidth + 315].r, 0);
}

}  // namespace
}  // namespace suite
