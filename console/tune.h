// SPDX-License-Identifier: GPL-3.0-or-later
// The music language of the tunes: M B, L n, N n, O n and the note letters.
#pragma once

#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace suite {

struct ParsedTune {
  std::vector<Tone> tones;
};

// Fixed settings: tempo 120 quarter notes a minute, each note sounding for the
// first 7/8 of its length, equal temperament with note 46 (A, octave 3) at 440 Hz.
ParsedTune parseTune(std::string_view tune);
double noteFrequency(int note);

}  // namespace suite
