// SPDX-License-Identifier: GPL-3.0-or-later
// The continue banner: drawn stroke by stroke, captured, put back, its tune
// and its keys.
#include <gtest/gtest.h>

#include "images/catalogue.h"
#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

ImageBlock strip(const Console& console) { return console.getImage(0, 177, 319, 199); }

ImageBlock bannerOnBlack() {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console(platform);
  for (const std::string_view s : images::continueBannerStrings()) console.drawString(s);
  return strip(console);
}

// A pixel of the top row that the strokes leave black, for a mark that only
// a put-back copy can carry.
int markX() {
  const ImageBlock banner = bannerOnBlack();
  int x = 0;
  while (banner.pixel(x, 0) != 0) ++x;
  return x;
}

void showAndClear(Bench& bench) {
  bench.type(" ");
  showContinueBanner(bench.lesson);
  bench.console.fillBox(0, 168, 320, 200, 0);
}

TEST(ContinueBanner, IsDrawnFirstAndThenPutBackWithTheSamePixels) {
  Bench bench("", pivostaProfile);
  bench.type(" ");
  showContinueBanner(bench.lesson);
  const ImageBlock drawn = strip(bench.console);
  EXPECT_EQ(drawn, bannerOnBlack());
  EXPECT_EQ(bench.lesson.images.continueBanner, drawn);
  EXPECT_TRUE(bench.lesson.state.bannerSaved);

  bench.console.fillBox(0, 168, 320, 200, 0);
  const int mark = markX();
  bench.lesson.images.continueBanner.setPixel(mark, 0, 3);
  bench.type(" ");
  showContinueBanner(bench.lesson);
  EXPECT_EQ(bench.console.pixel(mark, 177), 3);
  bench.console.setPixel(mark, 177, 0);
  EXPECT_EQ(strip(bench.console), drawn);
}

TEST(ContinueBanner, WhileTheScoreIsZeroAllButPivostaDrawItAfresh) {
  for (const LessonProfile* profile : {&pivolenProfile, &pivostaProfile, &tambelProfile, &tamsikProfile}) {
    SCOPED_TRACE(profile->programName);
    Bench bench("", *profile);
    const int mark = markX();
    showAndClear(bench);
    bench.lesson.images.continueBanner.setPixel(mark, 0, 3);
    bench.type(" ");
    showContinueBanner(bench.lesson);
    EXPECT_EQ(bench.console.pixel(mark, 177), profile->bannerRedrawnWhileScoreZero ? 0 : 3);

    bench.console.fillBox(0, 168, 320, 200, 0);
    bench.lesson.state.rightCount = 1;
    bench.lesson.images.continueBanner.setPixel(mark, 0, 3);
    bench.type(" ");
    showContinueBanner(bench.lesson);
    EXPECT_EQ(bench.console.pixel(mark, 177), 3) << "with a score the copy is put back";
  }
}

// Text left on the strip (the first page of instructions runs into it) shows
// under the strokes, but the copy put back later is the banner alone.
TEST(ContinueBanner, TheCopyIsTakenWithoutWhatLayOnTheStrip) {
  Bench bench("", pivostaProfile);
  bench.console.moveCursor(24, 1);
  bench.console.printText("as often as you wish.");
  const ImageBlock underneath = strip(bench.console);
  bench.type(" ");
  showContinueBanner(bench.lesson);
  EXPECT_EQ(bench.lesson.images.continueBanner, bannerOnBlack());
  const ImageBlock shown = strip(bench.console), banner = bannerOnBlack();
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 320; ++x) {
      const int expected = banner.pixel(x, y) != 0 ? banner.pixel(x, y) : underneath.pixel(x, y);
      ASSERT_EQ(shown.pixel(x, y), expected) << x << "," << y;
    }
}

TEST(ContinueBanner, PlaysTheRightTuneInTheInstructionsAndUnscoredOptions) {
  struct Case {
    const LessonProfile* profile;
    int option;
    bool tune;
  };
  for (const Case& c : {Case{&pivolenProfile, 0, true}, Case{&pivolenProfile, 2, true}, Case{&pivolenProfile, 3, false},
                        Case{&tamsikProfile, 1, true}, Case{&tambelProfile, 4, false}, Case{&pivostaProfile, 0, false},
                        Case{&pivostaProfile, 1, true}, Case{&pivostaProfile, 2, false}}) {
    Bench bench(" ", *c.profile);
    bench.lesson.state.option = c.option;
    showContinueBanner(bench.lesson);
    int tunes = 0;
    for (const LoggedEvent& e : bench.platform.log()) tunes += e.event == "tune" && e.detail == rightTune;
    EXPECT_EQ(tunes, c.tune ? 1 : 0) << c.profile->programName << " option " << c.option;
  }
}

TEST(ContinueBanner, WaitsForSpaceAndAbandonsTheGameOnEsc) {
  Bench bench("ab{enter} ");
  showContinueBanner(bench.lesson);
  EXPECT_TRUE(bench.platform.scriptUsedUp());
  bench.type("x{esc}");
  EXPECT_THROW(showContinueBanner(bench.lesson), GameAbandoned);
}

// A finger on the drawn SPACE bar is SPACE, on the Esc cap ESC; a tap
// anywhere else, "or" between them included, is dropped, and after the
// banner a tap is nothing again.
TEST(ContinueBanner, ItsDrawnCapsTakeTaps) {
  Bench bench("{tap 25 1}");
  showContinueBanner(bench.lesson);
  EXPECT_TRUE(bench.platform.scriptUsedUp());
  bench.type("{tap 12 20}{tap 24 32}{tap 24}{tap 23 40}");
  EXPECT_THROW(showContinueBanner(bench.lesson), GameAbandoned);
  EXPECT_TRUE(bench.platform.scriptUsedUp());
  bench.type("{tap 24 38}a");
  EXPECT_EQ(waitKey(bench.lesson), Key{'a'});
}

}  // namespace
}  // namespace suite::testing
