// SPDX-License-Identifier: GPL-3.0-or-later
// The real window's sound as a sound server hears it: a private PulseAudio
// with a null sink, whose monitor the test records. Notes sound at their
// pitch and begin and end without a click, a quit silences them at once,
// Ctrl+M silences and brings back, and the device is closed once the tunes
// are over and opened again for the next note. Skipped where no server starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "console/console.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/heard_notes.h"
#include "tests/support/sound_server.h"
#include "tests/support/x_window.h"
#include "tests/support/xvfb_display.h"

namespace suite {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::SoundRecording;

// Only a server or window that never answers fails, however busy the machine.
constexpr auto patience = 20s;
constexpr int rate = SoundRecording::sampleRate;

std::size_t samplesIn(std::chrono::milliseconds time) { return static_cast<std::size_t>(time.count()) * rate / 1000; }

// Anything above it is sound; the tones are some 6000 steps loud.
constexpr int audible = 300;

class SoundWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!testing::onPath(tool)) GTEST_SKIP() << tool << " is not installed, so the real window is not tested";
    std::string why;
    server_ = testing::SoundServer::start(why);
    if (!server_) GTEST_SKIP() << "no sound server to listen with: " << why;
    xvfb_ = testing::XvfbDisplay::start(why);
    ASSERT_TRUE(xvfb_) << why;
    ::setenv("DISPLAY", xvfb_->name().c_str(), 1);
    server_->useForPrograms();
    recording_ = server_->record(std::filesystem::temp_directory_path() /
                                 ("suite-sound-" + std::to_string(::getpid()) + ".raw"));
    const std::string title = "SUITE SOUND " + std::to_string(::getpid());
    auto opened = openSdlPlatform(windowTitled(title));
    ASSERT_TRUE(opened) << opened.problem();
    platform_ = *std::move(opened);
    platform_->showFrame(FrameBuffer{}, DisplayMode::colour, CursorOverlay{});
    std::string id;
    ASSERT_TRUE(testing::runCommand("timeout 20 xdotool search --sync --name '^" + title + "$'", &id));
    window_ = id.substr(0, id.find('\n'));
    ASSERT_TRUE(recording_->waitUntil(1, patience)) << "the recorder records nothing";
  }

  void TearDown() override {
    platform_.reset();
    recording_.reset();
    server_.reset();
    xvfb_.reset();
  }

  // The window keeps handling its events meanwhile, as a waiting program's would.
  void keepWaiting(std::chrono::milliseconds time) {
    for (const auto until = Clock::now() + time; Clock::now() < until;) {
      platform_->takeEvents();
      platform_->idleWait(WaitReason::clock, 0.01);
    }
  }

  // Where sound begins on the recording, from `from` on, once it has.
  std::optional<std::size_t> soundFrom(std::size_t from) {
    for (const auto until = Clock::now() + patience; Clock::now() < until;) {
      const std::vector<std::int16_t> samples = recording_->samples();
      for (std::size_t i = from; i < samples.size(); ++i)
        if (std::abs(int{samples[i]}) > audible) return i;
      keepWaiting(20ms);
    }
    return std::nullopt;
  }

  // The notes heard from `begins` on, once `length` of sound from there is recorded.
  std::vector<testing::HeardNote> notesFrom(std::size_t begins, std::chrono::milliseconds length) {
    if (!recording_->waitUntil(begins + samplesIn(length), patience)) return {};
    const std::vector<std::int16_t> samples = recording_->samples();
    return testing::findNotes(std::span(samples).subspan(begins - std::min<std::size_t>(begins, 1)), rate);
  }

  bool streamsPlaying(int count) {
    for (const auto until = Clock::now() + patience; Clock::now() < until; keepWaiting(50ms))
      if (server_->playingStreams() == count) return true;
    return false;
  }

  std::unique_ptr<testing::SoundServer> server_;
  std::unique_ptr<testing::XvfbDisplay> xvfb_;
  std::unique_ptr<SoundRecording> recording_;
  std::unique_ptr<Platform> platform_;
  std::string window_;
};

// Nothing of the tune is heard 50 ms after the quit, though it had seconds to
// go, but for the one buffer the server already holds: in the suite the end
// of the process then drops the stream, and this test's process lives on.
TEST_F(SoundWindowTest, AQuitSilencesTheSoundAtOnce) {
  platform_->playTones({{440, 5, 0}});
  ASSERT_TRUE(soundFrom(0)) << "the tone never sounded";
  ASSERT_TRUE(testing::askWindowToClose(xvfb_->name(), std::stoul(window_)));
  Console console(*platform_);
  Clock::time_point quitAt;
  try {
    for (const auto until = Clock::now() + patience; Clock::now() < until;) console.readKey();
  } catch (const SuiteStop&) {
    quitAt = Clock::now();
  }
  ASSERT_NE(quitAt, Clock::time_point{}) << "the close button did not end the suite";
  platform_.reset();
  const std::size_t atQuit = recording_->sampleAt(quitAt);
  ASSERT_TRUE(recording_->waitUntil(atQuit + samplesIn(500ms), patience));
  const std::vector<std::int16_t> samples = recording_->samples();
  std::size_t lastSound = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::abs(int{samples[i]}) > audible) lastSound = i;
  EXPECT_LE(lastSound, atQuit + samplesIn(50ms) + static_cast<std::size_t>(audioBufferSamples))
      << "sound " << (static_cast<double>(lastSound) - atQuit) * 1000 / rate << " ms after the quit";
}

