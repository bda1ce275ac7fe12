// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/screen_text.h"
#include "tests/menu/menu_run.h"

namespace suite::testing {
namespace {

using Events = std::vector<std::string>;

// Runs the menu on scripted keys and checks where it leads: to the end of the suite, to a program,
// to a message about a lesson that is not installed, or to a message about a menu file that cannot
// be used. runMenu takes the text of the file and the keys, and the run it returns gives the
// outcome, the logged events in order and the last screen. A return to the menu shows in the log
// as a run of quorix and a second start.
bool blank(const FrameBuffer& frame) {
  return std::all_of(frame.begin(), frame.end(), [](std::uint8_t p) { return p == 0; });
}

// Four lessons stand above the exit line, so four downs reach it. The fifth down is there to be
// left over.
TEST(MenuLeaving, EnterOnTheExitLineEndsTheSuiteOnTheClearedTextScreen) {
  const MenuRun run = runMenu(fourLessons(), "{down}{down}{down}{down}{enter}{down}");
  EXPECT_EQ(run.outcome, RunOutcome::ended);
  // Each down logs a key and a tune; Enter logs a key, and then only the end follows.
  EXPECT_EQ(run.eventNames(),
            (Events{"start", "key", "tune", "key", "tune", "key", "tune", "key", "tune", "key", "end"}));
  EXPECT_FALSE(run.platform->scriptUsedUp()) << "nothing reads a key after the menu ends";
  EXPECT_EQ(run.platform->lastMode(), DisplayMode::text);
  EXPECT_TRUE(blank(run.frame()));
  EXPECT_EQ(run.platform->lastCursor().firstLine, 7);
  EXPECT_EQ(run.platform->lastCursor().lastLine, 7);
  EXPECT_FALSE(run.platform->lastCursor().visible);
}

TEST(MenuLeaving, EnterOnALessonHandsOverToItsProgram) {
  const MenuRun run = runMenu("Suite\r\n1.0\r\n2\r\nFirst,p1\r\nThe menu again,Quorix\r\n", "{down}{enter}");
  EXPECT_EQ(run.outcome, RunOutcome::ended);
  // The run event keeps the spelling of the file, while the start events have the name in small
  // letters.
  EXPECT_EQ(run.events("run"), Events{"Quorix"});
  EXPECT_EQ(run.events("start"), (Events{"quorix", "quorix"}));
  EXPECT_TRUE(drawnHandBesideLessonOne(run.frame())) << "the menu starts afresh at lesson 1";
}

struct Missing {
  const char* name;
  std::string entry;  // title and program as the file gives them
  std::string said;   // on the text screen, after "That lesson is not installed."
};

void PrintTo(const Missing& c, std::ostream* out) { *out << c.name; }

class MissingLesson : public ::testing::TestWithParam<Missing> {};

// Nothing outside the suite is ever started, and the child is not left at an
// empty screen: the text says what happened and the menu comes back.
TEST_P(MissingLesson, IsReportedAndTheMenuComesBack) {
  // The entry under test is lesson 2, one down from the start. The count of 3 lets the menu reach
  // it even when the entry is empty and the file has nothing to show there.
  const std::string file = "Suite\r\n1.0\r\n3\r\nFirst,Quorix\r\n" + GetParam().entry + "\r\n";
  const MenuRun told = runMenu(file, "{down}{enter}");
  EXPECT_EQ(told.platform->lastMode(), DisplayMode::text);
  EXPECT_EQ(told.screenWords(),
            "That lesson is not installed. " + GetParam().said + " Press a key to go back to the menu.");
  EXPECT_TRUE(told.events("run").empty());

  // The arrows are no longer trapped: like any key, one takes the child back.
  const MenuRun back = runMenu(file, "{down}{enter}{up}");
  // The one tune belongs to the down in the menu; the up at the message plays none.
  EXPECT_EQ(back.events("tune"), Events{"Mbl64o2c"});
  EXPECT_EQ(back.events("run"), Events{"quorix"});
  EXPECT_EQ(back.events("start"), (Events{"quorix", "quorix"}));
  EXPECT_EQ(back.outcome, RunOutcome::ended);
  EXPECT_EQ(rowText(back.frame(), 5).substr(4, 5), "First");
}

// A program name has to match as it stands: quorix.exe is not taken for quorix, and /bin/sh is
// shown but not run. Without a title the "Lesson:" part is left out as well.
INSTANTIATE_TEST_SUITE_P(
    MenuLeaving, MissingLesson,
    ::testing::Values(Missing{"NotInTheSuite", "Long Division,divide", "Lesson:  Long Division Program: divide"},
                      Missing{"APathOutsideTheSuite", "Shell,/bin/sh", "Lesson:  Shell Program: /bin/sh"},
                      Missing{"AnExtension", "Menu,quorix.exe", "Lesson:  Menu Program: quorix.exe"},
                      Missing{"NoProgram", "Blank,", "Lesson:  Blank MENU.DAT names no program for it."},
                      Missing{"AnEntryTheFileLacks", "", "MENU.DAT names no program for it."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuLeaving, AMissingLessonMessageGivesWayToTheMenuAfterThreeSeconds) {
  const MenuRun run = runMenu("Suite\r\n1.0\r\n1\r\nFirst,divide\r\n", "{enter}{wait 10}");
  const std::vector<LoggedEvent>& log = run.platform->log();
  // The lesson divide logs no run, so the first one found is the return to the menu.
  const auto rerun = std::find_if(log.begin(), log.end(), [](const LoggedEvent& e) { return e.event == "run"; });
  ASSERT_NE(rerun, log.end());
  EXPECT_EQ(rerun->detail, "quorix");
  EXPECT_NEAR(rerun->seconds, 3.0, 0.2);
  EXPECT_EQ(rowText(run.frame(), 5).substr(4, 5), "First");
}

struct BadFile {
  const char* name;
  std::optional<std::string> file;  // nothing: no MENU.DAT at all
  std::string said;
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class BadMenuFile : public ::testing::TestWithParam<BadFile> {};

// The message is for the parent who set the suite up: it names the file,
// the folder it was looked for in, and what is wrong with it.
TEST_P(BadMenuFile, StopsTheSuiteWithAMessage) {
  const MenuFolder folder(GetParam().file);
  const MenuRun run = runSuiteIn(folder.path(), "");
  EXPECT_EQ(run.outcome, RunOutcome::failed);
  EXPECT_EQ(run.platform->lastMode(), DisplayMode::text);
  // Blanks are taken out of both sides of the search, so that a long folder path broken over two
  // screen rows is still found.
  auto squeezed = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  const std::string words = squeezed(run.screenWords());
  EXPECT_NE(words.find("Themenufile"), std::string::npos) << run.screenWords();
  EXPECT_NE(words.find(squeezed(folder.path().string())), std::string::npos) << run.screenWords();
  EXPECT_NE(words.find("MENU.DAT"), std::string::npos) << run.screenWords();
  EXPECT_NE(words.find(squeezed(GetParam().said)), std::string::npos) << run.screenWords();
}

// std::nullopt stands for a folder without the file, which is reported differently from a file
// that is there but ends early.
INSTANTIATE_TEST_SUITE_P(
    MenuLeaving, BadMenuFile,
    ::testing::Values(BadFile{"Missing", std::nullopt, "is missing. Put the suite's MENU.DAT there"},
                      BadFile{"EndsEarly", "Arithmetic Suite\r\n", "the version and the number of lessons are missing"},
                      BadFile{"NoLessons", "Arithmetic Suite\r\n1.0\r\n0\r\n", "it must be from 1 to 7"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace suite::testing
