// SPDX-License-Identifier: GPL-3.0-or-later
// Right answers, the report with its sentence and percentage, the
// play-again questions and the hand-back to the menu program.
#include <gtest/gtest.h>

#include <set>

#include "lessons/facts/facts_lessons.h"
#include "lessons/long/long_lessons.h"
#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// Plays lessons from key scripts and reads the report off the last frame, then calls rightAnswer
// on a Bench for the praise and the score. Most report tests swap the lesson's routines for
// giveCounts, which copies these two shared numbers into the lesson's state, so the sentence can
// be checked without solving problems. They must be set before the LessonRun is built, since
// building it plays the whole script.
int givenRight = 0, givenTries = 0;
void giveCounts(Lesson& lesson) {
  lesson.state.rightCount = givenRight;
  lesson.state.tryCount = givenTries;
}
// The counts are in the state before the banner waits, so a key that abandons the game there finds
// them already set.
void giveCountsThenBanner(Lesson& lesson) {
  giveCounts(lesson);
  showContinueBanner(lesson);
}

constexpr LessonRoutines reporting = everyOption(giveCounts);

std::string sentenceRow(const LessonRun& run, int row) { return run.text(row); }

TEST(Report, TheSentenceWrapsOnRowsTwelveFourteenAndSixteen) {
  givenRight = 7, givenTries = 10;
  // N answers the yes-or-no question before the names, 1 picks the option and 5 the count of
  // problems. The script ends at the play-again question, so the report is still on the last
  // frame.
  LessonRun run(pivolenProfile, reporting, "NaNNE{enter}smith{enter}15");
  EXPECT_EQ(sentenceRow(run, 12), " You got 7 right in");
  EXPECT_EQ(sentenceRow(run, 13), "");
  EXPECT_EQ(sentenceRow(run, 14), " 10 tries, Anne.");
  EXPECT_EQ(sentenceRow(run, 16), " That's 70%.");
  EXPECT_EQ(run.text(17), " Do you want to play again?");
  EXPECT_EQ(run.count("report", "7 10 70"), 1);
}

TEST(Report, ThePercentageIsRoundedHalfUp) {
  struct Case {
    int right, tries;
    std::string last;
  };
  // 1 of 8 is 12.5%, which rounding half to even would show as 12; 3 of 8 is 37.5%, where both
  // ways give 38.
  for (const Case& c : {Case{2, 3, " That's 67%."}, Case{1, 8, " That's 13%."}, Case{0, 5, " That's 0%."},
                        Case{3, 8, " That's 38%."}, Case{20, 20, " That's 100%."}}) {
    givenRight = c.right, givenTries = c.tries;
    LessonRun run(tambelProfile, reporting, "Nanne{enter}smith{enter}35");
    EXPECT_EQ(sentenceRow(run, 16), c.last) << c.right << " of " << c.tries;
  }
}

TEST(Report, AFirstNameOfTwoLettersStaysAsTyped) {
  givenRight = 1, givenTries = 4;
  // capitalizeName by itself turns "al" into "Al", so the exception for two letters is made by the
  // report's caller side, not by that function.
  LessonRun run(pivolenProfile, reporting, "NaL{enter}b{enter}15");
  EXPECT_EQ(sentenceRow(run, 14), " 4 tries, aL.");
}

TEST(Report, EscAtABannerReportsTheCountsReachedSoFar) {
  givenRight = 2, givenTries = 3;
  const LessonRoutines routines = everyOption(giveCountsThenBanner);
  LessonRun run(pivolenProfile, routines, "Nanne{enter}smith{enter}39x{esc}");
  EXPECT_EQ(sentenceRow(run, 12), " You got 2 right in");
  EXPECT_EQ(sentenceRow(run, 14), " 3 tries, Anne.");
  EXPECT_EQ(sentenceRow(run, 16), " That's 67%.");
}

// Every lesson counts the problems of a scored game as they begin, so a full
// game of 6 reports 6 tries, the last problem not counted twice.
TEST(Report, AFullScoredGameReportsEachProblemAsOneTry) {
  // The size keys are typed between the names and the option, and are needed here because the
  // lessons run with their own routines.
  const struct {
    const LessonProfile* profile;
    std::string sizeKeys;
  } lessons[] = {{&pivolenProfile, ""}, {&pivostaProfile, ""}, {&tambelProfile, "22"}, {&tamsikProfile, "2"}};
  std::string answers;
  // The zeros and blanks only keep the game moving; whether an answer is right does not matter, as
  // only the tries are checked.
  for (int i = 0; i < 40; ++i) answers += "0 ";
  for (const auto& lesson : lessons) {
    LessonRun run(*lesson.profile, lesson.profile->routines,
                  "Nanne{enter}smith{enter}" + lesson.sizeKeys + "46" + answers);
    EXPECT_EQ(sentenceRow(run, 14), " 6 tries, Anne.") << lesson.profile->programName;
  }
}

