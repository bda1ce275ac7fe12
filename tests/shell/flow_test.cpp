// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson flow from the title screen to the option routine, over whole
// games: instructions, names, the option menu, replays and the periodic
// full start-up.
#include <gtest/gtest.h>

#include <map>

#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// Plays scripted games and checks the screen on which each script runs out, so the length of a
// script decides which screen is tested. A script follows the order of the questions: N or Y to
// the instructions, a space for each page, first and last name, option, number of problems, then Y
// or N to playing again. SuiteRun starts a program by name with its real routines, while LessonRun
// takes a profile and the routines given to it, so that replays can be tested without working
// through problems. The rows of the pages table are the expected text for the instruction tests.
struct Page {
  std::string optionName;
  std::vector<std::pair<int, std::string>> lines;  // row, text from column 1
};

// Every line of every page, all above the continue banner (rows 23-25). A page
// that would run under it double-spaced is single-spaced inside its
// descriptions, with the same gaps between them; the fourth page fits as it is.
const Page pages[] = {
    {"Demonstration",
     {{10, "With the demonstration you"},
      {11, "can learn by just watching"},
      {12, "what I do."},
      {15, "You may see up to 5"},
      {16, "problems at a time."},
      {19, "This option may be repeated"},
      {20, "as often as you wish."}}},
    {"Examples with help",
     {{10, "A tutorial is given in this"},
      {11, "option."},
      {14, "I will \"walk you through\""},
      {15, "the procedures and make"},
      {16, "sure you get the correct"},
      {17, "answer."},
      {20, "This option is not scored."}}},
    {"Do it yourself",
     {{10, "I will help you by"},
      {11, "reminding you of the steps"},
      {12, "if you choose this option."},
      {15, "When you finish the problem"},
      {16, "I will tell you if it is"},
      {17, "correct."},
      {20, "Your score will be kept in"},
      {21, "this option."}}},
    {"Speed Drill",
     {{10, "Pick this option when you"},
      {12, "are sure you know how to do"},
      {14, "the problems."},
      {17, "You may have as many as 20"},
      {19, "problems with this option."},
      {22, "I will keep your score."}}},
};

TEST(Instructions, EachPageShowsItsOptionCentredAndUnderlinedWithEveryLineAboveTheBanner) {
  for (std::size_t page = 0; page < 4; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    // One space leaves one page, so the script runs dry at the banner of the page wanted: "Y"
    // alone stops on the first and "Y" with three spaces on the fourth.
    SuiteRun run("Y" + std::string(page, ' '));
    run.run("pivolen");
    const std::string& name = pages[page].optionName;
    // For "Demonstration", 13 letters, the column is 20 - 6 = 14: 13 blanks, the name, then 41 -
    // 14 - 13 = 14 blanks fill the 40 columns.
    const int column = 20 - static_cast<int>(name.size() / 2);
    EXPECT_EQ(run.row(7), std::string(column - 1, ' ') + name + std::string(41 - column - name.size(), ' '));
    const int x0 = 8 * column - 16, w = 8 * static_cast<int>(name.size()) + 12;
    const FrameBuffer& frame = run.platform.lastFrame();
    for (const int y : {56, 57}) {
      EXPECT_EQ(frame[y * 320 + x0 + 3], 0);
      EXPECT_EQ(frame[y * 320 + x0 + 4], 1);
      EXPECT_EQ(frame[y * 320 + x0 + w - 4], 1);
      EXPECT_EQ(frame[y * 320 + x0 + w - 3], 0);
    }
    EXPECT_EQ(frame[58 * 320 + x0 + 10], 0);
    // Indexing the map with a row that is not in the table gives an empty string, so the gaps
    // between the lines are checked to be blank too. The map cannot be const for that reason.
    std::map<int, std::string> expected(pages[page].lines.begin(), pages[page].lines.end());
    for (int row = 8; row <= 22; ++row) EXPECT_EQ(run.text(row), expected[row]) << "row " << row;
  }
}

TEST(Instructions, EveryPageWaitsOutItsThreePausesBeforeTheBannerTakesSpace) {
  SuiteRun run("Y    ");
  run.run("pivolen");
  const std::vector<double> spaces = run.keyTimes("{space}");
  ASSERT_EQ(spaces.size(), 4u);
  // The first page is timed from the Y that asked for it, each later one from the space that left
  // the page before.
  double previous = run.keyTimes("Y").at(0);
  for (const double t : spaces) {
    EXPECT_GE(t - previous, 4.5);
    EXPECT_LT(t - previous, 5.0);
    previous = t;
  }
  EXPECT_EQ(run.count("tune", std::string(rightTune)), 4);
  EXPECT_EQ(run.row(9), " What's your first name?                ");
}

TEST(Instructions, NoLineOfThePagesFallsBelowTheScreen) {
  SuiteRun run("Y    ");
  run.run("tamsik");
  for (const LoggedEvent& e : run.platform.log()) EXPECT_NE(e.event, "clamped") << e.detail;
}

