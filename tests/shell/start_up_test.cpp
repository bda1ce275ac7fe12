// SPDX-License-Identifier: GPL-3.0-or-later
// The restart test and the full start-up with its tables.
#include <gtest/gtest.h>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// Puts a Bench's lesson into a known state, calls restartTest or startUp, and checks which fields
// survive and which go back to their first values. The later tests read the tables and the random
// numbers a lesson starts with.
TEST(RestartTest, KeepsTheStateUntilTheLessonsPeriodIsReached) {
  struct Case {
    const LessonProfile* profile;
    int gameCount;
    bool kept;
  };
  // The cases stand on both sides of the limit: pivolen keeps its state at game 3 and loses it at
  // 4, while tamsik still keeps it at 4 and loses it at 5.
  for (const Case& c : {Case{&pivolenProfile, 3, true}, Case{&pivolenProfile, 4, false}, Case{&tambelProfile, 4, false},
                        Case{&tamsikProfile, 4, true}, Case{&tamsikProfile, 5, false}}) {
    Bench bench("", *c.profile);
    LessonState& state = bench.lesson.state;
    state.replayed = true;
    state.gameCount = c.gameCount;
    state.firstName = "Anne";
    state.pausedSinceStartUp = true;
    restartTest(bench.lesson);
    EXPECT_EQ(state.firstName, c.kept ? "Anne" : "") << c.profile->programName << " game " << c.gameCount;
    EXPECT_EQ(state.gameCount, c.kept ? c.gameCount : 0);
    EXPECT_EQ(state.replayed, c.kept);
    EXPECT_EQ(state.pausedSinceStartUp, c.kept);  // the next plain pause 2 s, or 1.5 s after a start-up
  }
}

TEST(StartUp, ResetsEverythingAndReadsTheTables) {
  Bench bench("", tamsikProfile);
  LessonState& state = bench.lesson.state;
  // These fields and the screen are first set away from what startUp must leave, since otherwise
  // the checks would pass even if it reset nothing.
  state.samePlayer = true;
  state.bannerSaved = true;
  state.rightCount = 4;
  state.pausedSinceStartUp = true;
  bench.console.fillBox(0, 0, 319, 199, 3);
  startUp(bench.lesson);
  EXPECT_FALSE(state.samePlayer);
  EXPECT_FALSE(state.bannerSaved);
  EXPECT_EQ(state.rightCount, 0);
  EXPECT_FALSE(state.pausedSinceStartUp);  // the first plain pause lasts 1.5 s
  EXPECT_EQ(bench.console.pixel(160, 100), 0);
  EXPECT_EQ(bench.console.displayMode(), DisplayMode::colour);

  // The tables count from 0, so optionNames[2] belongs to option 3 and optionLabels[3] reads "4.
  // ".
  const LessonTables& t = state.tables;
  EXPECT_EQ(t.optionNames[2], "Step-by-Step Problems");
  EXPECT_EQ(t.optionLabels[3], "4. ");
  EXPECT_EQ(t.optionDescriptions[0], "With the demonstration you can learn by just watching what I do.");
  EXPECT_EQ(t.optionDescriptions[4],
            "I will \"walk you through\" the procedures and make sure you get the correct answer.");
  EXPECT_EQ(t.optionDescriptions[11], "I will keep your score.");
  EXPECT_EQ(t.praiseWords[1], "Give me five!");
  EXPECT_EQ(t.commaMarkValues, (std::array<std::int16_t, 7>{8, 0, 0, -4096, -4096, -16381, 15}));
  EXPECT_EQ(t.columnNames[5], "hundred-thousands");
  EXPECT_EQ(t.borrowColumnNames[1], "tens");
}

TEST(StartUp, PivolensFirstPraiseHasAnEmptyTopLine) {
  // The tables are read without a call to startUp here, so building the Bench must already have
  // filled them.
  Bench bench;
  const LessonTables& t = bench.lesson.state.tables;
  EXPECT_EQ(t.praiseTop[0], "");
  EXPECT_EQ(t.praiseBottom[0], "Great!");
  EXPECT_EQ(t.optionNames[3], "Speed Drill");
}

TEST(StartUp, SeedsTheRandomNumbersFromTheClock) {
  // Each call builds a new Bench, so the fraction is the first one drawn after seeding and equal
  // clocks must give exactly equal values.
  auto first = [](double clock) {
    Bench bench("", pivolenProfile, clock);
    return bench.console.randomFraction();
  };
  EXPECT_EQ(first(1000), first(1000));
  EXPECT_NE(first(1000), first(2000));
}

}  // namespace
}  // namespace suite::testing
