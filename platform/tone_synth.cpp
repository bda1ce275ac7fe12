// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tone_synth.h"

#include <algorithm>
#include <cmath>

namespace suite {

namespace {

constexpr double amplitude = 0.18 * 32767;  // moderate: a child's ears are near
constexpr double rampSeconds = 0.003;
constexpr double harmonicCeiling = 6000;  // Hz; above it a square wave only shrills
constexpr double pi = 3.14159265358979323846;
// Samples of a period: read between two of them, even the lowest note's 41
// harmonics come out within 4 of 32767 steps of their exact sum (-78 dB).
constexpr int periodSamples = 4096;

// Read only, so the audio thread and any other synth can share it.
const std::vector<float>& sinePeriod() {
  static const std::vector<float> sine = [] {
    std::vector<float> values(periodSamples);
    for (int i = 0; i < periodSamples; ++i) values[i] = static_cast<float>(std::sin(2 * pi * i / periodSamples));
    return values;
  }();
  return sine;
}

}  // namespace

ToneSynth::ToneSynth(int sampleRate) : sampleRate_(sampleRate) {}

// Harmonic k at sample i of the period is the sine at k * i, wrapped: no sine
// call a harmonic a sample. A sum of odd harmonics repeats its first quarter
// period mirrored, then negated, so only that quarter is summed.
const float* ToneSynth::periodWith(int harmonics) {
  auto [entry, added] = periods_.try_emplace(harmonics);
  std::vector<float>& period = entry->second;
  if (!added) return period.data();
  const std::vector<float>& sine = sinePeriod();
  constexpr int quarter = periodSamples / 4, half = periodSamples / 2;
  std::vector<double> rising(quarter + 1, 0.0);
  for (int n = 0; n < harmonics; ++n) {
    const int k = 2 * n + 1;
    const double weight = 4 / (pi * k);
    int at = 0;  // k * i, wrapped
    for (int i = 0; i <= quarter; ++i) {
      rising[i] += weight * sine[at];
      at += k;
      if (at >= periodSamples) at -= periodSamples;
    }
  }
  period.resize(periodSamples + 1);
  for (int i = 0; i < periodSamples; ++i) {
    const int inHalf = i % half;
    const double value = rising[inHalf <= quarter ? inHalf : half - inHalf];
    period[i] = static_cast<float>(i < half ? value : -value);
  }
  period[periodSamples] = period[0];  // read past the end as the next period's start
  return period.data();
}

// Built here, on the thread that queues, so that the audio callback only reads.
void ToneSynth::queue(const std::vector<Tone>& tones) {
  const double limit = std::min(harmonicCeiling, sampleRate_ * 0.45);
  for (const Tone& t : tones) {
    const auto sound = static_cast<long long>(std::llround(t.soundSeconds * sampleRate_));
    const auto total = sound + static_cast<long long>(std::llround(t.silentSeconds * sampleRate_));
    if (!waitingNotes_.add(static_cast<double>(rendered_), static_cast<double>(total))) return;
    if (total <= 0) continue;
    int harmonics = 0;
    if (t.frequency > 0)
      while ((2 * harmonics + 1) * t.frequency < limit) ++harmonics;
    queue_.push_back(Note{t.frequency, sound, total, harmonics > 0 ? periodWith(harmonics) : nullptr});
  }
}

long long ToneSynth::pendingSamples() const {
  long long total = -position_;
  for (const Note& note : queue_) total += note.totalSamples;
  return total;
}

void ToneSynth::clear() {
  queue_.clear();
  waitingNotes_.clear();
  position_ = 0;
  phase_ = 0;
}

double ToneSynth::sampleAt(const Note& note, long long index) const {
  if (index >= note.soundSamples || !note.period) return 0;
  const double ramp = rampSeconds * sampleRate_;
  const double edge =
      std::min({1.0, static_cast<double>(index + 1) / ramp, static_cast<double>(note.soundSamples - index) / ramp});
  const double at = phase_ * periodSamples;
  const auto i = std::min(static_cast<int>(at), periodSamples - 1);
  const double between = at - i;
  return (note.period[i] + (note.period[i + 1] - note.period[i]) * between) * edge;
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
  rendered_ += count;
}

}  // namespace suite
