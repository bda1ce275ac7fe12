// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed pieces of drawing: area clears, the work frame, the score panel
// and the boxed hint line.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// Runs the shell's shared drawing routines on a Bench and samples pixels on, inside and just
// outside the edges they must reach. The tests of clearing first put down other colours, with
// paintAll or fillBox, because on a fresh black screen a black pixel would prove nothing. Where
// the geometry depends on the lesson, the same checks run for two profiles, with edges taken from
// the profile or from a table of cases.
void paintAll(Console& console) { console.fillBox(0, 0, 319, 199, 2); }

TEST(ClearFromRow, ClearsFromTheTopOfTheRowDown) {
  // Text rows are eight pixels high and count from 1, so row 6 starts at 8 * 5 = 40 and row 8 at
  // 56. The line just above must keep its colour.
  for (const auto& [row, top] : {std::pair{6, 40}, std::pair{8, 56}}) {
    Bench bench;
    paintAll(bench.console);
    clearFromRow(bench.lesson, row);
    EXPECT_EQ(bench.console.pixel(319, top - 1), 2);
    EXPECT_EQ(bench.console.pixel(0, top), 0);
    EXPECT_EQ(bench.console.pixel(319, 199), 0);
  }
}

TEST(WorkFrame, StripesTheBandBetweenTheTwoBoxes) {
  for (const LessonProfile* profile : {&pivolenProfile, &pivostaProfile}) {
    Bench bench("", *profile);
    drawWorkFrame(bench.lesson);
    const Console& c = bench.console;
    EXPECT_EQ(c.pixel(10, 50), 1);
    EXPECT_EQ(c.pixel(profile->frameOuterRight, 140), 1);
    EXPECT_EQ(c.pixel(profile->frameInnerRight, 135), 1);
    EXPECT_EQ(c.pixel(12, 52), 0);
    EXPECT_EQ(c.pixel(13, 52), 3);
    // Odd columns of the band are colour 3 and even ones 0. The right edge differs between
    // lessons, so the parity of the sampled column decides which is expected.
    EXPECT_EQ(c.pixel(profile->frameOuterRight - 2, 100), (profile->frameOuterRight - 2) % 2 == 1 ? 3 : 0);
    EXPECT_EQ(c.pixel(13, 100), 3);
    // Column 101 is odd, so stripes that spilled into the inner box would show as 3 here.
    EXPECT_EQ(c.pixel(101, 100), 0);  // inside stays black
  }
}

TEST(ClearWorkArea, PaintsTheBandWithTheProblemsTileAndClearsTheRest) {
  Bench bench;
  drawWorkFrame(bench.lesson);
  bench.console.fillBox(20, 60, 30, 70, 3);
  bench.console.fillBox(250, 50, 260, 60, 3);
  bench.console.fillBox(0, 150, 319, 199, 3);
  clearWorkArea(bench.lesson, TileString{'\x66', '\x56'});  // 1,2,1,2 then 1,1,1,2
  const Console& c = bench.console;
  EXPECT_EQ(c.pixel(25, 65), 0);
  EXPECT_EQ(c.pixel(255, 55), 0);
  EXPECT_EQ(c.pixel(100, 180), 0);
  // A tile byte holds four pixels of two bits, and successive bytes serve successive rows, counted
  // from the corner of the screen. Row 52 takes the first byte, 1,2,1,2, so x 12 gives 1 and x 13
  // gives 2; row 53 takes 1,1,1,2, so x 13 gives 1.
  EXPECT_EQ(c.pixel(12, 52), 1);
  EXPECT_EQ(c.pixel(13, 52), 2);
  EXPECT_EQ(c.pixel(13, 53), 1);
  EXPECT_EQ(c.pixel(15, 55), 1);  // the inner box
}

// Tile 4 holds colour 1, the border of the band's fill; the next problem's
// tile must still reach every pixel of the band.
TEST(ClearWorkArea, TheBandTakesTheNextTileAfterTileFour) {
  for (const LessonProfile* profile : {&pivolenProfile, &pivostaProfile}) {
    SCOPED_TRACE(profile->title);
    Bench bench("", *profile);
    drawWorkFrame(bench.lesson);
    clearWorkArea(bench.lesson, TileString{'\x66', '\x56'});
    clearWorkArea(bench.lesson, TileString{'\xCC'});  // 3,0,3,0 on every row
    const Console& c = bench.console;
    int wrong = 0;
    for (int y = 51; y <= 139; ++y)
      for (int x = 11; x < profile->frameOuterRight; ++x) {
        // The loops stay within the outer box's lines; this leaves out the inner box, lines
        // included, so just the band is compared.
        const bool inBand = x < 15 || x > profile->frameInnerRight || y < 55 || y > 135;
        if (inBand) wrong += c.pixel(x, y) != (x % 2 == 0 ? 3 : 0);
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(c.pixel(15, 55), 1);  // the inner box
    EXPECT_EQ(c.pixel(profile->frameInnerRight, 135), 1);
    EXPECT_EQ(c.pixel(profile->frameOuterRight, 140), 1);
  }
}

TEST(ScorePanel, ShowsScoreInItsWindowRightAlignedInFourPlaces) {
  struct Case {
    const LessonProfile* profile;
    int shift, column;
  };
  for (const Case& k : {Case{&pivolenProfile, 0, 33}, Case{&tamsikProfile, 8, 34}}) {
    Bench bench("", *k.profile);
    bench.lesson.state.rightCount = 7;
    drawScorePanel(bench.lesson);
    const Console& c = bench.console;
    // A text column is eight pixels wide, so a panel moved right by 8 has its number one column
    // further on, at 34 and not 33.
    const int s = k.shift;
    EXPECT_EQ(c.pixel(248 + s, 6), 3);
    EXPECT_EQ(c.pixel(305 + s, 38), 3);
    EXPECT_EQ(c.pixel(250 + s, 8), 2);
    EXPECT_EQ(c.pixel(302 + s, 36), 2);
    EXPECT_EQ(c.pixel(253 + s, 17), 0);
    EXPECT_EQ(c.pixel(300 + s, 33), 0);
    EXPECT_EQ(bench.row(4).substr(static_cast<std::size_t>(k.column - 1), 4), "   7");
    // The letters of SCORE stay white, their holes magenta.
    for (int x = 8 * (k.column - 1); x < 8 * (k.column + 4); ++x)
      for (int y = 8; y < 16; ++y) EXPECT_NE(c.pixel(x, y), 0) << x << "," << y;
    bench.lesson.state.rightCount = 20;
    // The panel is not drawn again: the new number has to replace the 7 in place and grow to the
    // left.
    showScore(bench.lesson);
    EXPECT_EQ(bench.row(4).substr(static_cast<std::size_t>(k.column - 1), 4), "  20");
  }
}

TEST(EscHint, IsCentredOnRowTwentyThreeInThreeBoxes) {
  Bench bench("", tambelProfile);
  showEscHint(bench.lesson);
  EXPECT_EQ(bench.row(23).substr(6, 27), "Press <ESC> to start again.");
  // x0 40, y0 173, w 228
  const Console& c = bench.console;
  // The outlines grow narrower and taller in turn: the first has corners (41, 172) and (267, 185),
  // the third (43, 170) and (265, 187).
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(c.pixel(40 + i, 173 - i), i);
    EXPECT_EQ(c.pixel(268 - i, 184 + i), i);
  }
}

}  // namespace
}  // namespace suite::testing
