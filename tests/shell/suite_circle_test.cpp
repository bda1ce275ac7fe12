// SPDX-License-Identifier: GPL-3.0-or-later
// A whole circle in one run: the menu starts a lesson, the lesson hands back
// after two no's, and the menu is on the screen again.
#include <gtest/gtest.h>

#include "programs/suite.h"
#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

TEST(SuiteCircle, MenuLessonAndBackToTheMenu) {
  if (!findProgram("quorix")) GTEST_SKIP() << "quorix is not in this build of the suite";
  HeadlessOptions options;
  // Spaces for the banners of the demonstration; the play-again question
  // drops those it does not need.
  options.keys = keys("{enter}Nanne{enter}smith{enter}11" + std::string(8, ' ') + "NN");
  options.directory = SUITE_DATA_DIR;
  HeadlessPlatform platform(options);
  runSuite(platform, "quorix");
  std::vector<std::string> started, handedTo;
  for (const LoggedEvent& e : platform.log()) {
    if (e.event == "start") started.push_back(e.detail);
    if (e.event == "run") handedTo.push_back(e.detail);
  }
  EXPECT_EQ(started, (std::vector<std::string>{"quorix", "pivolen", "quorix"}));
  EXPECT_EQ(handedTo, (std::vector<std::string>{"pivolen", "quorix"}));
  EXPECT_TRUE(platform.scriptUsedUp());
}

}  // namespace
}  // namespace suite::testing
