// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games of the two lessons through the shell, from the title screen to
// the hand-back, with the problems fixed.
#include <gtest/gtest.h>

#include "tambel_rig.h"
#include "tamsik_rig.h"

namespace suite::testing {
namespace {

// Plays whole games through runLesson from a script of keys and compares the report left on the
// screen. The option routines are replaced by plain functions that take their problems from a
// fixed list. Those functions carry no data of their own, so these pointers lead them to the list,
// and a test must set its pointer before it starts the game. The last tests run the questions
// about problem size alone.
FixedProblems<AdditionProblem>* additions = nullptr;
FixedProblems<SubtractionProblem>* subtractions = nullptr;

// Options count from 1 and the table from 0. The list must still hold a problem, since next()
// throws on an empty one.
void playFixedAddition(Lesson& lesson) {
  tambelOptions[static_cast<std::size_t>(lesson.state.option - 1)](lesson, additions->next());
}
void playFixedSubtraction(Lesson& lesson) {
  tamsikOptions[static_cast<std::size_t>(lesson.state.option - 1)](lesson, subtractions->next());
}

// The report rows when the lesson hands back to the menu, left of where
// TAMBEL's teacher stands.
std::vector<std::string> playGame(const LessonProfile& profile, const LessonRoutines& routines,
                                  std::string_view script) {
  // The platform and console stand outside the try block, so the final frame can still be read
  // after the exception that ends the game.
  RecordingPlatform platform(HeadlessOptions{.keys = keys(script)});
  Console console(platform);
  try {
    // A finished lesson does not return: it throws ProgramEnd with the name of the program to run
    // next.
    runLesson(console, withRoutines(profile, routines));
    ADD_FAILURE() << "the lesson returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.nextProgram, "quorix");
  } catch (const SuiteStop& stop) {
    // The script was too short for the game. The failure is noted without leaving the function, so
    // the rows are still compared and show how far the game came.
    ADD_FAILURE() << "stopped waiting for a key: " << stop.why;
  }
  std::vector<std::string> rows;
  for (int row : {12, 14, 16}) rows.push_back(rowText(console.frame(), row).substr(0, 27));
  return rows;
}

// Pads and cuts an expected line exactly as playGame cuts the rows it reads, so the two can be
// compared as whole strings.
std::string leftPart(std::string_view line) { return rowWith(2, line).substr(0, 27); }

// The answers hold the keys for the banners between problems as well as the digits.
struct GameCase {
  std::string name;
  std::string answers;  // from the first problem to the report
  std::vector<std::string> report;
};

class TambelGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(TambelGame, ReportsTheScoreOfTheGame) {
  FixedProblems<AdditionProblem> posed(
      {makeAdditionProblem(2, {45, 37}), makeAdditionProblem(2, {95, 27}), makeAdditionProblem(2, {12, 34})});
  // The list is local to the test, so the pointer is good only until the test ends; each case sets
  // it again.
  additions = &posed;
  // No instructions, Ann Lee, two digits, two addends, Step-by-Step, three problems.
  const auto report =
      playGame(tambelProfile, everyOption(playFixedAddition, tambelProfile.routines.problemSizeQuestions),
               "nAnn{enter}Lee{enter}2233" + GetParam().answers + "nn");
  EXPECT_EQ(report, GetParam().report);
}

// Digits are typed from the ones: 45 + 37 = 82 is typed 28, 95 + 27 = 122 is 221 and 12 + 34 = 46
// is 64, with a space for each banner. In the Esc case 321 stands for 123, which is wrong, so one
// right in two tries gives 50%; the third problem does not count.
INSTANTIATE_TEST_SUITE_P(
    Games, TambelGame,
    ::testing::Values(GameCase{"AllRight",
                               "28 221 64 ",
                               {leftPart("You got 3 right in"), leftPart("3 tries, Ann."), leftPart("That's 100%.")}},
                      GameCase{"AWrongDigitInEach",
                               "29 321 65 ",
                               {leftPart("You got 0 right in"), leftPart("3 tries, Ann."), leftPart("That's 0%.")}},
                      GameCase{"EscAtTheSecondBanner",
                               "28 321{esc}",
                               {leftPart("You got 1 right in"), leftPart("2 tries, Ann."), leftPart("That's 50%.")}}),
    [](const auto& info) { return info.param.name; });

class TamsikGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(TamsikGame, ReportsTheScoreOfTheGame) {
  FixedProblems<SubtractionProblem> posed(
      {makeSubtractionProblem(3, 523, 287), makeSubtractionProblem(3, 523, 287), makeSubtractionProblem(3, 999, 111)});
  subtractions = &posed;
  // No instructions, Ann Lee, three digits, Answers only, three problems.
  const auto report =
      playGame(tamsikProfile, everyOption(playFixedSubtraction, tamsikProfile.routines.problemSizeQuestions),
               "nAnn{enter}Lee{enter}343" + GetParam().answers + "nn");
  EXPECT_EQ(report, GetParam().report);
}

// 523 - 287 = 236 is typed 632. The Esc case has one right and one wrong answer before it leaves,
// again 50%.
INSTANTIATE_TEST_SUITE_P(
    Games, TamsikGame,
    ::testing::Values(GameCase{"AllRight",
                               "632 632 888 ",
                               {leftPart("You got 3 right in"), leftPart("3 tries, Ann."), leftPart("That's 100%.")}},
                      GameCase{"EscAtTheSecondBanner",
                               "632 000{esc}",
                               {leftPart("You got 1 right in"), leftPart("2 tries, Ann."), leftPart("That's 50%.")}}),
    [](const auto& info) { return info.param.name; });

TEST(ProblemSizeQuestions, TambelTakesDigitsAndAddendsInRangeOnly) {
  // The first question passes over 7, 1 and Esc and takes 5; the second passes over 5 and the
  // arrow key and takes 4.
  LessonRig rig(tambelProfile, "71{esc}55{down}4");
  tambelProfile.routines.problemSizeQuestions(rig.lesson);
  EXPECT_EQ(rig.lesson.state.digitCount, 5);
  EXPECT_EQ(rig.lesson.state.addendCount, 4);
  EXPECT_EQ(additionMessageRow(rig.lesson.state.addendCount), 7);  // the row of the game's messages
  // The refused keys must have been read too, not left waiting for the next question.
  EXPECT_TRUE(rig.platform.scriptUsedUp());
  // The history is needed because the rows are cleared once the questions are answered.
  const auto row13 = rig.platform.rowHistory(13);
  const auto row15 = rig.platform.rowHistory(15);
  EXPECT_NE(std::find(row13.begin(), row13.end(), rowWith(2, "How many digits do you want? (2-5) 5")), row13.end());
  EXPECT_NE(std::find(row15.begin(), row15.end(), rowWith(2, "How many addends? (2-4) ")), row15.end());
  EXPECT_EQ(rig.row(13), std::string(40, ' ')) << "cleared for the option menu";
  EXPECT_TRUE(rig.samePixels(220, 110, rig.lesson.images.teacherPointing));
}

TEST(ProblemSizeQuestions, TamsikAsksOnlyTheDigits) {
  // With a single key in the script, a second question would find none left and stop the test.
  LessonRig rig(tamsikProfile, "2");
  tamsikProfile.routines.problemSizeQuestions(rig.lesson);
  EXPECT_EQ(rig.lesson.state.digitCount, 2);
  const auto row13 = rig.platform.rowHistory(13);
  EXPECT_NE(std::find(row13.begin(), row13.end(), rowWith(2, "How many digits do you want? (2-5) ")), row13.end());
  EXPECT_TRUE(rig.samePixels(210, 100, rig.lesson.images.teacherPointing));
}

}  // namespace
}  // namespace suite::testing
