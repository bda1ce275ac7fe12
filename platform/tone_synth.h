// Turns queued tones into samples: a square wave built from its odd harmonics
// below a ceiling (so high notes do not whine), with short ramps at the edges
// of every note (so nothing clicks), at a moderate volume. The real window's
// audio callback and the headless --wav output share it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/platform.h"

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
  };
  double sampleAt(const Note& note, long long index);

  int sampleRate_;
  std::deque<Note> queue_;
  long long position_ = 0;  // sample index within the front note
  double phase_ = 0;        // of the fundamental, in cycles
};

}  // namespace suite
