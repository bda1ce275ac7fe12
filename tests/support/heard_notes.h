// SPDX-License-Identifier: GPL-3.0-or-later
// The notes in a stretch of recorded sound, found the way an ear would:
// sound between silences, and the pitch of each from its zero crossings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace suite::testing {

struct HeardNote {
  double startSeconds = 0;
  double soundSeconds = 0;
  double frequency = 0;  // Hz
};

// A recording of SDL's disk audio driver: 16-bit samples in the machine's byte order.
std::vector<std::int16_t> recordedSamples(const std::filesystem::path& file);

struct WavSound {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};
// A 16-bit mono WAV file, as suite-sim --wav writes it; no samples when it is none.
WavSound wavSound(const std::filesystem::path& file);

// A silence of `gapSeconds` or more parts two notes; anything quieter than a
// tenth of the loudest sample counts as silence.
std::vector<HeardNote> findNotes(std::span<const std::int16_t> samples, int sampleRate, double gapSeconds = 0.002);

}  // namespace suite::testing
