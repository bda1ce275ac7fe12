// SPDX-License-Identifier: GPL-3.0-or-later
// The headless twin of the real window: a virtual clock, keys from a script,
// a log of tones and events, and the last frame kept for inspection. Every
// poll that finds nothing new moves the clock on by one tick, so a whole game
// runs in milliseconds and the same script always gives the same run.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/platform.h"

namespace suite {

struct HeadlessOptions {
  std::vector<ScriptStep> keys;
  double clockSeconds = 43200;  // noon
  std::string directory = ".";
  double maxSeconds = 3600;     // of virtual time
  std::string recordFile = {};  // where the games are kept; empty: nowhere
};

struct LoggedEvent {
  double seconds;  // virtual seconds since the run began
  std::string event;
  std::string detail;
};

// A text the console printed, the words said to a reader, and each time the
// program came to wait for another kind of input, in the order they came.
struct ShownText {
  int row = 0, column = 0;  // where a printed text starts; 0 for words said, -1 for the input awaited
  std::string text;
};

struct ScheduledTone {
  double startSeconds;  // virtual seconds since the run began
  Tone tone;
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessOptions options);

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override;
  std::vector<InputEvent> takeEvents() override;
  void playTones(const std::vector<Tone>& tones) override;
  double timeOfDay() override;
  void idleWait(WaitReason reason, std::optional<double> seconds) override;
  FoundTextFile readTextFile(const std::string& name) override;
  // Into options.recordFile, at the virtual time of today's date.
  void keepResult(const GameResult& result) override;
  void programStarted(std::string_view name) override;
  void trace(TraceEvent event, std::string_view detail = {}) override;
  // Kept for the tests, outside the log, which is the screens' own record.
  void say(std::string_view words) override {
    said_.emplace_back(words);
    shown_.push_back({0, 0, std::string(words)});
  }
  const std::vector<std::string>& said() const { return said_; }
  void textPrinted(int row, int column, std::string_view text) override {
    shown_.push_back({row, column, std::string(text)});
  }
  void expectInput(InputHint) override { shown_.push_back({-1, 0, {}}); }
  const std::vector<ShownText>& shown() const { return shown_; }

  // More keys for a running test.
  void addKeys(const std::vector<ScriptStep>& steps);
  bool scriptUsedUp() const { return next_ >= options_.keys.size() && !waiting_; }

  double elapsedSeconds() const;
  long long ticks() const { return ticks_; }
  void advanceSeconds(double seconds);
  const FrameBuffer& lastFrame() const { return frame_; }
  DisplayMode lastMode() const { return mode_; }
  const CursorOverlay& lastCursor() const { return cursor_; }
  const std::vector<LoggedEvent>& log() const { return log_; }
  const std::vector<ScheduledTone>& tones() const { return tones_; }
  // The log as suite-sim prints it: start, key, tune, beep, run and end.
  std::string logText() const;

 private:
  HeadlessOptions options_;
  long long startTicks_;
  std::time_t startDay_;  // local midnight of the day the run started
  long long ticks_ = 0;   // since the run began
  std::size_t next_ = 0;
  bool waiting_ = false;
  long long releaseTick_ = 0;
  FrameBuffer frame_{};
  DisplayMode mode_ = DisplayMode::colour;
  CursorOverlay cursor_{};
  std::vector<LoggedEvent> log_;
  std::vector<ShownText> shown_;
  std::vector<ScheduledTone> tones_;
  WaitingNotes waitingNotes_;  // in virtual seconds
  std::vector<std::string> said_;
};

}  // namespace suite
