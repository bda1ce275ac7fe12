// SPDX-License-Identifier: GPL-3.0-or-later
// An ordinary start says nothing on standard error: not with no sound device
// or no sound server (ALSA's own complaints included), not with --mute, and
// with no display only the one line that says so (no libwayland complaint
// about XDG_RUNTIME_DIR before it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"
#include "tests/support/file_text.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;

class QuietTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  }
};

// SDL finds no sound server (the one named has no socket) and falls back on
// whatever else the machine has: here ALSA without a card. An arrow's note
// makes it try a device.
TEST_P(QuietTerminal, NoSoundDeviceSaysNothing) {
  std::string why;
  const SuiteWindow::Environment noSound{{"SDL_AUDIODRIVER", ""}, {"PULSE_SERVER", "unix:/nonexistent/native"}};
  std::vector<std::string> arguments;
  if (*GetParam()) arguments.push_back(GetParam());
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/quorix", why, arguments, noSound);
  ASSERT_TRUE(window) << why;
  ASSERT_TRUE(
      showsText(window->waitFor([](const ScreenRgb& s) { return showsText(s, "Exit to DOS"); }, 20s), "Exit to DOS"));
  window->press("Down Down Up");
  window->waitFor([](const ScreenRgb&) { return false; }, 1500ms);
  EXPECT_EQ(window->askToEnd([&] { window->pressCloseButton(); }).fault(), "");
  EXPECT_EQ(window->errorsWritten(), "");
}

INSTANTIATE_TEST_SUITE_P(Starts, QuietTerminal, ::testing::Values("", "--mute"),
                         [](const auto& info) { return *info.param ? std::string("Muted") : std::string("Plain"); });

TEST(QuietTerminalWithoutADisplay, SaysOnlyThatThereIsNone) {
  const std::filesystem::path errors =
      std::filesystem::temp_directory_path() / ("suite-quiet-" + std::to_string(::getpid()) + ".err");
  Child program;
  ASSERT_TRUE(program.start({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR", "-u",
                             "SDL_VIDEODRIVER", std::string(SUITE_PROGRAM_DIR) + "/quorix"},
                            SUITE_DATA_DIR, errors.string()));
  EXPECT_EQ(program.waitFor(endPatience), 1);
  const std::string said = fileText(errors);
  std::filesystem::remove(errors);
  EXPECT_EQ(said, "quorix: cannot open a window: no display available (is DISPLAY set?)\n");
}

}  // namespace
}  // namespace suite::testing