TEST(Instructions, PivostaPlaysNoTuneAtItsPages) {
  SuiteRun run("Y    ");
  run.run("pivosta");
  // Four spaces taken prove that all the pages were passed; without this, a run that stopped early
  // would also count no tunes.
  EXPECT_EQ(run.keyTimes("{space}").size(), 4u);
  EXPECT_EQ(run.count("tune", std::string(rightTune)), 0);
}

TEST(Flow, NamesThenTheOptionMenu) {
  // The N answers the instructions question, so the first name typed is "anne", and it is shown in
  // small letters as typed.
  SuiteRun run("Nanne{enter}smith{enter}22");  // two digits, two addends
  run.run("tambel");
  EXPECT_EQ(run.row(3).substr(16, 8), "Vortaxo!");
  EXPECT_EQ(run.text(9), " What's your first name? anne");
  EXPECT_EQ(run.text(11), " And your last name? smith");
  EXPECT_EQ(run.text(13), " Which option do you want:");
  EXPECT_EQ(run.text(15), "    1. Demonstration");
  EXPECT_EQ(run.text(16), "    2. Examples with help");
  EXPECT_EQ(run.row(17).substr(0, 25), "    3. Step-by-Step Probl");
  EXPECT_EQ(run.text(18), "    4. Answers only");
  EXPECT_EQ(run.text(20), " Your choice? (1-4)");
}

TEST(Flow, TheChosenOptionIsEchoedAndTheCountAskedWithTheLessonsDash) {
  struct Case {
    std::string program, prompt;
  };
  for (const Case& c :
       {Case{"pivolen", " How many problems? (3-20)"}, Case{"tamsik", " How many problems? (3 - 20)"}}) {
    // The menu has to drop x, Esc, 9, 5 and 0 before it takes the 3. Nothing is left for the next
    // question, so the screen stops at the prompt for the count.
    SuiteRun run("Na{enter}b{enter}x{esc}9503");
    run.run(c.program);
    EXPECT_EQ(run.text(20), " Your choice? (1-4) 3") << c.program;
    EXPECT_EQ(run.text(22), c.prompt) << c.program;
  }
}

// One game of the demonstration with three problems and nothing to report,
// in lessons whose option routines pose no problem: the flow alone.
const std::string shortGame = "13";
const LessonRoutines flowOnly{};

// Any name not listed gives pivolenProfile, so a lesson added to the tables below needs a line
// here first, or pivolen is tested in its place.
const LessonProfile& profileOf(const std::string& program) {
  if (program == "pivosta") return pivostaProfile;
  if (program == "tambel") return tambelProfile;
  if (program == "tamsik") return tamsikProfile;
  return pivolenProfile;
}

TEST(Flow, PlayingAgainGoesStraightToTheOptionMenu) {
  LessonRun run(pivolenProfile, flowOnly, "Na{enter}b{enter}" + shortGame + "Y");
  EXPECT_EQ(run.row(3).substr(13, 15), "Brontelisparku!");
  EXPECT_EQ(run.text(9), "");
  EXPECT_EQ(run.text(11), "");
  EXPECT_EQ(run.text(13), " Which option do you want:");
  // The Y in the log shows that the replay question was answered. The empty rows 9 and 11 are
  // where the two names would have been asked.
  EXPECT_EQ(run.count("key", "Y"), 1);
}

TEST(Flow, AnotherPlayerIsAskedTheNamesButNotTheInstructions) {
  // N declines another game for this player and Y says that someone else wants to play. The script
  // ends there, so the menu on row 13 must not have come up yet.
  LessonRun run(pivolenProfile, flowOnly, "Na{enter}b{enter}" + shortGame + "NY");
  EXPECT_EQ(run.text(9), " What's your first name?");
  EXPECT_EQ(run.text(13), "");
}

// Takes the place of an option routine and leaves the totals that the report is made from: 1 of 3
// is 33.3 percent, shown as 33%. The values are set, not added to, so a second game in the same
// run reports the same figures.
void oneRightInThree(Lesson& lesson) {
  lesson.state.tryCount = 3;
  lesson.state.rightCount = 1;
}

