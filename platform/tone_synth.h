// SPDX-License-Identifier: GPL-3.0-or-later
// Turns queued tones into samples: a square wave built from its odd harmonics
// below a ceiling (so high notes do not whine), with short ramps at the edges
// of every note (so nothing clicks), at a moderate volume. The real window's
// audio callback and the headless --wav output share it.
//
// The sum of harmonics is worked out once, over one period, for each number
// of harmonics a note needs; a sample is then read from that period at the
// note's phase, so a note costs a lookup a sample however low it is.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/platform.h"
#include "platform/waiting_notes.h"

namespace suite {

class ToneSynth {
 public:
  explicit ToneSynth(int sampleRate);

  void queue(const std::vector<Tone>& tones);
  // Fills the buffer; silence once the queue is empty.
  void render(std::int16_t* samples, int count);
  bool idle() const { return queue_.empty(); }
  // What render still has to give before the queue is empty.
  long long pendingSamples() const;
  void clear();
  int sampleRate() const { return sampleRate_; }

 private:
  struct Note {
    double frequency;
    long long soundSamples;
    long long totalSamples;
    const float* period;  // one period of its wave; nothing for a rest
  };
  const float* periodWith(int harmonics);
  double sampleAt(const Note& note, long long index) const;

  int sampleRate_;
  std::vector<float> sine_;                    // one period, for building the waves
  std::map<int, std::vector<float>> periods_;  // by the number of odd harmonics
  std::deque<Note> queue_;
  long long position_ = 0;  // sample index within the front note
  double phase_ = 0;        // of the fundamental, in cycles
  long long rendered_ = 0;  // samples given so far: the clock of waitingNotes_
  WaitingNotes waitingNotes_;
};

}  // namespace suite
