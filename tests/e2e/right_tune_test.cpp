// The tune a child hears at the first continue banner of the instructions,
// recorded from the real window's sound through SDL's disk audio driver:
// every lesson but PIVOSTA plays the right-answer tune there, five notes
// B flat 2, E flat 3, A flat 3, E flat 3, A flat 3 of 1/30 of a whole note.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/heard_notes.h"
#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The device as the real window opens it: 16-bit samples in the machine's
// byte order, one channel, 44100 a second, no changes allowed; the disk
// driver writes them as they are.
constexpr int sampleRate = 44100;

// 2000/30 ms a note at 120 quarter notes a minute, sounding for 7/8 of it.
constexpr double noteSeconds = 2.0 / 30, soundSeconds = noteSeconds * 7 / 8;
constexpr double rightTune[] = {233.08, 311.13, 415.30, 311.13, 415.30};

struct BannerTune {
  const char* program;
  bool playsTheRightTune;
};

void PrintTo(const BannerTune& tune, std::ostream* out) { *out << tune.program; }

class TuneAtTheFirstBanner : public ::testing::TestWithParam<BannerTune> {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    recording_ = std::filesystem::temp_directory_path() /
                 ("suite-e2e-" + std::to_string(::getpid()) + "-" + GetParam().program + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(recording_, ignored);
  }
  std::filesystem::path recording_;
};

TEST_P(TuneAtTheFirstBanner, IsTheRightTuneOrSilence) {
  std::string why;
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + GetParam().program, why);
  ASSERT_TRUE(window) << why;
  window->waitFor([](const ScreenRgb& s) { return showsText(s, "Do you want instructions (Y/N)? "); }, 20s);
  window->press("y");
  // The first page pauses on the clock after each of its three descriptions.
  const ScreenRgb seen = window->waitFor(showsContinueBanner, 60s);
  ASSERT_TRUE(showsContinueBanner(seen)) << "no continue banner after the first page of instructions";

  // The disk driver writes in real time: wait until a good half second more
  // than the tune lasts has been written after the banner came.
  std::error_code error;
  const auto atBanner = std::filesystem::file_size(recording_, error);
  ASSERT_FALSE(error) << "SDL wrote no recording (" << window->errorsWritten() << ")";
  const auto enough = atBanner + static_cast<std::uintmax_t>(2 * sampleRate * (5 * noteSeconds + 0.6));
  for (const auto until = Clock::now() + 20s; std::filesystem::file_size(recording_, error) < enough;) {
    ASSERT_LT(Clock::now(), until) << "the recording stopped growing";
    std::this_thread::sleep_for(20ms);
  }
  window->pressCloseButton();
  const std::optional<int> status = window->exitStatus(5000ms);
  ASSERT_TRUE(status) << "the close button did not end the suite";
  EXPECT_EQ(*status, 0) << window->errorsWritten();

  const std::vector<std::int16_t> samples = recordedSamples(recording_);
  const std::vector<HeardNote> notes = findNotes(samples, sampleRate);
  if (!GetParam().playsTheRightTune) {
    EXPECT_TRUE(notes.empty()) << notes.size() << " notes, the first at " << notes[0].frequency << " Hz";
    return;
  }
  ASSERT_EQ(notes.size(), std::size(rightTune));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    EXPECT_NEAR(notes[i].frequency, rightTune[i], rightTune[i] / 100);
    // The edges ramp up and down over a few milliseconds.
    EXPECT_NEAR(notes[i].soundSeconds, soundSeconds, 0.003);
    if (i > 0) {
      EXPECT_NEAR(notes[i].startSeconds - notes[i - 1].startSeconds, noteSeconds, 0.002);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, TuneAtTheFirstBanner,
                         ::testing::Values(BannerTune{"pivolen", true}, BannerTune{"pivosta", false},
                                           BannerTune{"tambel", true}, BannerTune{"tamsik", true}),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
}  // namespace suite::testing