// A game left with ESC before a first name was given, then a yes to playing
// again: the next game asks the names, so its report has a name in it.
TEST(Flow, AReplayAfterNoFirstNameAsksTheNames) {
  const LessonRoutines scored = everyOption(oneRightInThree);
  const std::string anneGame = "Anne{enter}Lee{enter}" + shortGame;
  // In the first three cases the current player has no first name when ESC is pressed, so names
  // follow the Y in the script. In the last, Anne was entered before the ESC, and the script goes
  // from Y straight to option 1 and 3 problems; a second round of name questions would take those
  // digits as a name.
  const struct {
    const char* what;
    std::string script;
    std::string name;
  } cases[] = {
      {"ESC at an instruction page", "Y{esc}Y" + anneGame, "Anne"},
      {"ESC at the first name", "N{esc}Y" + anneGame, "Anne"},
      {"ESC at a new player's first name", "N" + anneGame + "NY{esc}Y" + "Bea{enter}Ray{enter}" + shortGame, "Bea"},
      {"ESC at the last name, the first one given", "NAnne{enter}{esc}Y" + shortGame, "Anne"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LessonRun run(pivolenProfile, scored, c.script);
    EXPECT_EQ(run.text(12), " You got 1 right in");
    EXPECT_EQ(run.text(14), " 3 tries, " + c.name + ".");
    EXPECT_EQ(run.text(16), " That's 33%.");
    EXPECT_EQ(run.text(17), " Do you want to play again?");
  }
}

// The routine receives nothing but the Lesson, so the tally lives outside it and the test has to
// set it to zero before the run.
int calls = 0;
void countCall(Lesson&) { ++calls; }

TEST(Flow, TheProblemSizeQuestionsComeForEveryGameAfterTheNames) {
  calls = 0;
  const LessonRoutines routines{.problemSizeQuestions = countCall};
  // Three games are begun: the first, a replay by the same player, and one by a new player named c
  // d. The script ends after those names, which is late enough for the third call.
  LessonRun run(tambelProfile, routines, "Na{enter}b{enter}" + shortGame + "Y" + shortGame + "NY" + "c{enter}d{enter}");
  EXPECT_EQ(calls, 3);
}

TEST(Flow, AFullStartUpComesBackEveryFourthGameAndInTamsikEveryFifth) {
  struct Case {
    std::string program;
    int replays;  // games after the first that keep the state
  };
  for (const Case& c : {Case{"pivolen", 2}, Case{"pivosta", 2}, Case{"tambel", 2}, Case{"tamsik", 3}}) {
    SCOPED_TRACE(c.program);
    std::string games = "Na{enter}b{enter}" + shortGame;
    // With replays at 2, games holds the first game and one replay. One more Y opens the third
    // game, which still keeps the names; finishing that and pressing Y again brings the fourth,
    // with a full start-up. For tamsik, with 3, the same steps end at the fifth.
    for (int i = 1; i < c.replays; ++i) games += "Y" + shortGame;
    LessonRun kept(profileOf(c.program), flowOnly, games + "Y");
    EXPECT_EQ(kept.text(13), " Which option do you want:");
    EXPECT_EQ(kept.text(9), "");

    LessonRun fresh(profileOf(c.program), flowOnly, games + "Y" + shortGame + "Y");
    EXPECT_EQ(fresh.text(9), " Do you want instructions (Y/N)?");
  }
}

TEST(Flow, AfterTheFullStartUpTheNamesAreAskedAgain) {
  // The third Y brings the full start-up, so the last N answers its instructions question and not
  // the one about playing again.
  LessonRun run(pivolenProfile, flowOnly, "Na{enter}b{enter}" + shortGame + "Y" + shortGame + "Y" + shortGame + "YN");
  EXPECT_EQ(run.text(9), " What's your first name?");
}

TEST(Flow, TitleScreensShowTheEmblemAndTheTitleBox) {
  struct Case {
    std::string program;
    int row, column;
    std::string title;
    int left, right, top;
  };
  for (const Case& c :
       {Case{"pivolen", 3, 14, "Brontelisparku!", 96, 225, 7}, Case{"pivosta", 3, 12, "Fendraquilomastuk!", 80, 236, 7},
        Case{"tambel", 3, 17, "Vortaxo!", 115, 200, 7}, Case{"tamsik", 3, 11, "Glimmervantobluskerz!", 72, 248, 6}}) {
    SCOPED_TRACE(c.program);
    SuiteRun run("");
    run.run(c.program);
    // The cell before the title is compared as well, so a title that begins one column too early
    // fails.
    EXPECT_EQ(run.row(c.row).substr(c.column - 2, c.title.size() + 1), " " + c.title);
    const FrameBuffer& frame = run.platform.lastFrame();
    auto at = [&](int x, int y) { return static_cast<int>(frame[y * 320 + x]); };
    // Three nested outlines in colours 1 to 3, each one pixel wider on both sides and one pixel
    // shorter at top and bottom than the last. For pivolen the first has corners (95, 8) and (226,
    // 30), the third (93, 10) and (228, 28).
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(at(c.left - i, c.top + i), i);
      EXPECT_EQ(at(c.right + i, 31 - i), i);
      EXPECT_EQ(at((c.left + c.right) / 2, c.top + i), i);
    }
    EXPECT_EQ(at(c.left - 4, c.top + 4), 0);
    EXPECT_EQ(at(37, 20), 2);  // inside the emblem's triangle
    EXPECT_EQ(at(32, 36), 0);  // below its point
    EXPECT_EQ(run.text(9), " Do you want instructions (Y/N)?");
  }
}

TEST(Flow, EscAtTheFirstNameGoesToThePlayAgainQuestionWithoutASentence) {
  SuiteRun run("N{esc}");
  run.run("pivolen");
  // These rows take in the first-name question on row 9 and the report on rows 12 to 16, so
  // neither may be left on the screen.
  for (int row = 6; row <= 16; ++row) EXPECT_EQ(run.text(row), "") << row;
  EXPECT_EQ(run.text(17), " Do you want to play again?");
}

}  // namespace
}  // namespace suite::testing
