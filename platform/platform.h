// SPDX-License-Identifier: GPL-3.0-or-later
// The only door between the suite and the machine it runs on. Everything the
// programs see (frame buffer, cursor, key queue, tune queue) lives in the
// Console; a Platform only shows, hears, sounds and tells the time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control_signal.h"
#include "platform/input_hint.h"
#include "platform/key.h"
#include "platform/text_file.h"
#include "platform/trace_event.h"
#include "platform/waiting_notes.h"
#include "record/game_result.h"

namespace suite {

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;

// One byte per pixel, values 0-3, row after row.
using FrameBuffer = std::array<std::uint8_t, screenWidth * screenHeight>;

// The PC clock ticks 18.2 times a second; the time of day moves in these steps.
inline constexpr double ticksPerSecond = 18.2;
inline constexpr double secondsPerDay = 86400.0;

enum class DisplayMode { colour, grey, text };

struct CursorOverlay {
  bool visible = false;
  int row = 1;        // 1-25
  int column = 1;     // 1-40
  int firstLine = 7;  // scan lines of the cell, 0-7
  int lastLine = 7;
};

struct Tone {
  double frequency = 0;  // Hz; 0 is a rest
  double soundSeconds = 0;
  double silentSeconds = 0;
};

// A tap (or click) on the picture is known by the text cell it landed on, so
// that the platform needs to know nothing of what a program shows there.
struct InputEvent {
  enum class Kind { key, tap };
  Kind kind = Kind::key;
  Key key;
  int tapRow = 0;     // 1-25, for a tap
  int tapColumn = 0;  // 1-40, or 0 where only the row is known (a key script's {tap R})
};

// What a poll that found nothing new was reading: a key or the clock.
enum class WaitReason { key, clock };

// What a search for a text file found.
struct FoundTextFile {
  TextFileRead read;                         // missing: no folder had the name
  std::string chosenFile;                    // the one file read for the name, when the command line chose it
  std::string folder;                        // else the folder the name was found in
  std::vector<std::string> foldersLookedIn;  // those that could hold it, in order
  std::string shippedFolder;                 // the suite's own copies' folder, when it was looked in
};

// Thrown by a platform when the whole suite must end now: the window was
// closed, or a headless script has run out. Only the suite runner catches it.
struct SuiteStop : ControlSignal {
  explicit SuiteStop(std::string reason) : why(std::move(reason)) {}
  std::string why;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) = 0;
  // The input that arrived since the last call, oldest first.
  virtual std::vector<InputEvent> takeEvents() = 0;
  // Queued after the tones already waiting, up to mostWaitingNotes; returns at once.
  virtual void playTones(const std::vector<Tone>& tones) = 0;
  // Seconds since local midnight, not yet cut to clock ticks.
  virtual double timeOfDay() = 0;
  // A poll found nothing new: sleep for `seconds` (to the clock's next tick)
  // or, given nothing, until input arrives. Input that arrives during the
  // wait ends it early; input already waiting to be taken does not, so a
  // clock wait sleeps however many keys are typed ahead. Throws SuiteStop
  // when the suite must end (the window closed, a signal, a used-up script).
  virtual void idleWait(WaitReason reason, std::optional<double> seconds) = 0;
  // A text file found by name where this platform looks for it (the current
  // folder, and for the real window the installed data folders), with where
  // it looked, for messages a parent can act on.
  virtual FoundTextFile readTextFile(const std::string& name) = 0;
  // What the program reads next, told when it changes, for a key pad to offer
  // its keys. No key and no pixel depends on it.
  virtual void expectInput(InputHint hint) { (void)hint; }
  // A text the console prints, from the cell it starts in (the twin keeps
  // them, for a test of how texts fit the screens). No pixel depends on it.
  virtual void textPrinted(int row, int column, std::string_view text) { (void)row, (void)column, (void)text; }
  // Keeps one game's result in the adult's record, where this platform keeps
  // it; the default keeps nothing. Never throws and never stops the game: a
  // result that cannot be kept costs one line on standard error.
  virtual void keepResult(const GameResult& result) { (void)result; }
  // What the screen asks, in words, for a child who listens to it (a screen
  // reader): what the program shows as pictures rather than text. Heard with
  // the screen's new text at the next wait for a key; later words replace
  // earlier ones not yet heard. In the PC character set, as the screen prints
  // them. No key and no pixel depends on it.
  virtual void say(std::string_view words) { (void)words; }
  // The named program starts: the suite's first, and each one handed over to.
  // The window and the page take their title from it (programTitle).
  virtual void programStarted(std::string_view name) { (void)name; }
  // A note for the event log of the headless runner; the window and the page
  // keep none.
  virtual void trace(TraceEvent event, std::string_view detail = {}) {
    (void)event;
    (void)detail;
  }
};

}  // namespace suite
