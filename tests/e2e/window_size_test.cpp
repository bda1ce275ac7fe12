// SPDX-License-Identifier: GPL-3.0-or-later
// The window opens at a whole multiple of 320 x 240 that suits the screen:
// on a 4K screen far more than a quarter of its width, as a desktop shows it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

struct Screen {
  const char* screen;  // Xvfb's, width x height x depth
  std::pair<int, int> window;
};

TEST(FirstWindowSize, IsTheLargestWholeMultipleWithinTheScreen) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  for (const Screen& s : {Screen{"3840x2160x24", {2240, 1680}},
                          {"2560x1440x24", {1600, 1200}},
                          {"1280x1024x24", {960, 720}},
                          {"1024x768x24", {640, 480}}}) {
    SCOPED_TRACE(s.screen);
    std::string why;
    auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/quorix", why, {}, {}, s.screen);
    ASSERT_TRUE(window) << why;
    EXPECT_EQ(window->size(), s.window);
  }
}

}  // namespace
}  // namespace suite::testing
