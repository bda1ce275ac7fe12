// SPDX-License-Identifier: GPL-3.0-or-later
// How long each step of the watched and helped ways of working stays on the
// screen: the pauses between one message and the next.
#include <gtest/gtest.h>

#include <numeric>

#include "tambel_rig.h"
#include "tamsik_rig.h"

namespace suite::testing {
namespace {

// A text standing on a row once the listed pauses have passed since the text before it.
struct Step {
  std::vector<double> pauses;
  std::string row;
};

// A pause ends on the first clock tick at or after its length; the clock is
// read on a fresh tick when the pause starts, so each may run two ticks over.
constexpr double overrunPerPause = 2.0 / 18.2 + 0.01;

void expectSchedule(const std::vector<TimedRow>& seen, const std::vector<Step>& expected) {
  ASSERT_EQ(seen.size(), expected.size() + 1) << "first: " << (seen.empty() ? "" : seen.front().text);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Step& step = expected[i];
    const double least = std::accumulate(step.pauses.begin(), step.pauses.end(), 0.0);
    const double waited = seen[i + 1].seconds - seen[i].seconds;
    EXPECT_EQ(seen[i + 1].text, step.row) << "step " << i + 1;
    EXPECT_GE(waited, least - 1e-6) << step.row;
    EXPECT_LE(waited, least + overrunPerPause * static_cast<double>(step.pauses.size())) << step.row;
  }
}

// The first row of the continue banner, as the text read-back shows it.
bool bannerShown(const std::string& row) { return row != blankRow; }

std::vector<TimedRow> withBanner(const RecordingPlatform& platform, std::vector<TimedRow> messages) {
  const auto strip = platform.rowTimeline(24);
  for (const TimedRow& row : strip)
    if (bannerShown(row.text)) messages.push_back({row.seconds, "banner"});
  return messages;
}

// The first pause after start-up lasts 1.5 seconds, every later one 2; a short
// one 0.5, and the first long one after it 2 again.
TEST(TambelPauses, DemonstrationOfNinetyFivePlusTwentySeven) {
  TambelRig rig(1, {makeAdditionProblem(2, {95, 27})}, "");
  rig.playUntilKeysRunOut();
  expectSchedule(withBanner(rig.platform, rig.platform.rowTimeline(8)),
                 {{{1.5}, rowWith(20, "Carry the 1.")},
                  {{0.5, 2, 2}, rowWith(16, "Add the tens column.")},
                  {{2}, rowWith(20, "Carry the 1.")},
                  {{0.5, 2, 2}, rowWith(12, "Add the hundreds column.")},
                  {{2, 2, 2}, "banner"}});
}

TEST(TambelPauses, ExamplesWithHelpPauseAfterEveryColumnWithDigitsAndOnAWrongDigit) {
  // 58 + 67: the ones right, the tens wrong, the carry out right.
  TambelRig rig(2, {makeAdditionProblem(2, {58, 67})}, "501");
  rig.playUntilKeysRunOut();
  expectSchedule(withBanner(rig.platform, rig.platform.rowTimeline(8)),
                 {{{}, rowWith(2, "Carry the 1.")},
                  {{0.5, 0.5, 2}, rowWith(2, "Add the tens column.")},
                  {{2}, rowWith(2, "Carry the 1.")},
                  {{0.5, 0.5, 2}, rowWith(2, "Add the hundreds column.")},
                  {{}, "banner"}});
  expectSchedule(rig.platform.rowTimeline(22),
                 {{{0.5, 0.5, 2}, rowWith(2, "5 + 6 + 1 = 12")}, {{2, 0.5, 0.5, 2}, blankRow}});
}

TEST(TamsikPauses, DemonstrationOfFiveHundredTwentyThreeMinusTwoHundredEightySeven) {
  TamsikRig rig(1, {makeSubtractionProblem(3, 523, 287)}, "");
  rig.playUntilKeysRunOut();
  expectSchedule(withBanner(rig.platform, rig.platform.rowTimeline(8)),
                 {{{1.5}, rowWith(12, "Borrow from the tens.")},
                  {{0.5, 2, 2, 2}, rowWith(12, "Subtract the tens column.")},
                  {{2}, rowWith(12, "Borrow from the hundreds.")},
                  {{0.5, 2, 2, 2}, rowWith(8, "Subtract the hundreds column.")},
                  {{2, 2, 2}, "banner"}});
  // The borrow figures come a short pause after their message.
  const auto figures = rig.platform.rowTimeline(11);
  ASSERT_GE(figures.size(), 3u);
  EXPECT_NEAR(figures[1].seconds, 1.5 + 0.5, 2 * overrunPerPause);
}

TEST(TamsikPauses, ExamplesWithHelpShowAWrongDigitsExplanationForAPause) {
  // 52 - 17: 4 is wrong for the ones, 3 right for the tens.
  TamsikRig rig(2, {makeSubtractionProblem(2, 52, 17)}, "43");
  rig.playUntilKeysRunOut();
  expectSchedule(withBanner(rig.platform, rig.platform.rowTimeline(8)),
                 {{{1.5}, rowWith(16, "Borrow from the tens.")},
                  {{0.5, 2, 2}, rowWith(12, "Subtract the tens column.")},
                  {{2}, "banner"}});
  expectSchedule(rig.platform.rowTimeline(22), {{{1.5, 0.5}, rowWith(2, "12 - 7 = 5")}, {{2, 2}, blankRow}});
}

}  // namespace
}  // namespace suite::testing
