// SPDX-License-Identifier: GPL-3.0-or-later
// What the adult chooses on the command line and with the window's own keys
// holds across the hand-over between programs: silence, as a real sound
// server hears it, and Ctrl+Q to end the suite from a lesson. (Full screen shows no difference without a window
// manager; the window test looks at SDL's own flags.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"
#include "tests/support/heard_notes.h"
#include "tests/support/sound_server.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class AdultChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    std::string why;
    server_ = SoundServer::start(why);
    if (!server_) GTEST_SKIP() << "no sound server to listen with: " << why;
    server_->useForPrograms();
    recording_ = server_->record(std::filesystem::temp_directory_path() /
                                 ("suite-e2e-" + std::to_string(::getpid()) + "-adult.raw"));
  }

  // Y to the instructions question, then the notes played at the first banner
  // (the right-answer tune, five notes, in PIVOLEN), as the sound server heard them.
  std::vector<HeardNote> notesAtTheFirstBanner(SuiteWindow& window) {
    window.press("y");
    EXPECT_TRUE(showsContinueBanner(window.waitFor(showsContinueBanner, 60s))) << "no continue banner";
    const std::size_t enough = recording_->sampleAt(Clock::now()) + SoundRecording::sampleRate * 3 / 2;
    EXPECT_TRUE(recording_->waitUntil(enough, 20s)) << "the recording stopped growing";
    return findNotes(recording_->samples(), SoundRecording::sampleRate);
  }

  std::unique_ptr<SoundServer> server_;
  std::unique_ptr<SoundRecording> recording_;
};

bool asksForInstructions(const ScreenRgb& s) { return showsText(s, "Do you want instructions (Y/N)? "); }

TEST_F(AdultChoices, SilenceHoldsForTheLessonTheMenuStartsAndCtrlQEndsIt) {
  std::string why;
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/quorix", why, {"--mute"});
  ASSERT_TRUE(window) << why;
  ASSERT_TRUE(
      showsText(window->waitFor([](const ScreenRgb& s) { return showsText(s, "Exit to DOS"); }, 20s), "Exit to DOS"));

  window->press("Return");  // the first lesson, PIVOLEN
  ASSERT_TRUE(asksForInstructions(window->waitFor(asksForInstructions, 20s)));
  const std::vector<HeardNote> notes = notesAtTheFirstBanner(*window);
  EXPECT_TRUE(notes.empty()) << notes.size() << " notes heard with the sound off";

  const Ending ending = window->askToEnd([&] { window->press("ctrl+q"); });
  EXPECT_EQ(ending.fault(), "") << "Ctrl+Q: " << window->errorsWritten();
}

TEST_F(AdultChoices, CtrlMTurnsTheSoundOnAgain) {
  std::string why;
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/pivolen", why, {"--mute"});
  ASSERT_TRUE(window) << why;
  ASSERT_TRUE(asksForInstructions(window->waitFor(asksForInstructions, 20s)));
  window->press("ctrl+m");
  EXPECT_EQ(notesAtTheFirstBanner(*window).size(), 5u);
  // Ctrl+M reached no program: the banner waits for SPACE or Esc as before.
  EXPECT_TRUE(showsContinueBanner(window->screen()));
  const Ending ending = window->askToEnd([&] { window->pressCloseButton(); });
  EXPECT_EQ(ending.fault(), "") << window->errorsWritten();
}

}  // namespace
}  // namespace suite::testing
