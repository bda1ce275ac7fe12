// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the shell's flow, with the facts fixed.
#include <gtest/gtest.h>

#include "lessons/facts/addition_options.h"
#include "lessons/facts/subtraction_options.h"
#include "tests/facts/facts_scene.h"

namespace suite {
namespace {

using testing::FactRoutine;
using testing::FractionSequence;
using testing::RecordingPlatform;
using testing::WantedFact;

// Plays whole games from the title screen to the closing report, and single problems interrupted
// by ESC. For a whole game, play points these two variables at its fraction sequence and option
// loop, and runScripted, put in place of the profile's option routines, hands each new fact to
// that loop. The game runs until the key script is used up; then the report is read off the screen
// and the event log is kept. The ESC tests go through FactsScene instead and leave these variables
// alone.
FractionSequence* scriptedRandom = nullptr;
FactRoutine scriptedLoop = nullptr;

// The two variables carry what a plain function with only a Lesson parameter cannot be given. They
// must be set before runLesson starts, and the sequence they point at lives only as long as the
// call of play.
void runScripted(Lesson& lesson) { scriptedLoop(lesson, generateFact(*scriptedRandom)); }

struct Played {
  std::vector<std::string> report;  // rows 12, 14 and 16 from column 2, where the sentence goes
  std::vector<LoggedEvent> log;
};

// Plays from the title screen until the script runs out.
Played play(const LessonProfile& profile, FactRoutine loop, const std::vector<WantedFact>& facts,
            std::string_view answers) {
  FractionSequence random = testing::scriptedFacts(facts);
  scriptedRandom = &random;
  scriptedLoop = loop;
  RecordingPlatform platform{HeadlessOptions{}};
  // The name typed here comes back in the report, as in "3 tries, Anne."
  platform.addKeys(testing::keys(std::string("nAnne{enter}Lee{enter}") + std::string(answers)));
  Console console(platform);
  try {
    // A script that runs out ends the game with SuiteStop. The console is declared outside the try
    // block so that the last screen can still be read afterwards.
    runLesson(console, testing::withRoutines(profile, testing::everyOption(runScripted)));
  } catch (const SuiteStop&) {
  }
  Played played;
  for (int row : {12, 14, 16}) {
    std::string text = rowText(console.frame(), row).substr(1, 20);
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and an empty string is reported.
    text.erase(text.find_last_not_of(' ') + 1);
    played.report.push_back(text);
  }
  played.log = platform.log();
  return played;
}

std::vector<std::string> reportAfter(const LessonProfile& profile, FactRoutine loop,
                                     const std::vector<WantedFact>& facts, std::string_view answers) {
  return play(profile, loop, facts, answers).report;
}

struct Game {
  const char* name;
  const char* answers;  // option, count, then the answers and banners
};

class PivolenDoItYourselfReport : public ::testing::TestWithParam<Game> {};

// 2 + 3 right, 4 + 4 wrong, 1 + 2 right.
TEST_P(PivolenDoItYourselfReport, CountsTheProblemsTriedAndTheRightOnes) {
  // 4 + 4 is answered with 9. Two right of three tried is 66.7%, reported as 67%.
  EXPECT_EQ(reportAfter(pivolenProfile, addDoItYourself, {{2, 3}, {4, 4}, {1, 2}}, GetParam().answers),
            (std::vector<std::string>{"You got 2 right in", "3 tries, Anne.", "That's 67%."}));
}

// "33" is option 3 with three problems, "310" option 3 with ten. Each space leaves a banner. In
// the second game ESC at the third banner ends it, and the percentage is taken of the three
// problems tried, not of the ten asked for.
INSTANTIATE_TEST_SUITE_P(Games, PivolenDoItYourselfReport,
                         ::testing::Values(Game{"ThreeOfThree",
                                                "33"
                                                "5 9 3 "},
                                           Game{"EscAfterThreeOfTen",
                                                "310"
                                                "5 9 3{esc}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every right answer is praised with the right tune, and the loop sounds it
// once more before the banner: twice after each answer, nothing in between.
TEST(PivolenDoItYourselfReport, AllRightIsAHundredPercentWithTheRightTuneTwiceAfterEachAnswer) {
  const Played game = play(pivolenProfile, addDoItYourself, {{2, 3}, {9, 9}, {4, 6}},
                           "33"
                           "5 18 10 ");
  EXPECT_EQ(game.report, (std::vector<std::string>{"You got 3 right in", "3 tries, Anne.", "That's 100%."}));
  std::vector<std::string> heard;  // the tunes and banner keys after the first answer
  // Nothing is collected until the first 5 is typed, which is the first answer: no earlier key in
  // the script is a 5.
  bool answering = false;
  for (const LoggedEvent& e : game.log) {
    if (e.event == "key" && e.detail == "5") answering = true;
    // The count tunes of the next problem's pictures are left out, so that only answer tunes and
    // banner keys remain.
    if (!answering || (e.event == "tune" && e.detail == countTune)) continue;
    if (e.event == "tune" || (e.event == "key" && e.detail == "{space}")) heard.push_back(e.detail);
  }
  const std::string right(rightTune);
  EXPECT_EQ(heard,
            (std::vector<std::string>{right, right, "{space}", right, right, "{space}", right, right, "{space}"}));
}

TEST(PivostaSpeedDrillReport, SixRightAreSixOfSix) {
  // The problem is first + second - second, so each answer is simply the first number: 1, 2, 9, 4,
  // 3, 5. The drill has no banner to leave, hence no spaces between the answers.
  const std::vector<WantedFact> facts{{1, 1}, {2, 3}, {9, 9}, {4, 2}, {3, 8}, {5, 5}};
  EXPECT_EQ(reportAfter(pivostaProfile, subtractSpeedDrill, facts,
                        "46"
                        "129435"),
            (std::vector<std::string>{"You got 6 right in", "6 tries, Anne.", "That's 100%."}));
}

// ESC while an answer digit is awaited is dropped: no stale digit is drawn or
// judged, and the digit typed next is the answer.
struct EscCase {
  const char* name;
  const LessonProfile* profile;
  FactRoutine loop;
  int option;
  Point answer;
  const char* rightKey;  // for 2 + 3, or 5 - 3
};

class EscWhileADigitIsAwaited : public ::testing::TestWithParam<EscCase> {};

TEST_P(EscWhileADigitIsAwaited, IsIgnored) {
  const EscCase c = GetParam();
  {
    testing::FactsScene scene(*c.profile);
    // With ESC as the only key, play must stop still waiting for a digit; true would mean that ESC
    // had ended the problem.
    EXPECT_FALSE(scene.play(c.loop, c.option, {{2, 3}}, "{esc}"));
    EXPECT_TRUE(scene.all(c.answer.x, c.answer.y, c.answer.x + 13, c.answer.y + 11, 0));
    EXPECT_TRUE(scene.all(c.answer.x, c.answer.y + 12, c.answer.x + 10, c.answer.y + 13, 3));
    // The last tune heard must be neither the right nor the wrong one: the speed drill has played
    // nothing yet, the other loop only its count tunes.
    EXPECT_EQ(scene.tunes().empty() ? "" : scene.tunes().back(), c.option == 4 ? "" : countTune);
  }
  testing::FactsScene scene(*c.profile);
  // What play returns is not checked, because it differs by loop: pivosta's speed drill runs to
  // its end, while its do-it-yourself loop still waits at the banner.
  scene.play(c.loop, c.option, {{2, 3}}, std::string("{esc}") + c.rightKey);
  EXPECT_EQ(scene.lesson.state.rightCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, EscWhileADigitIsAwaited,
    ::testing::Values(EscCase{"PivolenDoItYourself", &pivolenProfile, addDoItYourself, 3, {160, 150}, "5"},
                      EscCase{"PivolenSpeedDrill", &pivolenProfile, addSpeedDrill, 4, {152, 90}, "5"},
                      EscCase{"PivostaDoItYourself", &pivostaProfile, subtractDoItYourself, 3, {162, 150}, "2"},
                      EscCase{"PivostaSpeedDrill", &pivostaProfile, subtractSpeedDrill, 4, {158, 90}, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace suite
