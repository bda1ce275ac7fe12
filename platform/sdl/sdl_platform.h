// The real window: one resizable SDL window showing the 320 x 200 screen at a
// 4:3 display aspect with sharp pixels, square-wave tones from an audio
// callback, keys as the suite's key values, the local time of day.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace suite {

struct SdlOptions {
  std::string title = "Arithmetic suite";
  std::string directory = ".";  // where text files are read
};

// Nothing, with `error` set to a one-line reason, when no window can be opened
// (no display). Having no audio device is not an error: the suite is silent.
// Called on the audio thread with each buffer as it goes to the sound device
// (bench/suite_timing times the first sound after a key with it).
using SoundSent = std::function<void(const std::int16_t* samples, int count)>;

std::unique_ptr<Platform> openSdlPlatform(const SdlOptions& options, std::string& error, SoundSent soundSent = {});

}  // namespace suite