TEST(Report, AScoredGameThatPosedNoProblemShowsNoSentence) {
  // With no tries there is nothing to divide by, so the sentence is left out, unlike 0 of 5, which
  // reports 0%. The play-again question still comes.
  givenRight = 0, givenTries = 0;
  LessonRun run(pivolenProfile, reporting, "Nanne{enter}smith{enter}45");
  EXPECT_EQ(sentenceRow(run, 12), "");
  EXPECT_EQ(run.text(17), " Do you want to play again?");
}

TEST(Report, TwoNosHandBackToTheMenu) {
  for (const LessonProfile* profile : {&pivolenProfile, &tamsikProfile}) {
    LessonRun run(*profile, LessonRoutines{}, "Nanne{enter}smith{enter}13NN");
    EXPECT_EQ(run.handedOverTo, "quorix");
    EXPECT_EQ(run.count("run", "quorix"), 1);
    // The row is compared untrimmed: 15 characters and 25 blanks fill all 40 columns, so nothing
    // of the old row may remain.
    EXPECT_EQ(run.row(25), "Loading Menu..." + std::string(25, ' '));
    EXPECT_EQ(run.text(17), " Do you want to play again? N");
    const std::string question = std::string(profile->anyoneElseQuestion);
    EXPECT_EQ(run.text(19), " " + question + "N");
  }
  EXPECT_EQ(std::string(tamsikProfile.anyoneElseQuestion), "Does anyone else want to play? ");
}

TEST(Report, AWholeRunThroughTheSuiteEndsWithTheHandOver) {
  // Spaces for the banners of whatever problems the lesson poses; the
  // play-again question drops those it does not need.
  SuiteRun run("Nanne{enter}smith{enter}11" + std::string(8, ' ') + "NN");
  run.run("pivosta");
  EXPECT_EQ(run.count("run", "quorix"), 1);
}

// The defaulted comparison gives both the order std::set needs and the equality EXPECT_EQ uses.
struct Praise {
  std::string top, bottom;
  friend auto operator<=>(const Praise&, const Praise&) = default;
};

TEST(RightAnswer, PivolenCountsPraisesOnTwoLinesAndShowsTheScore) {
  Bench bench("", pivolenProfile);
  bench.lesson.state.option = 3;
  std::set<Praise> seen;
  for (int i = 1; i <= 24; ++i) {
    bench.console.fillBox(0, 48, 319, 63, 0);
    rightAnswer(bench.lesson);
    EXPECT_EQ(bench.lesson.state.rightCount, i);
    seen.insert({trimmed(bench.row(7).substr(33)), trimmed(bench.row(8).substr(33))});
  }
  EXPECT_EQ(seen, (std::set<Praise>{{"", "Great!"}, {"Good", "job!"}, {"Very", "good!"}, {"Nice", "work!"}}));
  // The score is set right-aligned in four columns, from column 33 on.
  EXPECT_EQ(bench.row(4).substr(32, 4), "  24");
  int tunes = 0;
  for (const LoggedEvent& e : bench.platform.log()) tunes += e.event == "tune" && e.detail == rightTune;
  EXPECT_EQ(tunes, 24);
}

TEST(RightAnswer, PivostaScoresOnlyInTheScoredOptionsAndPraisesItsSpeedDrillEveryThirdTime) {
  Bench bench("", pivostaProfile);
  bench.lesson.state.option = 2;
  rightAnswer(bench.lesson);
  EXPECT_EQ(bench.lesson.state.rightCount, 0);
  EXPECT_NE(trimmed(bench.row(7).substr(29)), "");
  EXPECT_EQ(trimmed(bench.row(4)), "");

  // Option 2 left the count at 0, so from here the score equals i, while praise shows only at 3
  // and 6.
  bench.lesson.state.option = 4;
  for (int i = 1; i <= 6; ++i) {
    bench.console.fillBox(0, 48, 319, 55, 0);
    rightAnswer(bench.lesson);
    EXPECT_EQ(bench.row(4).substr(32, 4), "   " + std::to_string(i));
    EXPECT_EQ(trimmed(bench.row(7)) != "", i % 3 == 0) << i;
  }
}

TEST(RightAnswer, TheLongLessonsSlideThePraiseToEndAtColumnNineteen) {
  for (const LessonProfile* profile : {&tambelProfile, &tamsikProfile}) {
    Bench bench("", *profile);
    bench.lesson.state.option = 4;
    bench.console.moveCursor(7, 1);
    // The x's give the slide something to wipe: afterwards the row must hold the praise alone. A
    // praise of 13 letters, ending in column 19, has 6 blanks before it.
    bench.console.printText(std::string(36, 'x'));
    rightAnswer(bench.lesson, 7);
    const std::string row = bench.row(7);
    const std::string praise = trimmed(row).substr(row.find_first_not_of(' '));
    EXPECT_EQ(row.find_last_not_of(' '), 18u) << row;
    EXPECT_EQ(std::set<std::string_view>(profile->praiseWords.begin(), profile->praiseWords.end()).count(praise), 1u);
    EXPECT_EQ(row.substr(0, 19 - praise.size()), std::string(19 - praise.size(), ' '));
  }
}

}  // namespace
}  // namespace suite::testing
