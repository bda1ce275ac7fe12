#include "platform/tone_synth.h"

#include <algorithm>
#include <cmath>

namespace suite {

namespace {

constexpr double amplitude = 0.18 * 32767;  // moderate: a child's ears are near
constexpr double rampSeconds = 0.003;
constexpr double harmonicCeiling = 6000;  // Hz; above it a square wave only shrills
constexpr double pi = 3.14159265358979323846;

}  // namespace

ToneSynth::ToneSynth(int sampleRate) : sampleRate_(sampleRate) {}

void ToneSynth::queue(const std::vector<Tone>& tones) {
  for (const Tone& t : tones) {
    if (queue_.size() >= mostWaitingNotes) return;
    const auto sound = static_cast<long long>(std::llround(t.soundSeconds * sampleRate_));
    const auto total = sound + static_cast<long long>(std::llround(t.silentSeconds * sampleRate_));
    if (total > 0) queue_.push_back(Note{t.frequency, sound, total});
  }
}

long long ToneSynth::pendingSamples() const {
  long long total = -position_;
  for (const Note& note : queue_) total += note.totalSamples;
  return total;
}

void ToneSynth::clear() {
  queue_.clear();
  position_ = 0;
  phase_ = 0;
}

double ToneSynth::sampleAt(const Note& note, long long index) {
  if (index >= note.soundSamples || note.frequency <= 0) return 0;
  const double ramp = rampSeconds * sampleRate_;
  const double edge = std::min({1.0, (index + 1) / ramp, (note.soundSamples - index) / ramp});
  double value = 0;
  const double limit = std::min(harmonicCeiling, sampleRate_ * 0.45);
  for (int k = 1; k * note.frequency < limit; k += 2) value += std::sin(2 * pi * k * phase_) / k;
  return value * (4 / pi) * edge;
}

void ToneSynth::render(std::int16_t* samples, int count) {
  for (int i = 0; i < count; ++i) {
    double value = 0;
    if (!queue_.empty()) {
      const Note& note = queue_.front();
      value = sampleAt(note, position_);
      phase_ += note.frequency / sampleRate_;
      phase_ -= std::floor(phase_);
      if (++position_ >= note.totalSamples) {
        queue_.pop_front();
        position_ = 0;
        phase_ = 0;
      }
    }
    samples[i] = static_cast<std::int16_t>(std::clamp(value * amplitude, -32767.0, 32767.0));
  }
}

}  // namespace suite