// The device is open only while something sounds and a little after; the
// next note opens it again and is heard as before.
TEST_F(SoundWindowTest, TheDeviceClosesAfterTheTuneAndOpensForTheNextNote) {
  EXPECT_TRUE(streamsPlaying(0)) << "a stream open before any note";
  platform_->playTones({{440, 0.1, 0}});
  EXPECT_TRUE(streamsPlaying(1)) << "no stream for the note";
  EXPECT_TRUE(streamsPlaying(0)) << "the stream stayed open after the note";
  const std::size_t before = recording_->length();
  platform_->playTones({{660, 0.2, 0}});
  const std::optional<std::size_t> begins = soundFrom(before);
  ASSERT_TRUE(begins) << "the next note was never heard";
  const std::vector<testing::HeardNote> notes = notesFrom(*begins, 400ms);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].frequency, 660, 6.6);
  EXPECT_NEAR(notes[0].soundSeconds, 0.2, 0.005);
}

// A note played as the last one sounds out, all of it given to the device
// already, is heard after it: neither is cut short, and they never sound
// together, whichever device each is played on.
TEST_F(SoundWindowTest, ANoteRightAfterAnotherFollowsItWhole) {
  platform_->playTones({{440, 0.2, 0.05}});
  const std::optional<std::size_t> begins = soundFrom(0);
  ASSERT_TRUE(begins);
  keepWaiting(150ms);
  platform_->playTones({{660, 0.2, 0}});
  // Heard over a generous stretch: on a busy machine the second note may
  // reach the sound server late, which this test does not judge.
  const std::vector<testing::HeardNote> notes = notesFrom(*begins, 3000ms);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(notes[0].frequency, 440, 4.4);
  EXPECT_NEAR(notes[0].soundSeconds, 0.2, 0.005);
  EXPECT_NEAR(notes[1].frequency, 660, 6.6);
  EXPECT_NEAR(notes[1].soundSeconds, 0.2, 0.005);
}

// Keys pressed fast hand one device after another to be closed, which takes
// a while; however many are closing, the next note is heard.
TEST_F(SoundWindowTest, KeysPressedFastNeverTurnTheSoundOff) {
  for (int key = 0; key < 40; ++key) {
    platform_->playTones({{880, 0.02, 0}});
    keepWaiting(30ms);
  }
  keepWaiting(500ms);
  const std::size_t before = recording_->length();
  platform_->playTones({{660, 0.2, 0}});
  const std::optional<std::size_t> begins = soundFrom(before);
  ASSERT_TRUE(begins) << "no sound after the keys";
  const std::vector<testing::HeardNote> notes = notesFrom(*begins, 400ms);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].frequency, 660, 6.6);
}

// Ctrl+M in the middle of a long note silences it and, again, brings back the rest.
TEST_F(SoundWindowTest, CtrlMSilencesAndBringsTheSoundBack) {
  platform_->playTones({{440, 8, 0}});
  ASSERT_TRUE(soundFrom(0));
  auto pressCtrlM = [&] {
    ASSERT_TRUE(testing::runCommand("xdotool windowfocus --sync " + window_ + " key ctrl+m"));
    keepWaiting(600ms);
  };
  pressCtrlM();
  const std::size_t muted = recording_->length();
  keepWaiting(300ms);
  pressCtrlM();
  ASSERT_TRUE(recording_->waitUntil(recording_->length() + samplesIn(300ms), patience));
  const std::vector<std::int16_t> samples = recording_->samples();
  const std::vector<testing::HeardNote> notes = testing::findNotes(samples, rate, 0.05);
  ASSERT_EQ(notes.size(), 2u) << "sound, silence, sound";
  const double silentSeconds = notes[1].startSeconds - notes[0].startSeconds - notes[0].soundSeconds;
  EXPECT_GE(silentSeconds, 0.3);
  EXPECT_LE(notes[0].startSeconds + notes[0].soundSeconds, static_cast<double>(muted) / rate);
  for (const testing::HeardNote& note : notes) EXPECT_NEAR(note.frequency, 440, 4.4);
}

// Each note rises from silence and falls back to it over a few milliseconds;
// a click is a note at full strength from its first sample or to its last.
TEST_F(SoundWindowTest, NotesBeginAndEndWithoutAClick) {
  platform_->playTones({{262, 0.15, 0.05}, {1568, 0.1, 0.05}, {110, 0.2, 0}});
  const std::optional<std::size_t> begins = soundFrom(0);
  ASSERT_TRUE(begins);
  ASSERT_TRUE(recording_->waitUntil(*begins + samplesIn(800ms), patience));
  const std::vector<std::int16_t> all = recording_->samples();
  const std::span<const std::int16_t> samples = std::span(all).subspan(*begins - std::min<std::size_t>(*begins, 100));
  const std::vector<testing::HeardNote> notes = testing::findNotes(samples, rate);
  ASSERT_EQ(notes.size(), 3u);
  const std::size_t edge = samplesIn(1ms) / 2;
  for (const testing::HeardNote& note : notes) {
    SCOPED_TRACE(std::to_string(note.frequency) + " Hz");
    const auto first = static_cast<std::size_t>(note.startSeconds * rate);
    const auto last = static_cast<std::size_t>((note.startSeconds + note.soundSeconds) * rate);
    auto loudest = [&](std::size_t from, std::size_t to) {
      int most = 0;
      for (std::size_t i = from; i < to && i < samples.size(); ++i) most = std::max(most, std::abs(int{samples[i]}));
      return most;
    };
    const int full = loudest(first, last);
    // Found where the sound passes a tenth of the loudest, so look a little before and after.
    EXPECT_LT(loudest(first - edge, first + edge), full * 2 / 5) << "a click as the note begins";
    EXPECT_LT(loudest(last - edge, last + edge), full * 2 / 5) << "a click as the note ends";
  }
}

}  // namespace
}  // namespace suite
