// SPDX-License-Identifier: GPL-3.0-or-later
// The real window: one resizable SDL window showing the 320 x 200 screen at a
// 4:3 display aspect with sharp pixels, square-wave tones from an audio
// callback, keys as the suite's key values, the local time of day.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/outcome.h"
#include "platform/platform.h"
#include "platform/remembered_choices.h"
#include "platform/sdl/audio_output.h"
#include "platform/text_file_search.h"

namespace suite {

struct SdlOptions {
  std::string title = "Arithmetic suite";
  TextFileSearch files;  // where text files are looked for
  bool fullScreen = false;
  bool muted = false;  // Ctrl+M turns the sound on again
  // Where the adult's changes of full screen and sound are kept (none when
  // empty), and what that file held at the start.
  std::string choicesFile;
  RememberedChoices remembered;
  // The window's icon, RGBA, iconSize x iconSize; none when empty.
  std::span<const std::uint8_t> iconRgba;
  int iconSize = 0;
  // The adult's record: kept in recordFile when keepsRecord (--no-record
  // turns it off); no file when no folder could be found for one.
  bool keepsRecord = false;
  std::optional<std::string> recordFile;
  // The record's games are sent to the class hub the device joined, on a
  // thread of the window's, at the start and after each game kept (none
  // without keepsRecord).
  bool syncsWithHub = false;
};

inline SdlOptions windowTitled(std::string title) {
  SdlOptions options;
  options.title = std::move(title);
  return options;
}

// The window's class (X11 WM_CLASS, Wayland app id) for every program of the
// suite, so that a desktop groups them under the one desktop entry.
inline constexpr const char* windowClass = SUITE_WINDOW_CLASS;

// A failure, in one line, when no window can be opened (no display). Having
// no audio device is not an error: the suite is silent.
Outcome<std::unique_ptr<Platform>> openSdlPlatform(const SdlOptions& options, SoundSent soundSent = {});

}  // namespace suite
