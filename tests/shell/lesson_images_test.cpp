// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures each lesson builds once per start-up.
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// Checks when clearAndEmblem builds a lesson's pictures, which ones each profile gets, and how the
// digits among them are drawn. A Bench comes with its pictures ready, as the digit test relies on,
// so the building tests first empty bench.lesson.images and set gameCount to 0. The build then
// raises gameCount to 1, and a later title screen leaves it alone.
TEST(BuildImages, BuildsTheLessonsPicturesAtTheirSizes) {
  for (const LessonProfile* profile : {&pivolenProfile, &pivostaProfile, &tambelProfile, &tamsikProfile}) {
    SCOPED_TRACE(profile->programName);
    Bench bench("", *profile);
    bench.lesson.images = LessonImages{};
    bench.lesson.state.gameCount = 0;
    clearAndEmblem(bench.lesson);  // the title screen that builds them
    const LessonImages& built = bench.lesson.images;
    EXPECT_EQ(bench.lesson.state.gameCount, 1);
    EXPECT_EQ(built.commaMark.bytes(),
              (std::vector<std::uint8_t>{0x10, 0, 8, 0, 0, 0, 0, 0, 0, 0xf0, 0, 0xf0, 3, 0xc0, 0x0f, 0, 0, 0, 0, 0}));
    for (int d = 0; d <= 9; ++d) {
      EXPECT_EQ(built.digitGlyph[d].width(), 14);
      EXPECT_EQ(built.digitGlyph[d].height(), 14);
    }
    EXPECT_EQ(built.teacherPointing.width(), 71);
    EXPECT_EQ(built.teacherPointing.height(), 87);
    EXPECT_EQ(built.teacherArmsOpen.empty(), !profile->buildsArmsOpenTeacher);
    for (int n = 1; n <= 7; ++n) {
      EXPECT_EQ(built.countPicture[n].empty(), !profile->buildsCountPictures);
      if (profile->buildsCountPictures) {
        EXPECT_EQ(built.countPicture[n].width(), n == 7 ? 38 : 31);
      }
    }
  }
}

TEST(BuildImages, TheFirstTitleScreenAfterAStartUpBuildsThemAndLaterOnesDoNot) {
  Bench bench;
  bench.lesson.state.gameCount = 0;
  bench.lesson.images = LessonImages{};
  clearAndEmblem(bench.lesson);
  EXPECT_FALSE(bench.lesson.images.teacherPointing.empty());
  EXPECT_EQ(bench.lesson.state.gameCount, 1);
  bench.lesson.state.gameCount = 2;
  // The emptied picture is the witness: a second build would fill it again. The emblem must still
  // be drawn, hence the pixel checked at the end.
  bench.lesson.images.teacherPointing = ImageBlock{};
  clearAndEmblem(bench.lesson);
  EXPECT_TRUE(bench.lesson.images.teacherPointing.empty());
  EXPECT_EQ(bench.lesson.state.gameCount, 2);
  EXPECT_EQ(bench.console.pixel(37, 20), 2);
}

TEST(LargeDigits, AreStampedWhiteAndAValueThatIsNoDigitDrawsNothing) {
  Bench bench;
  drawDigit(bench.lesson, 7, 20, 20);
  EXPECT_EQ(bench.console.pixel(24, 23), 3);
  EXPECT_EQ(bench.console.pixel(20, 20), 0);
  const FrameBuffer before = bench.console.frame();
  // -1 and 10 lie just outside the ten glyphs, 0 to 9. Comparing whole frames catches a stray mark
  // anywhere, not just near x 60.
  for (const int notADigit : {-1, 10, -10, 17}) drawDigit(bench.lesson, notADigit, 60, 20);
  EXPECT_EQ(bench.console.frame(), before);
  // The tint is given a place and a colour but no digit: it recolours the 7 already standing
  // there.
  tintDigit(bench.lesson, 20, 20, 1);
  EXPECT_EQ(bench.console.pixel(24, 23), 1);
}

}  // namespace
}  // namespace suite::testing
