// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/tune.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/command_scanner.h"

namespace suite {

namespace {

constexpr double wholeNoteSeconds = 2.0;  // tempo 120: a quarter note lasts 0.5 s
constexpr double soundingPart = 7.0 / 8.0;

}  // namespace

double noteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 46) / 12.0); }

ParsedTune parseTune(std::string_view text) {
  ParsedTune tune;
  CommandScanner reader(text);
  int length = 4;
  int octave = 4;
  auto play = [&](int note) {
    const double seconds = wholeNoteSeconds / length;
    Tone tone;
    tone.frequency = note > 0 ? noteFrequency(note) : 0;
    tone.soundSeconds = note > 0 ? seconds * soundingPart : 0;
    tone.silentSeconds = note > 0 ? seconds - tone.soundSeconds : seconds;
    tune.tones.push_back(tone);
  };
  while (!reader.atEnd()) {
    const char command = reader.letter();
    switch (command) {
      case 'M':
        // Every tune plays in the background, so MB, like the other M settings
        // (MF, MN, ML, MS), is read and skipped.
        if (!reader.accept('B') && !reader.accept('F') && !reader.accept('N') && !reader.accept('L'))
          reader.accept('S');
        break;
      case 'L': {
        const int n = reader.number().value_or(length);
        if (n >= 1 && n <= 64) length = n;
        break;
      }
      case 'O': {
        const int n = reader.number().value_or(octave);
        if (n >= 0 && n <= 6) octave = n;
        break;
      }
      case 'N': {
        const int n = reader.number().value_or(-1);
        if (n >= 0 && n <= 84) play(n);
        break;
      }
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G': {
        static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        int semitone = semitones[command - 'A'];
        if (reader.accept('#') || reader.accept('+'))
          ++semitone;
        else if (reader.accept('-'))
          --semitone;
        const int note = 12 * octave + semitone + 1;
        if (note >= 1 && note <= 84) play(note);
        break;
      }
      default:
        // Anything outside the language is skipped, one character at a time.
        break;
    }
  }
  return tune;
}

}  // namespace suite
