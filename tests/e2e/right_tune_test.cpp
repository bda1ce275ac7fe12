// SPDX-License-Identifier: GPL-3.0-or-later
// The tune a child hears at the first continue banner of the instructions, as
// a sound server hears it from the real window (a private PulseAudio whose
// null sink's monitor is recorded), note for note the tune of the headless
// twin's WAV for the same key (suite-sim --wav): pitches within 1%, sounding
// times and the times from note to note within 5 ms. Every lesson but PIVOSTA
// plays the right-answer tune there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"
#include "tests/support/heard_notes.h"
#include "tests/support/sound_server.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double pitchTolerance = 0.01, timeTolerance = 0.005;

std::vector<HeardNote> twinNotes(const std::string& program, const std::filesystem::path& wav) {
  const std::string command = std::string(SUITE_SIM_PROGRAM) + " " + program + " --dir '" + SUITE_DATA_DIR +
                              "' --keys y --wav '" + wav.string() + "'";
  if (!runCommand(command + " >/dev/null")) return {};
  const WavSound sound = wavSound(wav);
  return findNotes(sound.samples, sound.sampleRate);
}

std::string notesSaid(const std::vector<HeardNote>& notes) {
  std::string said;
  for (const HeardNote& note : notes)
    said += std::to_string(note.startSeconds) + " s: " + std::to_string(note.frequency) + " Hz for " +
            std::to_string(note.soundSeconds * 1000) + " ms; ";
  return said;
}

class TuneAtTheFirstBanner : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    std::string why;
    server_ = SoundServer::start(why);
    if (!server_) GTEST_SKIP() << "no sound server to listen with: " << why;
    server_->useForPrograms();
    files_ = std::filesystem::temp_directory_path() / ("suite-tune-" + std::to_string(::getpid()) + "-" + GetParam());
    recording_ = server_->record(files_.string() + ".raw");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(files_.string() + ".wav", ignored);
  }
  std::unique_ptr<SoundServer> server_;
  std::filesystem::path files_;
  std::unique_ptr<SoundRecording> recording_;
};

TEST_P(TuneAtTheFirstBanner, IsTheHeadlessTwinsTune) {
  std::string why;
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + GetParam(), why);
  ASSERT_TRUE(window) << why;
  window->waitFor([](const ScreenRgb& s) { return showsText(s, "Do you want instructions (Y/N)? "); }, 20s);
  window->press("y");
  // The first page pauses on the clock after each of its three descriptions.
  const ScreenRgb seen = window->waitFor(showsContinueBanner, 60s);
  ASSERT_TRUE(showsContinueBanner(seen)) << "no continue banner after the first page of instructions";
  // The tune lasts a third of a second from the banner on.
  const std::size_t enough = recording_->sampleAt(Clock::now()) + SoundRecording::sampleRate * 3 / 2;
  ASSERT_TRUE(recording_->waitUntil(enough, 20s)) << "the recording stopped growing";
  const Ending ending = window->askToEnd([&] { window->pressCloseButton(); });
  EXPECT_EQ(ending.fault(), "") << window->errorsWritten();

  const std::vector<HeardNote> heard = findNotes(recording_->samples(), SoundRecording::sampleRate);
  const std::vector<HeardNote> twin = twinNotes(GetParam(), files_.string() + ".wav");
  ASSERT_EQ(heard.size(), twin.size()) << "notes heard from the window, and in the twin's WAV:\n"
                                       << notesSaid(heard) << "\n"
                                       << notesSaid(twin);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    EXPECT_NEAR(heard[i].frequency, twin[i].frequency, twin[i].frequency * pitchTolerance);
    EXPECT_NEAR(heard[i].soundSeconds, twin[i].soundSeconds, timeTolerance);
    if (i > 0) {
      EXPECT_NEAR(heard[i].startSeconds - heard[i - 1].startSeconds, twin[i].startSeconds - twin[i - 1].startSeconds,
                  timeTolerance);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, TuneAtTheFirstBanner, ::testing::Values("pivolen", "pivosta", "tambel", "tamsik"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace suite::testing
