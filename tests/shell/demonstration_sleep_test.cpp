// SPDX-License-Identifier: GPL-3.0-or-later
// A demonstration sleeps through its pauses: each ends with one wake-up at
// its end, not one at every tick of the clock, in all four lessons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "programs/suite.h"
#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// What a real clock does for a program that uses no processor time: it moves
// only while the program sleeps, by the time asked for in whole milliseconds
// (at least one), as the window's wait sleeps.
class SleepingClock : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  double timeOfDay() override { return timeOfDay_; }
  void idleWait(WaitReason reason, std::optional<double> seconds) override {
    if (!seconds) return HeadlessPlatform::idleWait(reason, seconds);
    if (reason == WaitReason::key && scriptUsedUp()) throw SuiteStop{"the key script is used up"};
    if (slept >= 600) throw SuiteStop{"ten minutes of sleep"};
    ++wakeUps;
    const double asleep = std::max(1.0, std::ceil(*seconds * 1000)) / 1000;
    timeOfDay_ += asleep;
    slept += asleep;
  }
  int wakeUps = 0;
  double slept = 0;

 private:
  double timeOfDay_ = 43200;
};

struct Demonstration {
  const char* program;
  const char* keys;  // to its first problem; it then runs to the banner after it
};

TEST(DemonstrationSleep, WakesOnceAPauseNotOnceATick) {
  for (const Demonstration& d : {Demonstration{"pivolen", "na{enter}b{enter}15"},
                                 {"pivosta", "na{enter}b{enter}15"},
                                 {"tambel", "na{enter}b{enter}2215"},
                                 {"tamsik", "na{enter}b{enter}215"}}) {
    SCOPED_TRACE(d.program);
    if (!findProgram(d.program)) GTEST_SKIP() << d.program << " is not in this build of the suite";
    HeadlessOptions options;
    options.keys = keys(d.keys);
    SleepingClock platform(options);
    runSuite(platform, d.program);
    ASSERT_GT(platform.slept, 5) << "the demonstration's pauses";
    // A tick is 1/18.2 s; the shortest pause, half a second, is ten of them.
    EXPECT_LT(platform.wakeUps / platform.slept, 4) << platform.wakeUps << " wake-ups in " << platform.slept << " s";
  }
}

}  // namespace
}  // namespace suite::testing
