// SPDX-License-Identifier: GPL-3.0-or-later
// Each executable's first screen in the real window agrees pixel for pixel
// with what the headless twin shows for the same (no) keys: the two share
// everything but the platform, and this holds the SDL one to that.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/headless_twin.h"
#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;

struct FirstScreen {
  const char* program;
  const char* waitingAt;  // the text on the screen while it waits for the first key
};

void PrintTo(const FirstScreen& first, std::ostream* out) { *out << first.program; }

class FirstScreenInTheWindow : public ::testing::TestWithParam<FirstScreen> {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_P(FirstScreenInTheWindow, AgreesWithTheHeadlessTwinPixelForPixel) {
  const FirstScreen& first = GetParam();
  const TwinScreen twin = headlessScreen(first.program, "");
  ASSERT_TRUE(showsText(twin.pixels, first.waitingAt)) << "the twin does not wait where expected";

  std::string why;
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + first.program, why);
  ASSERT_TRUE(window) << why;
  // The window shows start-up's blank frame first; only the waiting screen must agree.
  const ScreenRgb seen =
      window->waitFor([&](const ScreenRgb& screen) { return compareScreens(screen, twin.pixels).count == 0; }, 30s);
  const ScreenDifference difference = compareScreens(seen, twin.pixels);
  EXPECT_EQ(difference.count, 0) << "pixels (x,y window/twin):" << difference.example;
  EXPECT_TRUE(window->running()) << window->errorsWritten();
}

INSTANTIATE_TEST_SUITE_P(Programs, FirstScreenInTheWindow,
                         ::testing::Values(FirstScreen{"quorix", "Exit to DOS"},
                                           FirstScreen{"pivolen", "Do you want instructions (Y/N)? "},
                                           FirstScreen{"pivosta", "Do you want instructions (Y/N)? "},
                                           FirstScreen{"tambel", "Do you want instructions (Y/N)? "},
                                           FirstScreen{"tamsik", "Do you want instructions (Y/N)? "}),
                         [](const auto& info) { return std::string(info.param.program); });

// The picture is scaled in two steps to any window; read back at the centre
// of each scaled pixel it must still be the screen itself, bars or no bars.
TEST(FirstScreenInAnyWindow, TheMenuAgreesInWindowsOfOtherShapes) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  const TwinScreen twin = headlessScreen("quorix", "");
  std::string why;
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/quorix", why);
  ASSERT_TRUE(window) << why;
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1000, 700}, Size{800, 900}, Size{1280, 1000}, Size{640, 480}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    window->resize(size.width, size.height);
    const ScreenRgb seen =
        window->waitFor([&](const ScreenRgb& screen) { return compareScreens(screen, twin.pixels).count == 0; }, 20s);
    const ScreenDifference difference = compareScreens(seen, twin.pixels);
    EXPECT_EQ(difference.count, 0) << "pixels (x,y window/twin):" << difference.example;
  }
}

}  // namespace
}  // namespace suite::testing
