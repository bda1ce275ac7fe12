// What the adult chooses on the command line and with the window's own keys
// holds across the hand-over between programs: silence, and Ctrl+Q to end the
// suite from a lesson. (Full screen shows no difference without a window
// manager; the window test looks at SDL's own flags.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/heard_notes.h"
#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int sampleRate = 44100;

class AdultChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    recording_ = std::filesystem::temp_directory_path() / ("suite-e2e-" + std::to_string(::getpid()) + "-adult.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ignored;
    std::filesystem::remove(recording_, ignored);
  }

  // Y to the instructions question, then the notes played at the first banner
  // (the right-answer tune, five notes, in PIVOLEN).
  std::vector<HeardNote> notesAtTheFirstBanner(SuiteWindow& window) {
    window.press("y");
    EXPECT_TRUE(showsContinueBanner(window.waitFor(showsContinueBanner, 60s))) << "no continue banner";
    // The disk driver writes in real time: wait for the tune and a little more.
    std::error_code error;
    const auto enough = std::filesystem::file_size(recording_, error) + 2 * sampleRate;
    for (const auto until = Clock::now() + 20s; std::filesystem::file_size(recording_, error) < enough;) {
      if (Clock::now() > until) break;
      std::this_thread::sleep_for(20ms);
    }
    return findNotes(recordedSamples(recording_), sampleRate);
  }

  std::filesystem::path recording_;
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

  window->press("ctrl+q");
  const std::optional<int> status = window->exitStatus(2000ms);
  ASSERT_TRUE(status) << "Ctrl+Q did not end the suite";
  EXPECT_EQ(*status, 0) << window->errorsWritten();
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
  window->pressCloseButton();
  EXPECT_TRUE(window->exitStatus(5000ms));
}

}  // namespace
}  // namespace suite::testing
